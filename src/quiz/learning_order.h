#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace platform {
class Random;
}

namespace game {

struct PlayerMemory;

// The order in which a named player meets the questions: a question answered wrongly comes
// back after 3 to 6 others in the same game; otherwise nothing comes again within 20 questions
// (or within the whole set when fewer are active), and among the rest the lower Leitner boxes
// come more often, box 5 rarely. Its clock is the player's question count, so a new game goes
// on where the last one stopped.
class LearningOrder final {
public:
    static constexpr long long REPEAT_DISTANCE = 20;
    static constexpr int RETURN_AFTER_MIN = 3;
    static constexpr int RETURN_AFTER_MAX = 6;
    // Chances by box (index 1 to 5); index 0 is a question never asked.
    static constexpr int BOX_WEIGHTS[6] = {8, 16, 8, 4, 2, 1};

    // Forgets the returns of the game before.
    void begin_game() { returns_.clear(); }
    // Picks the next of `keys` (the active questions, by key) for the player; keys is not empty.
    std::size_t pick(const std::vector<std::string>& keys, const PlayerMemory& memory, platform::Random& random);
    // Notes an answer given at the player's count `turn` (before it advanced).
    void answered(const std::string& key, bool correct, long long turn, platform::Random& random);

    // Wrong answers still to come back, by key, with the count at which each is due.
    const std::map<std::string, long long>& returns() const { return returns_; }

private:
    std::map<std::string, long long> returns_;
};

}  // namespace game
