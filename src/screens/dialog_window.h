#pragma once

#include <string>

#include "platform/scene/element_declarations.h"
#include "platform/ui/window.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace game {

// The window of scenes/main/dialog: a text above two buttons. GameDialog fills it in.
class DialogWindow final : public platform::Window {
public:
    explicit DialogWindow(std::string name = "Dialog");
    // The elements the window finds below itself.
    static platform::ElementDeclarations declared_elements();

    platform::Label* text() const;
    platform::Button* left_button() const;
    platform::Button* right_button() const;
};

}  // namespace game
