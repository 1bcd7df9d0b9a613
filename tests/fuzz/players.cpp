// "players.json" as the player picker meets it: read (a damaged file kept aside), a player
// added and chosen, written and read back. Whatever the file held, the list keeps at most 30
// clean names, unique regardless of case, and reads back as written.

#include <string>

#include "fuzz_support.h"
#include "platform/io/user_data_folder.h"
#include "storage/player_list.h"
#include "storage/player_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::write_file("players/players.json", text);
    const platform::UserDataFolder folder(fuzz::scratch() / "players");

    game::PlayerList list = game::PlayerList::load(&folder);
    FUZZ_CHECK(list.names().size() <= game::PlayerList::MAX_PLAYERS);
    for (std::size_t i = 0; i < list.names().size(); ++i) {
        const std::string& name = list.names()[i];
        FUZZ_CHECK(!name.empty() && game::clean_player_name(name) == name);
        for (std::size_t j = 0; j < i; ++j) FUZZ_CHECK(!game::PlayerList::same_name(list.names()[j], name));
    }
    FUZZ_CHECK(list.current().empty() || !list.find(list.current()).empty());
    // The input's first line as a typed name, as the name entry would hand it over.
    const std::string typed(text.substr(0, std::min<std::size_t>(text.find('\n'), 64)));
    if (list.add(typed) == game::PlayerList::AddResult::Added) FUZZ_CHECK(list.set_current(list.names().back()));
    FUZZ_CHECK(list.save(&folder));
    const game::PlayerList again = game::PlayerList::load(&folder);
    FUZZ_CHECK(again.names() == list.names());
    FUZZ_CHECK(again.current() == list.current());
    return 0;
}
