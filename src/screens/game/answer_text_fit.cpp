/*
 * Chooses one font size for all answer buttons, from the length table or by trying sizes
 * downwards.
 */
#include "screens/game/answer_text_fit.h"

#include <algorithm>
#include <cmath>

namespace game {

int AnswerTextFit::table_size(std::size_t longest) {
    return platform::size_for_length(longest, TABLE, TABLE_BEYOND);
}

int AnswerTextFit::fit(std::span<platform::Button* const> buttons, std::size_t longest_answer, bool large_text,
                       double scale) {
    // Rounds to the nearest size and never below 1: 25 at scale 1.5 gives 38.
    const auto grown = [scale](int size) { return std::max(1, static_cast<int>(std::lround(size * scale))); };
    const int floor = grown(table_size(longest_answer));
    int size = large_text ? std::max(grown(LARGE_START), floor) : floor;
    const auto set_all = [&] {
        for (platform::Button* b : buttons) {
            if (b) b->set_font_size(size);
        }
    };
    const auto all_fit = [&] {
        return std::all_of(buttons.begin(), buttons.end(), [](const platform::Button* b) { return !b || b->text_fits(); });
    };
    set_all();
    while (size > floor && !all_fit()) {
        // The last step is cut to the floor: from 64 down to 26, then 25. At the floor the loop
        // ends even if a text still does not fit.
        size = std::max(floor, size - FONT_STEP);
        set_all();
    }
    return size;
}

}  // namespace game
