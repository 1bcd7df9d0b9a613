#pragma once

#include <string>
#include <string_view>

#include "platform/scene/element_declarations.h"
#include "platform/ui/box_container.h"

namespace platform {
class Button;
}

namespace game {

class ThemeData;

// One theme's card in the theme window (scenes/main/theme_card.scene): a button in the theme's
// own colour with its name, and its question counts by level below. The description gives the
// looks; the card puts in the theme's colour and numbers.
class ThemeCard final : public platform::BoxContainer {
public:
    static constexpr std::string_view DESCRIPTION = "scenes/main/theme_card";
    // The hover look is this much of the way towards white, the pressed look this share of the
    // colour; the normal and the disabled look show the colour itself.
    static constexpr float HOVER_LIGHTER = 0.25f;
    static constexpr float PRESSED_SHARE = 0.6f;

    explicit ThemeCard(std::string name = "ThemeCard");
    // The elements the card finds below itself.
    static platform::ElementDeclarations declared_elements();

    // Fills the button's looks with the theme's quiz area colour and shows its counts.
    void show_theme(const ThemeData& theme);
    platform::Button* button() const;
};

}  // namespace game
