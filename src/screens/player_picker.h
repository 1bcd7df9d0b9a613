#pragma once

#include <string>
#include <string_view>

#include "platform/core/signal.h"
#include "platform/scene/element_declarations.h"
#include "platform/ui/window.h"
#include "screens/screen_services.h"
#include "storage/player_list.h"

namespace platform {
class BoxContainer;
class Button;
class UserDataFolder;
}  // namespace platform

namespace game {

class NameEntry;

// "Wer spielt?": the players of this device as big buttons, each with a small one that removes
// it after asking; a button that opens the name entry for a new player, and one to play
// without a name. Every change is saved to the player list at once.
class PlayerPicker final : public platform::Window {
public:
    static constexpr std::string_view LIST_PATH = "Content/VBox/Scroll/Players";
    static constexpr std::string_view NEW_PLAYER_PATH = "Content/VBox/Actions/ButtonNewPlayer";
    static constexpr std::string_view NO_NAME_PATH = "Content/VBox/Actions/ButtonNoName";
    static constexpr std::string_view BACK_PATH = "Content/VBox/BackButton";
    static constexpr std::string_view NAME_ENTRY = "NameEntry";
    static constexpr std::string_view CONFIRM = "ConfirmRemove";
    static constexpr std::string_view CONFIRM_TEXT_PATH = "Content/VBox/Question";
    static constexpr std::string_view CONFIRM_YES_PATH = "Content/VBox/Buttons/ButtonYes";
    static constexpr std::string_view CONFIRM_NO_PATH = "Content/VBox/Buttons/ButtonNo";
    // The elements the window finds below itself, with their classes.
    static platform::ElementDeclarations declared_elements();
    // What the name entry says when a name is not taken.
    static constexpr std::string_view TAKEN_TEXT = "Diesen Namen gibt es schon.";
    static constexpr std::string_view FULL_TEXT = "Es gibt schon 30 Spieler.";
    static constexpr std::string_view EMPTY_TEXT = "Tippe deinen Namen.";

    explicit PlayerPicker(std::string name = "PlayerPicker");

    // Reads the list afresh, rebuilds the rows and shows the window.
    void open();
    // Makes `name` (empty: nobody) the current player, saves, tells `chosen` and closes.
    void choose(const std::string& name);
    // Opens the name entry for a new player.
    void _on_new_player_pressed();
    // Asks before removing a player.
    void ask_remove(const std::string& name);
    // Removes the player asked about, with their learning memory.
    void confirm_remove();
    // The name entry's OK: adds and chooses the name, or says why not.
    void _on_name_submitted(const std::string& typed);

    const PlayerList& players() const { return players_; }
    // The row button of a player, or nullptr.
    platform::Button* row_button(std::string_view name) const;
    platform::Button* remove_button(std::string_view name) const;

    // Emitted with the chosen name (empty for nobody).
    platform::Signal<const std::string&> chosen;

protected:
    void on_start() override;

private:
    void _rebuild_rows();
    void _save();
    void _play_click() const;
    NameEntry* name_entry() const;
    platform::Window* confirm_window() const;

    ScreenServices services_;
    // Where the players are kept; nullptr keeps none.
    const platform::UserDataFolder* folder_ = nullptr;
    PlayerList players_;
    std::string to_remove_;
};

}  // namespace game
