#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The longest name a player can enter, counted in characters (not bytes).
inline constexpr std::size_t MAX_PLAYER_NAME_CHARACTERS = 16;

// A player's name as the game keeps and shows it, whatever a file or an entry held: control
// characters, line breaks and broken UTF-8 removed, white space cut off at both ends, and at
// most MAX_PLAYER_NAME_CHARACTERS characters, cut between characters. An empty result means
// the name held nothing to show.
std::string clean_player_name(std::string_view name);

}  // namespace game
