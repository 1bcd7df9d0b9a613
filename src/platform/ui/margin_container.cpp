/*
 * Gives every laid-out child the same inset rectangle and adds the margins to the children's
 * largest needs when reporting its own minimum size.
 */
#include "platform/ui/margin_container.h"

#include <algorithm>

namespace platform {

MarginContainer::MarginContainer(std::string name) : Container(std::move(name)) {}

void MarginContainer::set_margins(const std::array<double, 4>& margins) {
    margins_ = margins;
    queue_layout();
}

Vec2 MarginContainer::content_minimum_size() const {
    Vec2 inner;
    for (const Control* c : laid_out_children()) {
        const Vec2 m = c->minimum_size();
        // Children share one rectangle, so this takes maxima, not sums: 30x10 and 20x40 need
        // 30x40.
        inner = {std::max(inner.x, m.x), std::max(inner.y, m.y)};
    }
    return {inner.x + margins_[0] + margins_[2], inner.y + margins_[1] + margins_[3]};
}

void MarginContainer::arrange_children() {
    const Vec2 box = laid_out_size();
    // A box smaller than its margins gives the children size 0 rather than a negative one.
    const Rect2 inner{{margins_[0], margins_[1]},
                      {std::max(0.0, box.x - margins_[0] - margins_[2]),
                       std::max(0.0, box.y - margins_[1] - margins_[3])}};
    for (Control* c : laid_out_children()) fit_child_in_rect(*c, inner);
}

}  // namespace platform
