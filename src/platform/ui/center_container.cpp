/*
 * Centres each visible child at its own minimum size and asks for the greatest width and height
 * among them, so several children lie over one another.
 */
#include "platform/ui/center_container.h"

#include <algorithm>

namespace platform {

CenterContainer::CenterContainer(std::string name) : Container(std::move(name)) {}

Vec2 CenterContainer::content_minimum_size() const {
    Vec2 need;
    for (const Control* c : laid_out_children()) {
        const Vec2 m = c->minimum_size();
        need = {std::max(need.x, m.x), std::max(need.y, m.y)};
    }
    return need;
}

void CenterContainer::arrange_children() {
    const Vec2 box = laid_out_size();
    for (Control* c : laid_out_children()) {
        const Vec2 m = c->minimum_size();
        // A child 40 wide in a box of 100 starts at 30; one wider than the box starts below zero
        // and sticks out equally on both sides.
        place_child(*c, {(box - m) / 2.0, m});
    }
}

}  // namespace platform
