/*
 * Shows one text by handing measuring, wrapping and drawing to the inherited text_, and lays it
 * out again on a resize when wrapping is on.
 */
#include "platform/ui/label.h"

namespace platform {

Label::Label(std::string name, std::string_view text) : TextControl(std::move(name)) {
    set_mouse_filter(MouseFilter::Ignore);
    text_.set_text(text);
}

std::vector<std::string> Label::lines() const {
    std::vector<std::string> out;
    for (const TextLine& line : text_.layout(*this, size().x).lines()) out.push_back(line.text);
    return out;
}

double Label::text_height_at(double width) const { return text_.minimum_size(*this, width).y; }

// With autowrap on, the height depends on the width from the last layout, which is why
// on_resized() has to ask for another one.
Vec2 Label::content_minimum_size() const { return text_.minimum_size(*this, laid_out_size().x); }

void Label::on_resized() {
    // A wrapped text's height follows its width.
    if (text_.autowrap()) queue_layout();
}

void Label::draw_control(Canvas& canvas, const Transform2D& transform, Color tint) {
    text_.draw(*this, canvas, {{}, laid_out_size()}, text_.style().color, transform, tint);
}

}  // namespace platform
