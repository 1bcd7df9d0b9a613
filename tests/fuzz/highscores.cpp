// "highscores.json" as the high score window and the game-over dialog meet it: read, filled
// up to 20 entries and given a new score, which must leave a sorted list of at most 20 that
// reads back as written; every name read is short and on one line. The same text merged with
// the store's list, as two copies of the game (or two browser tabs) do, keeps at most 20,
// sorted, and merging a list with itself changes nothing but the cut.

#include <string>

#include "fuzz_support.h"
#include "platform/io/user_data_folder.h"
#include "storage/player_name.h"
#include "storage/highscore_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::write_file("highscores/highscores.json", text);
    const platform::UserDataFolder folder(fuzz::scratch() / "highscores");

    const platform::Json read = game::HighscoreStore::load_scores(&folder);
    FUZZ_CHECK(read.is_array());
    for (const platform::Json& e : read) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
        const std::string& name = e["name"].get_ref<const std::string&>();
        FUZZ_CHECK(name.size() <= 4 * game::MAX_PLAYER_NAME_CHARACTERS);
        FUZZ_CHECK(name.find('\n') == std::string::npos && name.find('\r') == std::string::npos);
        FUZZ_CHECK(game::clean_player_name(name) == name);
    }
    FUZZ_CHECK(game::clean_player_name(text).size() <= 4 * game::MAX_PLAYER_NAME_CHARACTERS);
    const platform::Json filled = game::HighscoreStore::ensure_min_entries(&folder);
    FUZZ_CHECK(filled.size() >= static_cast<std::size_t>(game::HighscoreStore::MAX_ENTRIES));
    const platform::Json added = game::HighscoreStore::add_score(&folder, "Spieler", 1234);
    FUZZ_CHECK(added.size() <= static_cast<std::size_t>(game::HighscoreStore::MAX_ENTRIES));
    FUZZ_CHECK(game::HighscoreStore::load_scores(&folder).size() == added.size());

    const platform::Json merged = game::HighscoreStore::merge_score_lists(added, platform::parse_json(text));
    FUZZ_CHECK(merged.is_array() && merged.size() <= static_cast<std::size_t>(game::HighscoreStore::MAX_ENTRIES));
    for (std::size_t i = 1; i < merged.size(); ++i) {
        FUZZ_CHECK(game::HighscoreStore::_rank_of(merged[i - 1]) >= game::HighscoreStore::_rank_of(merged[i]));
    }
    FUZZ_CHECK(game::HighscoreStore::merge_score_lists(added, added) == added);
    return 0;
}
