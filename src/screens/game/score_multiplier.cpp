/*
 * Holds one running value for a game: correct answers add a step by level, cleared rows take whole
 * steps off down to the base, and the label's text and colour are derived from it.
 */
#include "screens/game/score_multiplier.h"

#include <algorithm>
#include <cstdio>

namespace game {

double ScoreMultiplier::difficulty_step(int level) {
    switch (level) {
        case 2: return 0.2;
        case 3: return 0.4;
        default: return 0.1;
    }
}

void ScoreMultiplier::start(double mode_bonus) {
    mode_bonus_ = mode_bonus;
    value_ = base();
}

void ScoreMultiplier::increase(int level) {
    // 4.9 plus 0.4 ends at 5.0. The test leaves a value alone that a large bonus has already put
    // above the maximum.
    if (value_ < MAX_MULTIPLIER) value_ = std::min(value_ + difficulty_step(level), MAX_MULTIPLIER);
}

void ScoreMultiplier::reduce_for_rows(int rows) {
    // With a bonus of 0.5, two rows take 3.2 to max(1.5, 1.2) = 1.5.
    value_ = std::max(base(), value_ - rows * MULTIPLIER_ROW_DECREASE);
}

void ScoreMultiplier::set_mode_bonus(double bonus) {
    mode_bonus_ = bonus;
    value_ = std::max(value_, base());
}

std::string ScoreMultiplier::label_text() const {
    char text[48];
    std::snprintf(text, sizeof text, "Multiplier: x%.1f", value_);
    return text;
}

platform::Color ScoreMultiplier::label_color() const {
    if (value_ >= GOLD_FROM) return GOLD_COLOR;
    if (value_ >= ORANGE_FROM) return ORANGE_COLOR;
    return PLAIN_COLOR;
}

}  // namespace game
