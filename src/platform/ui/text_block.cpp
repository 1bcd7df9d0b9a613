#include "platform/ui/text_block.h"

#include <limits>

#include <algorithm>

#include "platform/core/main_loop.h"

namespace platform {

bool TextBlock::set_text(std::string_view text) {
    if (text == text_) return false;
    text_ = std::string(text);
    invalidate();
    return true;
}

TextStyle& TextBlock::style_for_edit() {
    invalidate();
    return style_;
}

bool TextBlock::set_style(const TextStyle& style) {
    if (style == style_) return false;
    style_ = style;
    invalidate();
    return true;
}

bool TextBlock::set_autowrap(bool on) {
    if (on == autowrap_) return false;
    autowrap_ = on;
    invalidate();
    return true;
}

TextMetrics& TextBlock::metrics(const Element& owner) const {
    if (MainLoop* loop = owner.loop()) {
        if (TextMetrics* m = loop->backend<TextMetrics>()) return *m;
    }
    return fallback_;
}

const TextLayout& TextBlock::layout(const Element& owner, double width) const {
    const double wrap = autowrap_ ? std::max(width, 1.0) : 0.0;
    TextMetrics& m = metrics(owner);
    // A text measured before its element entered a tree is measured again with the real fonts.
    if (!cached_valid_ || wrap != cached_width_ || &m != cached_metrics_) {
        cached_ = TextLayout(m, style_, text_, wrap);
        cached_width_ = wrap;
        cached_metrics_ = &m;
        cached_valid_ = true;
    }
    return cached_;
}

Vec2 TextBlock::minimum_size(const Element& owner, double width) const {
    if (text_.empty()) return {};
    // Before its first layout a wrapping text has no width yet; a word on every line would make
    // it tall for good in a container that grows to fit, so it counts unwrapped until then.
    if (autowrap_ && width <= 0.0) width = std::numeric_limits<double>::infinity();
    const Vec2 size = layout(owner, width).size();
    // A wrapping text can be made as narrow as its container wants; only its height counts.
    return autowrap_ ? Vec2{0.0, size.y} : size;
}

void TextBlock::draw(const Element& owner, Canvas& canvas, const Rect2& box, Color color,
                     const Transform2D& transform, Color tint) const {
    if (text_.empty()) return;
    TextStyle style = style_;
    style.color = color;
    layout(owner, box.size.x).draw(canvas, style, box, h_align, v_align, transform, tint);
}

}  // namespace platform
