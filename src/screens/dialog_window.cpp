/*
 * Ties the dialog window to its text and two buttons through their paths below the window. The
 * same constants serve the declared list and the accessors, so a changed path takes effect in
 * both.
 */
#include "screens/dialog_window.h"

#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace game {

namespace {
namespace elements {
using platform::Declared;
const Declared<platform::Label> TEXT{"Margin/Column/DialogText"};
const Declared<platform::Button> LEFT{"Margin/Column/Buttons/ButtonLeft"};
const Declared<platform::Button> RIGHT{"Margin/Column/Buttons/ButtonRight"};
}  // namespace elements
}  // namespace

DialogWindow::DialogWindow(std::string name) : Window(std::move(name)) {}

platform::ElementDeclarations DialogWindow::declared_elements() {
    using namespace elements;
    return {TEXT, LEFT, RIGHT};
}

// The class stores no pointer; each call looks the element up in this window.
platform::Label* DialogWindow::text() const { return elements::TEXT.in(*this); }
platform::Button* DialogWindow::left_button() const { return elements::LEFT.in(*this); }
platform::Button* DialogWindow::right_button() const { return elements::RIGHT.in(*this); }

}  // namespace game
