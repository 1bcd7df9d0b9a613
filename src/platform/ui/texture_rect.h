#pragma once

#include <string>

#include "platform/draw/image.h"
#include "platform/ui/control.h"

namespace platform {

// How an image fills its rectangle.
enum class StretchMode {
    Scale,               // stretched to the rectangle
    Tile,                // repeated at its own size from the top-left corner
    Keep,                // its own size at the top-left corner
    KeepCentered,        // its own size in the middle
    KeepAspect,          // as large as fits with its proportions, at the top-left corner
    KeepAspectCentered,  // as large as fits with its proportions, in the middle
    KeepAspectCovered,   // covering the rectangle with its proportions; the overflow is cut off
};

// An image in a rectangle. Its minimum size is the image's size unless `expand` is set.
// Lets the pointer pass by default.
class TextureRect : public Control {
public:
    explicit TextureRect(std::string name = {});

    const ImageRef& image() const { return image_; }
    void set_image(ImageRef image);
    StretchMode stretch_mode() const { return stretch_; }
    void set_stretch_mode(StretchMode mode) { stretch_ = mode; }
    bool expand() const { return expand_; }
    void set_expand(bool on);

protected:
    Vec2 content_minimum_size() const override;
    void draw_control(Canvas& canvas, const Transform2D& transform, Color tint) override;

private:
    ImageRef image_;
    StretchMode stretch_ = StretchMode::Scale;
    bool expand_ = false;
};

}  // namespace platform
