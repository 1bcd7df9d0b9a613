#pragma once

#include <string>

#include "platform/core/math.h"

namespace game {

// The score multiplier of one game: it grows with every correct answer by the question's level
// and shrinks with every cleared row, never below its base of 1.0 plus the mode bonus.
class ScoreMultiplier final {
public:
    static constexpr double MAX_MULTIPLIER = 5.0;
    static constexpr double MULTIPLIER_ROW_DECREASE = 1.0;
    // The label's colour by the multiplier: gold from GOLD_FROM, orange from ORANGE_FROM, else
    // plain white.
    static constexpr double GOLD_FROM = 4.0;
    static constexpr double ORANGE_FROM = 2.5;
    static constexpr platform::Color GOLD_COLOR = platform::Color::from_rgba8(255, 215, 0);
    static constexpr platform::Color ORANGE_COLOR = platform::Color::from_rgba8(255, 165, 0);
    static constexpr platform::Color PLAIN_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

    // Growth per correct answer for a difficulty level; 0.1 for a level outside 1 to 3.
    static double difficulty_step(int level);

    // Starts over at 1.0 + `mode_bonus`.
    void start(double mode_bonus);
    double value() const { return value_; }
    double mode_bonus() const { return mode_bonus_; }
    double base() const { return 1.0 + mode_bonus_; }

    // A correct answer of `level`: up by its step, up to MAX_MULTIPLIER.
    void increase(int level);
    // One clearing pass removed `rows`: down by a whole step per row, never below the base.
    void reduce_for_rows(int rows);
    // Back to the base.
    void reset() { value_ = base(); }
    // Replaces the mode bonus and lifts the multiplier to at least the new base.
    void set_mode_bonus(double bonus);

    // "Multiplier: x%.1f".
    std::string label_text() const;
    // Gold from 4.0, orange from 2.5, white below, judged on the stored value.
    platform::Color label_color() const;

private:
    double value_ = 1.0;
    double mode_bonus_ = 0.0;
};

}  // namespace game
