#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace platform {

// A control that places its child controls itself instead of by their anchors. Hidden
// children take no room. Lets the pointer pass by default.
class Container : public Control {
public:
    explicit Container(std::string name = {});

protected:
    // The visible child controls, in child order.
    std::vector<Control*> laid_out_children() const;
    // Puts `child` into `cell` as its size flags say: filling it, or at its minimum size at
    // the cell's start, centre or end.
    static void fit_child_in_rect(Control& child, const Rect2& cell);
    // Gives `child` exactly `rect`.
    static void place_child(Control& child, const Rect2& rect) { child.place(rect); }
};

}  // namespace platform
