#pragma once

#include <string>

#include "platform/core/property.h"
#include "platform/draw/image.h"
#include "platform/draw/node_2d.h"

namespace platform {

// An image drawn at the element's origin (centred on it by default). The image may be a sheet
// of hframes × vframes equal frames, numbered row by row from 0; `frame` picks the one shown.
class Sprite : public Node2D {
public:
    explicit Sprite(std::string name = {});

    const ImageRef& image() const { return image_; }
    void set_image(ImageRef image) { image_ = std::move(image); }
    int hframes() const { return hframes_; }
    int vframes() const { return vframes_; }
    void set_frames(int hframes, int vframes);
    int frame() const { return frame_; }
    // Clamped to the frames there are.
    void set_frame(int frame);
    int frame_count() const { return hframes_ * vframes_; }
    bool centered() const { return centered_; }
    void set_centered(bool on) { centered_ = on; }
    // Shifts the image from the origin, in local units.
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 offset) { offset_ = offset; }
    // The size of one frame in pixels (and local units).
    Vec2 frame_size() const;

    // The frame index as an animatable number.
    static const Property& frame_property();

    void draw(Canvas& canvas, const Transform2D& transform, Color tint) override;

private:
    ImageRef image_;
    int hframes_ = 1;
    int vframes_ = 1;
    int frame_ = 0;
    bool centered_ = true;
    Vec2 offset_;
};

}  // namespace platform
