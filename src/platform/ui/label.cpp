#include "platform/ui/label.h"

namespace platform {

Label::Label(std::string name, std::string_view text) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::Ignore);
    text_.set_text(text);
}

void Label::set_text(std::string_view text) {
    if (text_.set_text(text)) queue_layout();
}

void Label::set_text_style(const TextStyle& style) { changed_text_style(style); }

void Label::changed_text_style(const TextStyle& style) {
    const bool measures_differ = style.font != text_.style().font || style.size != text_.style().size ||
                                 style.outline_size != text_.style().outline_size;
    // A new colour needs no layout; everything else may change the text's size.
    if (text_.set_style(style) && measures_differ) queue_layout();
}

void Label::set_font(std::string font) {
    TextStyle s = text_.style();
    s.font = std::move(font);
    changed_text_style(s);
}

void Label::set_font_size(int size) {
    TextStyle s = text_.style();
    s.size = size;
    changed_text_style(s);
}

void Label::set_font_color(Color color) {
    TextStyle s = text_.style();
    s.color = color;
    changed_text_style(s);
}

void Label::set_outline_color(Color color) {
    TextStyle s = text_.style();
    s.outline_color = color;
    changed_text_style(s);
}

void Label::set_outline_size(int size) {
    TextStyle s = text_.style();
    s.outline_size = size;
    changed_text_style(s);
}

void Label::set_autowrap(bool on) {
    if (text_.set_autowrap(on)) queue_layout();
}

std::vector<std::string> Label::lines() const {
    std::vector<std::string> out;
    for (const TextLine& line : text_.layout(*this, size().x).lines()) out.push_back(line.text);
    return out;
}

Vec2 Label::content_minimum_size() const { return text_.minimum_size(*this, laid_out_size().x); }

void Label::on_resized() {
    // A wrapped text's height follows its width.
    if (text_.autowrap()) queue_layout();
}

void Label::draw_control(Canvas& canvas, const Transform2D& transform, Color tint) {
    text_.draw(*this, canvas, {{}, laid_out_size()}, text_.style().color, transform, tint);
}

}  // namespace platform
