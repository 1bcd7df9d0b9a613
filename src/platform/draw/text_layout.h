#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/text_style.h"

namespace platform {

// What one layout takes on: text beyond these bounds is not laid out or drawn. No label of the
// game comes near them; they keep a huge text from costing seconds per layout and per frame.
inline constexpr std::size_t MAX_LAYOUT_BYTES = 8192;
inline constexpr std::size_t MAX_LAYOUT_LINES = 256;
// A wrapped line also ends at this many bytes, however narrow its glyphs, so measuring the
// line as it grows stays linear in the text.
inline constexpr std::size_t MAX_WRAPPED_LINE_BYTES = 512;

// One laid-out line: its text and width in design units.
struct TextLine {
    std::string text;
    double width = 0.0;
};

// Text broken into lines and placed in a box, measured by TextMetrics (UTF-8 throughout).
// Lines break at "\n"; with a wrap width, also between words (at spaces, which the break
// swallows), and inside a word only when that word alone is wider than the wrap width, after
// as many whole code points as fit (at least one). Layout and drawing take time linear in the
// text, which is cut to the bounds above. Labels and buttons keep one and rebuild it
// when their text, style or width changes.
class TextLayout final {
public:
    TextLayout() = default;
    // Lays out `text` (its first MAX_LAYOUT_BYTES, at most MAX_LAYOUT_LINES lines); a wrap width
    // of 0 or less breaks only at "\n".
    TextLayout(TextMetrics& metrics, const TextStyle& style, std::string_view text, double wrap_width);

    // The lines, top to bottom; an empty text is one empty line.
    const std::vector<TextLine>& lines() const { return lines_; }
    // The distance from one line to the next.
    double line_height() const { return line_height_; }
    // The widest line by the height of all lines.
    Vec2 size() const;
    // The top-left corner of line `index` when the whole text is aligned inside `box`.
    Vec2 line_position(std::size_t index, const Rect2& box, HAlign h_align, VAlign v_align) const;
    // Draws every line aligned inside `box` (local units).
    void draw(Canvas& canvas, const TextStyle& style, const Rect2& box, HAlign h_align, VAlign v_align,
              const Transform2D& transform, Color tint) const;

private:
    bool full() const { return lines_.size() >= MAX_LAYOUT_LINES; }
    void add_line(TextMetrics& metrics, const TextStyle& style, std::string text);
    void wrap_paragraph(TextMetrics& metrics, const TextStyle& style, std::string_view paragraph,
                        double wrap_width);
    void break_word(TextMetrics& metrics, const TextStyle& style, std::string_view word,
                    double wrap_width, std::string& current);

    std::vector<TextLine> lines_;
    double line_height_ = 0.0;
    double widest_ = 0.0;
};

}  // namespace platform
