#pragma once

#include <string>
#include <string_view>

#include "platform/draw/fixed_text_metrics.h"
#include "platform/draw/text_layout.h"
#include "platform/draw/text_style.h"

namespace platform {

class Element;

// The text of a label or button: its style, alignment and wrapping, with the laid-out lines
// kept until text, style or width change. Measures with the loop's TextMetrics backend, or
// with fixed metrics while there is none (outside a tree, headless).
class TextBlock final {
public:
    const std::string& text() const { return text_; }
    // Each setter returns true when the value changed.
    bool set_text(std::string_view text);
    const TextStyle& style() const { return style_; }
    TextStyle& style_for_edit();
    bool set_style(const TextStyle& style);
    bool autowrap() const { return autowrap_; }
    bool set_autowrap(bool on);
    // Where the lines sit in the box they are drawn into.
    HAlign h_align = HAlign::Left;
    VAlign v_align = VAlign::Top;

    // The lines for a box `width` wide (wrapping only when autowrap is on).
    const TextLayout& layout(const Element& owner, double width) const;
    // The room the text needs: unwrapped, or with autowrap the height at `width` and no width.
    Vec2 minimum_size(const Element& owner, double width) const;
    // Draws the text aligned inside `box` with colour `color`.
    void draw(const Element& owner, Canvas& canvas, const Rect2& box, Color color,
              const Transform2D& transform, Color tint) const;

private:
    TextMetrics& metrics(const Element& owner) const;
    void invalidate() { cached_valid_ = false; }

    std::string text_;
    TextStyle style_;
    bool autowrap_ = false;
    mutable TextLayout cached_;
    mutable double cached_width_ = -1.0;
    mutable const TextMetrics* cached_metrics_ = nullptr;
    mutable bool cached_valid_ = false;
    mutable FixedTextMetrics fallback_;
};

}  // namespace platform
