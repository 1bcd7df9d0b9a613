#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/element.h"
#include "platform/ui/window.h"

namespace game {

// A modal two-button dialog of the game screen, built from scenes/main/dialog on demand and
// freed when a button closes it or the screen goes.
class GameDialog final {
public:
    static constexpr const char* DESCRIPTION = "scenes/main/dialog";
    // The two dialogs' sizes and text sizes.
    static constexpr platform::Vec2 LEAVE_SIZE{700.0, 350.0};
    static constexpr int LEAVE_TEXT_SIZE = 40;
    static constexpr int LEAVE_BUTTON_TEXT_SIZE = 48;
    static constexpr platform::Vec2 GAME_OVER_SIZE{700.0, 400.0};
    static constexpr int GAME_OVER_TEXT_SIZE = 44;
    static constexpr int GAME_OVER_BUTTON_TEXT_SIZE = 42;

    struct Content {
        std::string title;
        platform::Vec2 size;
        std::string text;
        int text_size = 40;
        std::string left_text;
        std::string right_text;
        int button_text_size = 48;
    };

    // The leave dialog's content.
    static Content leave();
    // The game-over dialog's content for a final score; a named player's name is shown too.
    static Content game_over(long long final_score, std::string_view player = {});

    // Runs for a press of one of the buttons, given the dialog, and decides what closes.
    using Handler = std::function<void(platform::Window& dialog)>;
    // Closes the dialog that was pressed (it is freed at the end of the frame).
    static void close(platform::Window& dialog) { dialog.queue_free(); }

    // Builds the dialog as a child of `parent` and shows it centred; nullptr when the
    // description cannot be built. Enter runs `on_left` and Escape `on_right`.
    static platform::Window* open(platform::Element& parent, const Content& content, Handler on_left,
                                  Handler on_right);
};

}  // namespace game
