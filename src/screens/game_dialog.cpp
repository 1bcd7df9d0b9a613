/*
 * Turns a set of texts and sizes into a dialog on screen. leave() and game_over() only fill in a
 * Content; open() builds the shared description, fills in title, text and buttons, ties the
 * buttons and the Enter and Escape keys to the handlers, and only then adds the window to the
 * parent and pops it up. A press does not close the dialog by itself: the handler receives the
 * window and decides, for example by calling close().
 */
#include "screens/game_dialog.h"

#include "platform/core/main_loop.h"
#include "platform/scene/screen_service.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "screens/dialog_window.h"

namespace game {

GameDialog::Content GameDialog::leave() {
    return {"Achtung",
            LEAVE_SIZE,
            "Dein Punktestand wird zurueckgesetzt!\nZurueck zum Menue?",
            LEAVE_TEXT_SIZE,
            "Ja",
            "Nein",
            LEAVE_BUTTON_TEXT_SIZE};
}

GameDialog::Content GameDialog::game_over(long long final_score, std::string_view player) {
    // A named player finds their own name above the points.
    const std::string name = player.empty() ? std::string() : std::string(player) + "\n";
    return {"Game Over", GAME_OVER_SIZE, "GAME OVER!\n\n" + name + "Punkte: " + std::to_string(final_score),
            GAME_OVER_TEXT_SIZE, "Nochmal", "Ende", GAME_OVER_BUTTON_TEXT_SIZE};
}

platform::Window* GameDialog::open(platform::Element& parent, const Content& content, Handler on_left,
                                   Handler on_right) {
    auto* screens = parent.loop() ? parent.loop()->backend<platform::ScreenService>() : nullptr;
    // A parent outside a loop, or a loop without a screen service, gets no dialog.
    if (!screens) return nullptr;
    platform::SceneResult built = screens->loader().instantiate(DESCRIPTION);
    auto* window = dynamic_cast<DialogWindow*>(built.root.get());
    if (!window) return nullptr;
    window->set_title(content.title);
    if (platform::Label* text = window->text()) {
        text->set_text(content.text);
        text->set_font_size(content.text_size);
    }
    // This table only refers to the texts and handlers and lives no longer than the call. The
    // connected lambda below copies its handler, because on_left and on_right are gone once open()
    // returns.
    const struct {
        platform::Button* button;
        const std::string& text;
        Handler& handler;
    } buttons[] = {{window->left_button(), content.left_text, on_left}, {window->right_button(), content.right_text, on_right}};
    for (const auto& b : buttons) {
        platform::Button* button = b.button;
        if (!button) continue;
        // A dialog with one answer ("OK") has no second button.
        if (b.text.empty()) {
            button->hide();
            continue;
        }
        button->set_text(b.text);
        button->set_font_size(content.button_text_size);
        // Without a handler the button keeps its text and stays visible, but a press does nothing.
        if (!b.handler) continue;
        platform::ElementRef<platform::Window> dialog = window;
        button->pressed.connect(*button, [dialog, handler = b.handler] {
            if (platform::Window* w = dialog.get()) handler(*w);
        });
    }
    // Enter is the first button, Escape the second: "Nein" keeps the game, "Ende" goes back.
    const auto key_action = [window](const Handler& handler) -> std::function<void()> {
        // An empty handler gives an empty action; wrapped in the lambda it would throw
        // std::bad_function_call when the key is pressed.
        if (!handler) return {};
        platform::ElementRef<platform::Window> dialog = window;
        return [dialog, handler] {
            if (platform::Window* w = dialog.get()) handler(*w);
        };
    };
    window->set_enter_action(key_action(on_left));
    window->set_escape_action(key_action(on_right));
    // Only ownership moves to the parent; `window` still points at the same object and stays
    // usable below.
    parent.add_child(std::move(built.root));
    window->popup_centered(content.size);
    return window;
}

}  // namespace game
