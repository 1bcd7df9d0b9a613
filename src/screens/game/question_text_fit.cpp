/*
 * Shrinks a label's font step by step, measuring the wrapped text after each change, until it fits
 * the room or the floor is reached.
 */
#include "screens/game/question_text_fit.h"

#include <algorithm>
#include <cmath>

namespace game {

void QuestionTextFit::attach(platform::Label* label) {
    label_ = label;
    largest_ = label ? std::max(label->text_style().size, FONT_FLOOR) : 0;
}

bool QuestionTextFit::fits(const platform::Label& label, platform::Vec2 room) {
    // Half a unit of slack for rounding in the line heights.
    return label.text_height_at(room.x) <= room.y + 0.5;
}

int QuestionTextFit::fit(platform::Vec2 room, double scale) {
    platform::Label* label = label_.get();
    if (!label) return 0;
    const auto grown = [scale](int size) { return std::max(1, static_cast<int>(std::lround(size * scale))); };
    const int floor = grown(FONT_FLOOR);
    // Starts from the largest size each time, so a short question after a long one grows back.
    int size = grown(largest_);
    label->set_font_size(size);
    while (size > floor && !fits(*label, room)) {
        // The last step is cut short at the floor: at scale 1, a label of 31 goes to 29, then 28.
        size = std::max(floor, size - FONT_STEP);
        label->set_font_size(size);
    }
    return size;
}

}  // namespace game
