#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/signal.h"
#include "platform/scene/element_declarations.h"
#include "platform/ui/window.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace game {

// The window where a child types a name: a big on-screen keyboard (German letters with
// ä ö ü ß, capitals, delete, space, OK) and the physical keyboard (typing, Backspace, Enter,
// Esc). The first letter and every letter after a space start as a capital. It only collects
// the text; whoever opened it decides whether the name is taken.
class NameEntry final : public platform::Window {
public:
    static constexpr std::string_view TYPED_PATH = "Content/VBox/Display/Typed";
    static constexpr std::string_view MESSAGE_PATH = "Content/VBox/Message";
    static constexpr std::string_view KEYS_PATH = "Content/VBox/Keys";
    static constexpr std::string_view CANCEL_PATH = "Content/VBox/BottomRow/CancelButton";
    // The elements the window finds below itself, with their classes.
    static platform::ElementDeclarations declared_elements();
    static constexpr std::size_t MAX_CHARACTERS = 16;
    // What the display shows where the next letter goes.
    static constexpr std::string_view CURSOR = "_";

    explicit NameEntry(std::string name = "NameEntry");

    // Empties the text and the message and shows the window.
    void open();
    const std::string& text() const { return text_; }
    // Adds typed characters; control characters are dropped, and nothing beyond 16 characters.
    void type(std::string_view characters);
    void delete_last();
    bool capitals() const { return capitals_; }
    void toggle_capitals();
    // Hands the text to whoever listens to `submitted`.
    void submit();
    void cancel();
    // A short line under the name (why it was not taken).
    void show_message(std::string_view message);

    // The key button that types `letter` (as shown in small letters), or nullptr.
    platform::Button* key_for(std::string_view letter) const;

    platform::Signal<const std::string&> submitted;
    platform::Signal<> cancelled;

    bool on_key(const platform::KeyEvent& event) override;
    bool on_text(std::string_view typed) override;

protected:
    void on_start() override;

private:
    struct LetterKey {
        platform::Button* button = nullptr;
        std::string lower;
    };
    void _build_keys();
    void _update_display();

    std::string text_;
    bool capitals_ = true;
    std::vector<LetterKey> letter_keys_;
    platform::Button* shift_key_ = nullptr;
};

}  // namespace game
