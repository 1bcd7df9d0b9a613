#pragma once

#include "platform/core/math.h"

namespace platform::sdl {

// How design units map to the window's pixels: one uniform scale that shows at least the
// 1080 × 1920 design area. A taller window gives the extra room below; a landscape window gives
// it at the sides (1920 units high, as wide as the window); a portrait window wider than the
// design's proportions shows the design width centred, with bars at the sides.
class ScreenScale final {
public:
    ScreenScale() = default;
    // The scale for a drawable area of `pixels` (the renderer's output size).
    explicit ScreenScale(Vec2i pixels);

    // The drawable area in pixels.
    Vec2i pixels() const { return pixels_; }
    // Pixels per design unit, the same along both axes.
    double pixels_per_unit() const { return pixels_per_unit_; }
    // The window's visible size in design units.
    Vec2 visible_size() const { return visible_; }
    // Where the design origin lies in output pixels (right of a bar in a wide portrait window).
    Vec2 origin() const { return origin_; }
    // A point in output pixels in design units.
    Vec2 to_units(Vec2 pixel) const { return (pixel - origin_) / pixels_per_unit_; }
    // The transform from design units to output pixels.
    Transform2D design_to_pixels() const;

private:
    Vec2i pixels_{1080, 1920};
    double pixels_per_unit_ = 1.0;
    Vec2 visible_{1080.0, 1920.0};
    Vec2 origin_;
};

}  // namespace platform::sdl
