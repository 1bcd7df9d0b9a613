#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/io/json.h"

namespace game {

struct PlayerMemory;

// What the progress view shows of one player: per theme how much was met and learnt, the
// questions most often answered wrongly, and the points of the games played.
struct ProgressFigures {
    struct Theme {
        std::string folder;
        std::size_t total = 0;     // active or not: every question of the theme
        std::size_t seen = 0;      // asked at least once
        std::size_t first_right = 0;  // of the seen: the first answer was right
        std::size_t mastered = 0;  // in the last box ("kann ich")
        // Right at the first try, in whole percent of the seen (0 when none was seen).
        int first_right_percent() const;
    };
    struct Missed {
        std::string key;
        std::string question;
        std::string correct_answer;
        long long wrong = 0;
    };

    static constexpr std::size_t MOST_MISSED = 10;

    std::vector<Theme> themes;   // in the order of the bank's themes
    std::vector<Missed> missed;  // most wrong answers first, at most MOST_MISSED
    std::vector<long long> points;  // of every remembered game, oldest first

    // Figures of `memory` against the bank's questions (each with its "_theme"), whose keys
    // are `keys` in the same order. A remembered question the bank no longer has counts in
    // no theme but may still be among the most missed, with its remembered text.
    static ProgressFigures of(const PlayerMemory& memory, const std::vector<platform::Json>& questions,
                              const std::vector<std::string>& keys);
    // The text of a question's first correct answer; empty without one.
    static std::string correct_answer_of(const platform::Json& question);
};

}  // namespace game
