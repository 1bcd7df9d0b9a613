#include "platform/draw/text_layout.h"

#include <algorithm>

#include "platform/draw/utf8.h"

namespace platform {

namespace {

// The longest start of `text` of at most `limit` bytes that does not end inside a code point.
std::string_view cut_at_point(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + utf8::point_length(text, end);
        if (next > limit) break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace

TextLayout::TextLayout(TextMetrics& metrics, const TextStyle& style, std::string_view text,
                       double wrap_width)
    : line_height_(metrics.line_height(style)) {
    text = cut_at_point(text, MAX_LAYOUT_BYTES);
    std::size_t start = 0;
    while (!full()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (wrap_width > 0.0) {
            wrap_paragraph(metrics, style, paragraph, wrap_width);
        } else {
            add_line(metrics, style, std::string(paragraph));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void TextLayout::add_line(TextMetrics& metrics, const TextStyle& style, std::string text) {
    if (full()) return;
    const double width = metrics.line_width(style, text);
    widest_ = std::max(widest_, width);
    lines_.push_back({std::move(text), width});
}

void TextLayout::wrap_paragraph(TextMetrics& metrics, const TextStyle& style,
                                std::string_view paragraph, double wrap_width) {
    const std::size_t first_line = lines_.size();
    std::string current;
    std::size_t at = 0;
    while (at <= paragraph.size() && !full()) {
        std::size_t space = paragraph.find(' ', at);
        if (space == std::string_view::npos) space = paragraph.size();
        const std::string_view word = paragraph.substr(at, space - at);
        at = space + 1;
        // Runs of spaces inside a line stay as written; at a break they disappear.
        if (word.empty()) {
            if (!current.empty() && at <= paragraph.size() && current.size() < MAX_WRAPPED_LINE_BYTES) current += ' ';
            continue;
        }
        const std::string candidate = current.empty() ? std::string(word) : current + ' ' + std::string(word);
        if (candidate.size() <= MAX_WRAPPED_LINE_BYTES && metrics.line_width(style, candidate) <= wrap_width) {
            current = candidate;
            continue;
        }
        if (!current.empty()) {
            while (!current.empty() && current.back() == ' ') current.pop_back();
            add_line(metrics, style, std::move(current));
            current.clear();
        }
        if (word.size() <= MAX_WRAPPED_LINE_BYTES && metrics.line_width(style, word) <= wrap_width) {
            current = std::string(word);
        } else {
            break_word(metrics, style, word, wrap_width, current);
        }
    }
    while (!current.empty() && current.back() == ' ') current.pop_back();
    if (!current.empty() || lines_.size() == first_line) add_line(metrics, style, std::move(current));
}

void TextLayout::break_word(TextMetrics& metrics, const TextStyle& style, std::string_view word,
                            double wrap_width, std::string& current) {
    // Fills each line with as many whole code points as fit (at least one, at most the line's
    // byte bound); the rest starts the next line. Widths grow with the prefix, so the cut is
    // found by halving, with a few measurements per line instead of one per code point.
    std::vector<std::size_t> ends;
    while (!word.empty() && !full()) {
        ends.clear();
        for (std::size_t at = 0; at < word.size();) {
            const std::size_t next = at + utf8::point_length(word, at);
            if (next > MAX_WRAPPED_LINE_BYTES && !ends.empty()) break;
            ends.push_back(next);
            at = next;
        }
        // The longest prefix ends[k] that fits; ends[0], a single code point, always goes.
        std::size_t fits = 0;
        std::size_t low = 1, high = ends.size();
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            if (metrics.line_width(style, word.substr(0, ends[mid])) <= wrap_width) {
                fits = mid;
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        const std::size_t cut = ends[fits];
        if (cut == word.size()) break;
        add_line(metrics, style, std::string(word.substr(0, cut)));
        word.remove_prefix(cut);
    }
    current = full() ? std::string() : std::string(word);
}

Vec2 TextLayout::size() const { return {widest_, line_height_ * static_cast<double>(lines_.size())}; }

Vec2 TextLayout::line_position(std::size_t index, const Rect2& box, HAlign h_align, VAlign v_align) const {
    const double width = index < lines_.size() ? lines_[index].width : 0.0;
    const double height = size().y;
    double x = box.position.x;
    if (h_align == HAlign::Center) x += (box.size.x - width) / 2.0;
    if (h_align == HAlign::Right) x += box.size.x - width;
    double y = box.position.y;
    if (v_align == VAlign::Center) y += (box.size.y - height) / 2.0;
    if (v_align == VAlign::Bottom) y += box.size.y - height;
    return {x, y + line_height_ * static_cast<double>(index)};
}

void TextLayout::draw(Canvas& canvas, const TextStyle& style, const Rect2& box, HAlign h_align,
                      VAlign v_align, const Transform2D& transform, Color tint) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].text.empty()) continue;
        canvas.draw_text(style, lines_[i].text, line_position(i, box, h_align, v_align), transform, tint);
    }
}

}  // namespace platform
