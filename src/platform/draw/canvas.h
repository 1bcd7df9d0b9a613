#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/draw/image.h"
#include "platform/draw/style_box.h"
#include "platform/draw/text_style.h"

namespace platform {

// What elements draw on. Every call takes the element's global transform (design units to
// the design area) and its effective tint; the canvas maps the design area to the window.
// Implemented by the SDL renderer and by a recording canvas for tests.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Draws the `source` part of an image (in pixels) into `target` (local units).
    virtual void draw_image(const Image& image, const Rect2& source, const Rect2& target,
                            const Transform2D& transform, Color tint) = 0;
    virtual void fill_rect(const Rect2& rect, const Transform2D& transform, Color color) = 0;
    virtual void draw_style_box(const StyleBox& box, const Rect2& rect, const Transform2D& transform,
                                Color tint) = 0;
    // Draws one line of text with its top-left corner at `top_left` (local units).
    virtual void draw_text(const TextStyle& style, std::string_view line, Vec2 top_left,
                           const Transform2D& transform, Color tint) = 0;
    // Limits drawing to a rectangle given in design-area units, inside any enclosing clip.
    virtual void push_clip(const Rect2& design_rect) = 0;
    virtual void pop_clip() = 0;

    virtual TextMetrics& text_metrics() = 0;
};

}  // namespace platform
