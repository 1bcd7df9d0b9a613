#pragma once

#include <cstdint>

namespace game {

// The bonus charge: points gained since the game began (or since the bonus was last used), up to
// a full charge of 2000, spent in steps of one, three or five filled gaps.
class BonusCharge final {
public:
    static constexpr double BONUS_POINTS_PER_10_PERCENT = 200.0;
    static constexpr double BONUS_MAX_PERCENT = 100.0;
    static constexpr double BONUS_REWARD_THRESHOLD_LOW = 30.0;
    static constexpr double BONUS_REWARD_THRESHOLD_MID = 70.0;
    static constexpr double BONUS_REWARD_THRESHOLD_HIGH = 100.0;
    static constexpr double FULL_CHARGE = 10.0 * BONUS_POINTS_PER_10_PERCENT;

    // Charges with the gain over the score seen last; a lower score only moves that mark.
    void accumulate(std::int64_t new_score);
    // Empties the charge after a use; the score mark stays.
    void spend() { points_ = 0.0; }

    double points() const { return points_; }
    std::int64_t last_score() const { return last_score_; }
    // 0 to 100.
    double fill_percent() const;
    // 0 to 3.
    int steps() const;
    // The gaps a use fills: 0, 1, 3 or 5.
    int blocks() const { return blocks_for_steps(steps()); }
    bool ready() const { return steps() > 0; }
    static int blocks_for_steps(int steps);

private:
    double points_ = 0.0;
    std::int64_t last_score_ = 0;
};

}  // namespace game
