/*
 * Draws one image into the control's laid-out rectangle; the stretch mode decides which part of
 * the image is taken and where it lands. The image and the expand flag feed the minimum size, so
 * changing either queues a layout, while the stretch mode matters only when drawing. Positions
 * count from the rectangle's top-left corner, and the canvas gets the transform separately.
 */
#include "platform/ui/texture_rect.h"

#include <algorithm>
#include <cmath>

namespace platform {

TextureRect::TextureRect(std::string name) : Control(std::move(name)) { set_mouse_filter(MouseFilter::Pass); }

void TextureRect::set_image(ImageRef image) {
    image_ = std::move(image);
    queue_layout();
}

void TextureRect::set_expand(bool on) {
    expand_ = on;
    queue_layout();
}

Vec2 TextureRect::content_minimum_size() const {
    if (expand_ || !image_) return {};
    return {static_cast<double>(image_->width), static_cast<double>(image_->height)};
}

void TextureRect::draw_control(Canvas& canvas, const Transform2D& transform, Color tint) {
    // Both sides must be positive: they are divisors below and the step of the tile loops, which
    // would never end with 0.
    if (!image_ || image_->width <= 0 || image_->height <= 0) return;
    const Vec2 box = laid_out_size();
    const Vec2 native{static_cast<double>(image_->width), static_cast<double>(image_->height)};
    const Rect2 whole{{}, native};
    switch (stretch_) {
        case StretchMode::Scale:
            canvas.draw_image(*image_, whole, {{}, box}, transform, tint);
            return;
        case StretchMode::Keep:
            canvas.draw_image(*image_, whole, {{}, native}, transform, tint);
            return;
        case StretchMode::KeepCentered:
            // A larger image gets a negative origin and sticks out evenly: 160 wide in a box of
            // 100 starts at -30.
            canvas.draw_image(*image_, whole, {(box - native) / 2.0, native}, transform, tint);
            return;
        case StretchMode::KeepAspect:
        case StretchMode::KeepAspectCentered: {
            // The smaller ratio fits both ways: a 100×100 image in a 200×100 box keeps scale 1
            // and, centred, starts at x = 50.
            const double scale = std::min(box.x / native.x, box.y / native.y);
            const Vec2 drawn = native * scale;
            const Vec2 at = stretch_ == StretchMode::KeepAspect ? Vec2{} : (box - drawn) / 2.0;
            canvas.draw_image(*image_, whole, {at, drawn}, transform, tint);
            return;
        }
        case StretchMode::KeepAspectCovered: {
            // Cut the image's middle part that has the rectangle's proportions, rather than
            // drawing past the rectangle.
            const double scale = std::max(box.x / native.x, box.y / native.y);
            // An empty rectangle gives scale 0, by which the next line would divide.
            if (scale <= 0.0) return;
            // In image pixels: a 200×100 box over a 100×100 image has scale 2 and uses 100×50,
            // starting at y = 25.
            const Vec2 used = box / scale;
            canvas.draw_image(*image_, {(native - used) / 2.0, used}, {{}, box}, transform, tint);
            return;
        }
        case StretchMode::Tile: {
            for (double y = 0.0; y < box.y; y += native.y) {
                for (double x = 0.0; x < box.x; x += native.x) {
                    // The last tile of a row or column shows only the part that fits.
                    const Vec2 part{std::min(native.x, box.x - x), std::min(native.y, box.y - y)};
                    canvas.draw_image(*image_, {{}, part}, {{x, y}, part}, transform, tint);
                }
            }
            return;
        }
    }
}

}  // namespace platform
