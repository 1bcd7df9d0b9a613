/*
 * Forwards changes to text_ and queues a layout only when the text's measurements may differ. The
 * setters for a single style property copy the current style, change one field and go through
 * set_text_style(), which keeps that decision in one place.
 */
#include "platform/ui/text_control.h"

namespace platform {

void TextControl::set_text(std::string_view text) {
    if (text_.set_text(text)) queue_layout();
}

void TextControl::set_text_style(const TextStyle& style) {
    // This has to be worked out before set_style() overwrites the old style.
    const bool measures_differ = style.font != text_.style().font || style.size != text_.style().size ||
                                 style.outline_size != text_.style().outline_size;
    // set_style() stands first because && would skip it, and lose a colour change, if
    // measures_differ were tested before it.
    if (text_.set_style(style) && measures_differ) queue_layout();
}

void TextControl::set_font(std::string font) {
    TextStyle s = text_.style();
    s.font = std::move(font);
    set_text_style(s);
}

void TextControl::set_font_size(int size) {
    TextStyle s = text_.style();
    s.size = size;
    set_text_style(s);
}

void TextControl::set_font_color(Color color) {
    TextStyle s = text_.style();
    s.color = color;
    set_text_style(s);
}

void TextControl::set_outline_color(Color color) {
    TextStyle s = text_.style();
    s.outline_color = color;
    set_text_style(s);
}

void TextControl::set_outline_size(int size) {
    TextStyle s = text_.style();
    s.outline_size = size;
    set_text_style(s);
}

void TextControl::set_autowrap(bool on) {
    if (text_.set_autowrap(on)) queue_layout();
}

}  // namespace platform
