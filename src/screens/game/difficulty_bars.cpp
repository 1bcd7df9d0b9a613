/*
 * Builds three panels that share one bottom edge, and recolours them by level; show works on the
 * references build collected, so build comes first.
 */
#include "screens/game/difficulty_bars.h"

namespace game {

void DifficultyBars::build(platform::Control* container) {
    bars_.clear();
    if (!container) return;
    const double total = 3 * BAR_WIDTH + 2 * BAR_GAP;
    const double left = DESIGN_WIDTH - total - RIGHT_MARGIN;
    const double base_line = TOP + BAR_HEIGHTS[2];
    for (int i = 0; i < 3; ++i) {
        auto& bar = container->add_child<platform::Panel>("DifficultyBar" + std::to_string(i + 1));
        bar.set_z_index(1);
        bar.set_mouse_filter(platform::MouseFilter::Ignore);
        bar.set_style(platform::StyleBox{DIFFICULTY_BAR_INACTIVE, true, DIFFICULTY_BAR_OUTLINE, 3.0, 3.0});
        // The total is 3 * 18 + 2 * 7 = 68, so the bars start at x 982, 1007 and 1032 with tops at
        // 710, 690 and 670.
        bar.set_rect({{left + i * (BAR_WIDTH + BAR_GAP), base_line - BAR_HEIGHTS[i]}, {BAR_WIDTH, BAR_HEIGHTS[i]}});
        bars_.push_back(bar.ref<platform::Panel>());
    }
}

void DifficultyBars::show(int level) {
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        platform::Panel* bar = bars_[i].get();
        if (!bar) continue;
        platform::StyleBox style = bar->style();
        // The index is compared as a signed int, so a negative level lights nothing.
        style.fill = static_cast<int>(i) < level ? DIFFICULTY_BAR_COLOR : DIFFICULTY_BAR_INACTIVE;
        bar->set_style(style);
    }
}

}  // namespace game
