#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/json.h"

namespace platform {
class UserDataFolder;
}

namespace game {

// What one player knows of one question: its Leitner box and how it went.
struct QuestionMemory {
    static constexpr int FIRST_BOX = 1;
    // The box of what the player knows ("kann ich").
    static constexpr int MASTERED_BOX = 5;

    int box = FIRST_BOX;
    long long asked = 0;
    long long right = 0;
    long long wrong = 0;
    // Whether the very first answer to it was right.
    bool first_right = false;
    // Seconds since 1970 of the last answer.
    long long last_time = 0;
    // The player's question count at the last answer; -1 before the first.
    long long last_turn = -1;
    // The question's text when last asked, for the progress view and the export.
    std::string text;
};

// One finished game.
struct GamePlayed {
    long long time = 0;
    long long points = 0;
};

// Everything the game remembers of one player's learning.
struct PlayerMemory {
    static constexpr std::size_t MAX_GAMES = 500;

    // Questions answered so far, over all games: the clock of the question order.
    long long turn = 0;
    // By question key (theme folder, "/", then "id:<id>" or "text:<hash>").
    std::map<std::string, QuestionMemory> questions;
    // The finished games, oldest first; only the last MAX_GAMES are kept.
    std::vector<GamePlayed> games;

    // A right answer moves the question up one box, a wrong one back to box 1.
    void record_answer(const std::string& key, std::string_view text, bool correct, long long time);
    void record_game(long long time, long long points);
};

// The learning memory of every named player, kept in the user file "learning_memory.json".
// A damaged file is kept aside and the memory starts empty.
class LearningMemory final {
public:
    static constexpr std::string_view SAVE_PATH = "learning_memory.json";
    // Bounds that keep a hand-made file from filling the memory; real files stay far below.
    static constexpr std::size_t MAX_PLAYERS = 200;
    static constexpr std::size_t MAX_QUESTIONS_PER_PLAYER = 20000;

    static LearningMemory load(const platform::UserDataFolder* folder);
    // Writes this player's part: the file is read afresh and only that player's part replaced,
    // so another copy of the game saving another player is not undone. When the file is still
    // what this copy last wrote for the same player, the other players' part is taken from
    // that write instead of being parsed again: a save after each answer stays cheap on a
    // device with many players.
    bool save_player(const platform::UserDataFolder* folder, const std::string& name) const;
    // Forgets a player here and in the file.
    bool remove_player(const platform::UserDataFolder* folder, const std::string& name);

    // The player's memory, made empty when there is none yet.
    PlayerMemory& player(const std::string& name);
    // The player's memory, ignoring case; nullptr when there is none.
    const PlayerMemory* find(std::string_view name) const;
    const std::map<std::string, PlayerMemory>& players() const { return players_; }

    static platform::Json to_json(const PlayerMemory& memory);
    // Whatever a file holds: values out of range are clamped, entries of the wrong kind skipped.
    static PlayerMemory from_json(const platform::Json& value);

private:
    // Writes {"players": {own, others}}, `own` and `others` being members as text, and keeps
    // what was written for the next save.
    bool _write_players(const platform::UserDataFolder* folder, const std::string& name, const std::string& own,
                        std::string others) const;

    // What save_player() last wrote: the whole text, the player, and the other players'
    // members as they stand in it.
    struct LastWrite {
        std::string text;
        std::string player;
        std::string others;
    };

    std::map<std::string, PlayerMemory> players_;
    mutable LastWrite last_write_;
};

}  // namespace game
