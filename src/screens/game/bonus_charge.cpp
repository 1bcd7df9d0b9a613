/*
 * Collects score gains into a capped charge and converts it to percent, steps and blocks. With
 * 1500 points the charge is 75 percent, which is two steps and three blocks.
 */
#include "screens/game/bonus_charge.h"

#include <algorithm>

namespace game {

void BonusCharge::accumulate(std::int64_t new_score) {
    // Lowering the mark lets points regained after a drop count again, while the charge itself
    // stays.
    if (new_score < last_score_) {
        last_score_ = new_score;
        return;
    }
    const std::int64_t gain = new_score - last_score_;
    last_score_ = new_score;
    if (gain == 0) return;
    // Gain beyond the full charge is lost: 1900 plus 300 stays at 2000.
    points_ = std::min(points_ + static_cast<double>(gain), FULL_CHARGE);
}

double BonusCharge::fill_percent() const {
    return std::clamp(points_ / FULL_CHARGE * BONUS_MAX_PERCENT, 0.0, BONUS_MAX_PERCENT);
}

int BonusCharge::steps() const {
    const double percent = fill_percent();
    if (percent >= BONUS_REWARD_THRESHOLD_HIGH) return 3;
    if (percent >= BONUS_REWARD_THRESHOLD_MID) return 2;
    if (percent >= BONUS_REWARD_THRESHOLD_LOW) return 1;
    return 0;
}

int BonusCharge::blocks_for_steps(int steps) {
    switch (steps) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 5;
        default: return 0;
    }
}

}  // namespace game
