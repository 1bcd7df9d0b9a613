#include "platform/draw/sprite.h"

#include <algorithm>
#include <cmath>

namespace platform {

Sprite::Sprite(std::string name) : Node2D(std::move(name)) {}

void Sprite::set_frames(int hframes, int vframes) {
    hframes_ = std::max(1, hframes);
    vframes_ = std::max(1, vframes);
    set_frame(frame_);
}

void Sprite::set_frame(int frame) { frame_ = std::clamp(frame, 0, frame_count() - 1); }

Vec2 Sprite::frame_size() const {
    if (!image_) return {};
    return {static_cast<double>(image_->width / hframes_), static_cast<double>(image_->height / vframes_)};
}

const Property& Sprite::frame_property() {
    static const Property p{
        "frame",
        [](const Element& e) -> PropertyValue {
            const auto* s = dynamic_cast<const Sprite*>(&e);
            return static_cast<double>(s ? s->frame() : 0);
        },
        [](Element& e, const PropertyValue& v) {
            auto* s = dynamic_cast<Sprite*>(&e);
            const auto* d = std::get_if<double>(&v);
            // Clamped as a number first: a frame far out of range must not overflow the cast.
            if (!s || !d || !std::isfinite(*d)) return;
            s->set_frame(static_cast<int>(std::clamp(std::floor(*d), 0.0, static_cast<double>(s->frame_count() - 1))));
        }};
    return p;
}

void Sprite::draw(Canvas& canvas, const Transform2D& transform, Color tint) {
    if (!image_ || image_->width <= 0 || image_->height <= 0) return;
    const Vec2 size = frame_size();
    const Vec2 cell{static_cast<double>(frame_ % hframes_), static_cast<double>(frame_ / hframes_)};
    const Vec2 corner = (centered_ ? size * -0.5 : Vec2{}) + offset_;
    canvas.draw_image(*image_, {cell * size, size}, {corner, size}, transform, tint);
}

}  // namespace platform
