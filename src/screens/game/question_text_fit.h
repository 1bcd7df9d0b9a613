#pragma once

#include "platform/core/element.h"
#include "platform/core/math.h"
#include "platform/ui/label.h"

namespace game {

// Keeps a whole question in the room above the first answer: the label's font shrinks from the
// size its description gives, step by step, down to a floor, until the wrapped text fits.
class QuestionTextFit final {
public:
    static constexpr int FONT_STEP = 2;
    // Still easy to read for a child on a small screen.
    static constexpr int FONT_FLOOR = 28;

    // Remembers the label and its present font size, the largest the question is ever shown at.
    void attach(platform::Label* label);
    // Gives the label the largest size that lets its text fit `room` (at least the floor, even if
    // the text is still too tall there); returns that size, 0 without a label. A label grown by
    // `scale` (a landscape quiz) starts and stops at sizes grown as much.
    int fit(platform::Vec2 room, double scale = 1.0);
    // Whether `label`'s text at its present size fits `room`.
    static bool fits(const platform::Label& label, platform::Vec2 room);
    int largest_size() const { return largest_; }

private:
    platform::ElementRef<platform::Label> label_;
    int largest_ = 0;
};

}  // namespace game
