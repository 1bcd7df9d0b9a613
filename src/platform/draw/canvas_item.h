#pragma once

#include <string>

#include "platform/core/element.h"
#include "platform/draw/canvas.h"

namespace platform {

// An element that draws itself. The tree renderer calls draw() for every visible canvas item,
// parents before children, siblings by z-index and then child order.
class CanvasItem : public Element {
public:
    using Element::Element;

    // Draws this element alone (not its children) with its global transform and tint.
    virtual void draw(Canvas& canvas, const Transform2D& transform, Color tint) = 0;
    // When set, children are clipped to this rectangle (local units), e.g. scroll areas.
    virtual bool clips_children(Rect2& /*local_rect*/) const { return false; }
};

}  // namespace platform
