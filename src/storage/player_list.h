#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class UserDataFolder;
}

namespace game {

// The players of this device and who plays now, kept in the user file "players.json". Names
// are cleaned as the name entry cleans them and unique regardless of case.
class PlayerList final {
public:
    static constexpr std::string_view SAVE_PATH = "players.json";
    static constexpr std::size_t MAX_PLAYERS = 30;

    enum class AddResult { Added, Empty, Duplicate, Full };

    // The list in the file; an empty list when there is none (a damaged file is kept aside).
    static PlayerList load(const platform::UserDataFolder* folder);
    // Writes the whole list; false when it could not be written.
    bool save(const platform::UserDataFolder* folder) const;

    // The names in the order they were added.
    const std::vector<std::string>& names() const { return names_; }
    // Who plays now; empty when nobody is chosen (the game then names its player "Spieler").
    const std::string& current() const { return current_; }

    // Adds a cleaned name; the added name is names().back().
    AddResult add(std::string_view name);
    // Removes a player (who then no longer plays now); false when there is none by that name.
    bool remove(std::string_view name);
    // Chooses who plays; an empty name chooses nobody. False for a name not in the list.
    bool set_current(std::string_view name);
    // The stored form of a name in the list, ignoring case; empty when there is none.
    std::string find(std::string_view name) const;

    // Whether two names are the same player: equal when upper and lower case are ignored,
    // umlauts included.
    static bool same_name(std::string_view a, std::string_view b);

private:
    std::vector<std::string> names_;
    std::string current_;
};

}  // namespace game
