/*
 * Turns one fill colour into the four looks of a button, and adds labels and buttons with a common
 * font and outline colour. add_button creates the child and hands it to style_button, which mixes
 * the border and fills and packs them into style boxes. Nothing is stored here, so styling a
 * button again simply replaces its looks.
 */
#include "screens/kid_widgets.h"

#include <algorithm>

namespace game {

using platform::Button;
using platform::Color;

namespace {

// Moves each channel by that share of the way from c to with: 0.8 mixed with black by 0.45 gives
// 0.44. The alpha stays that of c.
Color mixed(Color c, Color with, float share) {
    return {c.r + (with.r - c.r) * share, c.g + (with.g - c.g) * share, c.b + (with.b - c.b) * share, c.a};
}

platform::StyleBox box(Color fill, Color border, double top, double bottom) {
    platform::StyleBox b;
    b.fill = fill;
    b.border = border;
    b.border_width = KidWidgets::BORDER_WIDTH;
    b.corner_radius = KidWidgets::CORNER_RADIUS;
    b.content_margin[0] = KidWidgets::SIDE_MARGIN;
    b.content_margin[1] = top;
    b.content_margin[2] = KidWidgets::SIDE_MARGIN;
    b.content_margin[3] = bottom;
    return b;
}

}  // namespace

void KidWidgets::style_button(Button& button, Color fill, Color text_color, int font_size) {
    constexpr double raised_top = RAISED_TOP_MARGIN, raised_bottom = RAISED_BOTTOM_MARGIN;
    const Color border = mixed(fill, BLACK, BORDER_DARKER);
    // Both margin pairs add up to 16, so the box needs the same height in every look and the
    // layout does not jump on a press.
    button.set_style(Button::Look::Normal, box(fill, border, raised_top, raised_bottom));
    button.set_style(Button::Look::Hover, box(mixed(fill, WHITE, HOVER_LIGHTER), WHITE, raised_top, raised_bottom));
    // Pressed, the text goes down by swapping the margins.
    button.set_style(Button::Look::Pressed, box(mixed(fill, BLACK, PRESSED_DARKER), border, raised_bottom, raised_top));
    button.set_style(Button::Look::Disabled,
                     box(mixed(fill, DISABLED_GREY, DISABLED_GREYER), DISABLED_BORDER, raised_top, raised_bottom));
    platform::TextStyle style = button.text_style();
    style.font = std::string(FONT);
    style.size = font_size;
    style.color = text_color;
    // White sums to 3.0 and gets an outline, at size 48 one of 6; INK sums to about 0.44 and gets
    // none.
    const bool light_text = text_color.r + text_color.g + text_color.b > 1.5f;
    style.outline_color = INK;
    style.outline_size = light_text ? std::max(2, font_size / 8) : 0;
    button.set_text_style(style);
}

platform::Label& KidWidgets::add_label(platform::Element& parent, std::string name, std::string_view text, int size,
                                       Color color, int outline) {
    auto& label = parent.add_child<platform::Label>(std::move(name), text);
    platform::TextStyle style = label.text_style();
    style.font = std::string(FONT);
    style.size = size;
    style.color = color;
    style.outline_color = INK;
    style.outline_size = outline;
    label.set_text_style(style);
    return label;
}

Button& KidWidgets::add_button(platform::Element& parent, std::string name, std::string_view text, Color fill,
                               platform::Vec2 min_size, int font_size, Color text_color) {
    auto& button = parent.add_child<Button>(std::move(name), text);
    button.set_custom_minimum_size(min_size);
    style_button(button, fill, text_color, font_size);
    return button;
}

}  // namespace game
