#pragma once

#include <string>
#include <string_view>

#include "platform/ui/control.h"
#include "platform/ui/text_block.h"

namespace platform {

// A control that shows one text: the text itself and its look (font, size, colour, outline,
// alignment, word wrapping). A change that may alter the text's size asks for a new layout;
// a colour alone does not.
class TextControl : public Control {
public:
    using Control::Control;

    const std::string& text() const { return text_.text(); }
    void set_text(std::string_view text);
    const TextStyle& text_style() const { return text_.style(); }
    void set_text_style(const TextStyle& style);
    void set_font(std::string font);
    void set_font_size(int size);
    void set_font_color(Color color);
    void set_outline_color(Color color);
    void set_outline_size(int size);
    HAlign h_align() const { return text_.h_align; }
    VAlign v_align() const { return text_.v_align; }
    void set_h_align(HAlign align) { text_.h_align = align; }
    void set_v_align(VAlign align) { text_.v_align = align; }
    bool autowrap() const { return text_.autowrap(); }
    void set_autowrap(bool on);

protected:
    TextBlock text_;
};

}  // namespace platform
