#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/core/size_ladder.h"
#include "platform/ui/button.h"

namespace game {

// The answer buttons' font size. By default it follows a table of the longest answer's length;
// with large text on, the size steps down from a large one until every answer fits its button,
// never below the table's size, so the three answers still look alike.
class AnswerTextFit final {
public:
    // The sizes by the longest of the three answers, in characters.
    static constexpr std::array<platform::SizeStep, 5> TABLE{{{3, 64}, {8, 36}, {15, 25}, {25, 23}, {45, 21}}};
    static constexpr int TABLE_BEYOND = 18;
    static constexpr int FONT_STEP = 2;
    // The largest size tried with large text on, as large as the table's largest.
    static constexpr int LARGE_START = 64;

    // The table's size for answers whose longest has `longest_answer` characters.
    static int table_size(std::size_t longest_answer);
    // Gives all `buttons` one size, for answers whose longest has `longest_answer` characters,
    // and returns it: with large text the largest at which every button's text fits. Buttons
    // grown by `scale` (a landscape quiz) get sizes grown as much.
    static int fit(std::span<platform::Button* const> buttons, std::size_t longest_answer, bool large_text,
                   double scale = 1.0);
};

}  // namespace game
