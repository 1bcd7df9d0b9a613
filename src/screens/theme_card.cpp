/*
 * Paints a theme card's button in the theme's colour and writes its question counts into the
 * labels. show_theme derives the four button looks from one colour and finds each element by its
 * declared path at that moment, so the card's scene must have been built before.
 */
#include "screens/theme_card.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "themes/theme_data.h"

namespace game {

using platform::Button;
using platform::Color;
using platform::Declared;
using platform::Label;

namespace {

namespace elements {
const Declared<Button> BUTTON{"ThemeButton"};
const Declared<Label> EASY{"Counts/Easy"};
const Declared<Label> MEDIUM{"Counts/Medium"};
const Declared<Label> HARD{"Counts/Hard"};
}  // namespace elements

// Caps each channel at 1 and keeps alpha; a channel of 0.5 at factor 0.6 gives 0.3.
Color scaled(Color c, float factor) {
    return {std::min(c.r * factor, 1.0f), std::min(c.g * factor, 1.0f), std::min(c.b * factor, 1.0f), c.a};
}

// Part of the way towards white.
Color lighter(Color c, float amount) {
    // For example, 0.6 with amount 0.25 becomes 0.6 + 0.4 * 0.25 = 0.7.
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

// Copies the look's existing box and changes just the fill, so borders and corners from the
// description survive.
void set_fill(Button& button, Button::Look look, Color fill) {
    platform::StyleBox box = button.style(look);
    box.fill = fill;
    button.set_style(look, box);
}

void set_count(const Declared<Label>& declared, const ThemeCard& card, int count) {
    if (Label* label = declared.in(card)) label->set_text(std::to_string(count));
}

}  // namespace

ThemeCard::ThemeCard(std::string name) : BoxContainer(true, std::move(name)) {}

platform::ElementDeclarations ThemeCard::declared_elements() {
    using namespace elements;
    return {BUTTON, EASY, MEDIUM, HARD};
}

Button* ThemeCard::button() const { return elements::BUTTON.in(*this); }

void ThemeCard::show_theme(const ThemeData& theme) {
    if (Button* b = button()) {
        const Color fill = theme.quiz_area_background;
        set_fill(*b, Button::Look::Normal, fill);
        set_fill(*b, Button::Look::Hover, lighter(fill, HOVER_LIGHTER));
        set_fill(*b, Button::Look::Pressed, scaled(fill, PRESSED_SHARE));
        set_fill(*b, Button::Look::Disabled, fill);
    }
    set_count(elements::EASY, *this, theme.easy_count);
    set_count(elements::MEDIUM, *this, theme.medium_count);
    set_count(elements::HARD, *this, theme.hard_count);
}

}  // namespace game
