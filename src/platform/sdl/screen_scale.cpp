#include "platform/sdl/screen_scale.h"

#include <algorithm>

#include "platform/draw/viewport.h"

namespace platform::sdl {

ScreenScale::ScreenScale(Vec2i pixels) : pixels_{std::max(pixels.x, 1), std::max(pixels.y, 1)} {
    const Vec2 design = Viewport::kDesignSize;
    pixels_per_unit_ = std::min(pixels_.x / design.x, pixels_.y / design.y);
}

Vec2 ScreenScale::visible_size() const {
    return {pixels_.x / pixels_per_unit_, pixels_.y / pixels_per_unit_};
}

Transform2D ScreenScale::design_to_pixels() const {
    return {pixels_per_unit_, 0.0, 0.0, pixels_per_unit_, 0.0, 0.0};
}

}  // namespace platform::sdl
