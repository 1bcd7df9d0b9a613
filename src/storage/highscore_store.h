#pragma once

#include <string_view>

#include "platform/io/json.h"

namespace platform {
class UserDataFolder;
}

namespace game {

// The best scores across runs in the user file "highscores.json". Keeps nothing in memory:
// every operation reads the file afresh and every change writes it whole. Each operation takes
// the user data folder; without one (nullptr) nothing is read or written. Changes hold the
// folder's lock from reading to writing, so two copies of the game adding scores at the same
// time both keep theirs.
class HighscoreStore final {
public:
    HighscoreStore() = delete;

    static constexpr std::string_view SAVE_PATH = "highscores.json";
    // Where a file that is no list, or too large to read, is kept before the store writes over it.
    static constexpr std::string_view BACKUP_PATH = "highscores.json.bak";
    static constexpr int MAX_ENTRIES = 20;

    // The list in the file as read, or an empty list when the file holds none. Names are
    // cleaned as they are read.
    static platform::Json load_scores(const platform::UserDataFolder* folder);
    // Replaces the file with `scores`; a failed write is dropped.
    static void save_scores(const platform::UserDataFolder* folder, const platform::Json& scores);
    // The list padded with empty entries to MAX_ENTRIES (saved when padding was needed).
    static platform::Json ensure_min_entries(const platform::UserDataFolder* folder);
    // Adds a score, sorts best first, keeps MAX_ENTRIES, saves and returns the list.
    static platform::Json add_score(const platform::UserDataFolder* folder, std::string_view name, long long score);
    // The score an entry ranks and shows by: the integer part of its "score", 0 without one.
    static long long _rank_of(const platform::Json& entry);

    // One list from two copies of it that changed apart (two tabs, two programs): every entry
    // of either, an entry both hold counted once as often as the copy holding it more often
    // has it, sorted best first (stable, `ours` ahead among equals) and cut to MAX_ENTRIES.
    // What is not a list counts as empty.
    static platform::Json merge_score_lists(const platform::Json& ours, const platform::Json& theirs);
};

}  // namespace game
