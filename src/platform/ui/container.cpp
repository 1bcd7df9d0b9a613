/*
 * Supplies what containers share: the list of visible children and a way to fit one into a cell.
 * Each axis is worked out on its own by fit_axis(), and place() then stores the result.
 */
#include "platform/ui/container.h"

namespace platform {

Container::Container(std::string name) : Control(std::move(name)) { set_mouse_filter(MouseFilter::Pass); }

std::vector<Control*> Container::laid_out_children() const {
    std::vector<Control*> out;
    for (Element* child : children()) {
        auto* c = dynamic_cast<Control*>(child);
        if (c && c->visible()) out.push_back(c);
    }
    return out;
}

namespace {
void fit_axis(int flags, double cell_pos, double cell_size, double min, double& pos, double& size) {
    // Fill wins over the shrink flags. Without it, a child of 40 in a cell of 100 at 10 starts at
    // 40 when centred, at 70 at the end and at 10 otherwise.
    if (flags & SizeFlags::kFill) {
        pos = cell_pos;
        size = std::max(cell_size, min);
        return;
    }
    size = min;
    if (flags & SizeFlags::kShrinkCenter) {
        pos = cell_pos + (cell_size - min) / 2.0;
    } else if (flags & SizeFlags::kShrinkEnd) {
        pos = cell_pos + cell_size - min;
    } else {
        pos = cell_pos;
    }
}
}  // namespace

void Container::fit_child_in_rect(Control& child, const Rect2& cell) {
    const Vec2 min = child.minimum_size();
    Rect2 r;
    fit_axis(child.h_size_flags(), cell.position.x, cell.size.x, min.x, r.position.x, r.size.x);
    fit_axis(child.v_size_flags(), cell.position.y, cell.size.y, min.y, r.position.y, r.size.y);
    child.place(r);
}

}  // namespace platform
