#include "platform/sdl/screen_scale.h"

#include <algorithm>

#include "platform/draw/viewport.h"

namespace platform::sdl {

ScreenScale::ScreenScale(Vec2i pixels) : pixels_{std::max(pixels.x, 1), std::max(pixels.y, 1)} {
    const Vec2 design = Viewport::kDesignSize;
    pixels_per_unit_ = std::min(pixels_.x / design.x, pixels_.y / design.y);
    visible_ = {pixels_.x / pixels_per_unit_, pixels_.y / pixels_per_unit_};
    // A landscape window shows its whole width: the game screen sets the quiz beside the field
    // there, and the other screens centre on it. A portrait window wider than the design's
    // proportions shows the design width centred between bars, since the portrait layout has no
    // use for the room at its sides.
    if (pixels_.x > pixels_.y) return;
    const double widest = visible_.y * design.x / design.y;
    if (visible_.x > widest) {
        origin_.x = (visible_.x - widest) * pixels_per_unit_ / 2.0;
        visible_.x = widest;
    }
}

Transform2D ScreenScale::design_to_pixels() const {
    return {pixels_per_unit_, 0.0, 0.0, pixels_per_unit_, origin_.x, origin_.y};
}

}  // namespace platform::sdl
