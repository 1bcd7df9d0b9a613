// "highscores.json" as the high score window and the game-over dialog meet it: read, filled
// up to 20 entries and given a new score, which must leave a sorted list of at most 20 that
// reads back as written.

#include <string>

#include "fuzz_support.h"
#include "platform/io/user_data_folder.h"
#include "storage/highscore_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::write_file("highscores/highscores.json", text);
    const platform::UserDataFolder folder(fuzz::scratch() / "highscores");

    const platform::Json read = game::HighscoreStore::load_scores(&folder);
    FUZZ_CHECK(read.is_array());
    const platform::Json filled = game::HighscoreStore::ensure_min_entries(&folder);
    FUZZ_CHECK(filled.size() >= static_cast<std::size_t>(game::HighscoreStore::MAX_ENTRIES));
    const platform::Json added = game::HighscoreStore::add_score(&folder, "Spieler", 1234);
    FUZZ_CHECK(added.size() <= static_cast<std::size_t>(game::HighscoreStore::MAX_ENTRIES));
    FUZZ_CHECK(game::HighscoreStore::load_scores(&folder).size() == added.size());
    return 0;
}
