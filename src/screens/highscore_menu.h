#pragma once

#include <string>
#include <string_view>

#include "platform/io/json.h"
#include "platform/scene/element_declarations.h"
#include "platform/ui/window.h"
#include "screens/screen_services.h"

namespace platform {
class BoxContainer;
class UserDataFolder;
class Button;
class Label;
}  // namespace platform

namespace game {

// The high score window of the landing page: one text row per place of the 20 best scores,
// read afresh from the store before every showing, and a back button that hides it.
class HighscoreMenu final : public platform::Window {
public:
    static constexpr std::string_view ENTRIES_PATH = "Content/VBox/Scroll/Entries";
    static constexpr std::string_view BACK_BUTTON_PATH = "Content/VBox/BackButton";
    // The elements the window finds below itself.
    static platform::ElementDeclarations declared_elements();
    static constexpr std::string_view EMPTY_NAME = "-----";
    static constexpr std::string_view DISPLAY_FONT = "resources/fonts/Andika-Regular.ttf";
    static constexpr int ROW_FONT_SIZE = 28;
    static constexpr int ROW_OUTLINE_SIZE = 6;
    static constexpr platform::Color ROW_COLOR{0.62f, 0.85f, 1.0f, 1.0f};

    explicit HighscoreMenu(std::string name = "HighscoreMenu");

    // Rebuilds the rows from the store (padding its file to 20 entries when it holds fewer).
    void refresh();
    // Marks the rows of this player's scores (none for an empty name) from the next refresh on.
    void set_marked_player(std::string name);
    // The colour of a marked row's text.
    static constexpr platform::Color MARKED_COLOR{1.0f, 0.82f, 0.25f, 1.0f};
    static constexpr std::string_view MARKED_FONT = "resources/fonts/Andika-Bold.ttf";
    // Whether a row is drawn as one of the marked player's.
    bool is_marked(const platform::Label& row) const;
    void _on_back_pressed();

    // The text of a row: "<place>. <name> - <score>", the name trimmed or "-----" when blank.
    static std::string row_text(int place, const platform::Json& entry);

protected:
    void on_start() override;

private:
    platform::BoxContainer* entries() const;
    ScreenServices services_;
    // Where the scores are kept; nullptr keeps none.
    const platform::UserDataFolder* folder_ = nullptr;
    std::string marked_player_;
};

}  // namespace game
