#pragma once

#include <vector>

#include "platform/core/element.h"
#include "platform/ui/control.h"
#include "platform/ui/panel.h"

namespace game {

// Three bars of rising height in the quiz region; as many light up as the question's level.
class DifficultyBars final {
public:
    static constexpr platform::Color DIFFICULTY_BAR_COLOR{0.2f, 0.4f, 0.6f, 1.0f};
    static constexpr platform::Color DIFFICULTY_BAR_INACTIVE{0.15f, 0.2f, 0.3f, 0.3f};
    static constexpr platform::Color DIFFICULTY_BAR_OUTLINE{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr double BAR_WIDTH = 18.0;
    static constexpr double BAR_GAP = 7.0;
    static constexpr double BAR_HEIGHTS[3] = {28.0, 48.0, 68.0};
    static constexpr double RIGHT_MARGIN = 30.0;
    static constexpr double TOP = 670.0;
    static constexpr double DESIGN_WIDTH = 1080.0;

    // Builds the bars inside `container`, all dim; none without a container.
    void build(platform::Control* container);
    // Lights the first `level` bars (none for 0 or less, all for 3 or more).
    void show(int level);
    const std::vector<platform::ElementRef<platform::Panel>>& bars() const { return bars_; }

private:
    std::vector<platform::ElementRef<platform::Panel>> bars_;
};

}  // namespace game
