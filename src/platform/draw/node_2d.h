#pragma once

#include <string>

#include "platform/draw/canvas_item.h"

namespace platform {

// A plain 2D element: position, scale and rotation for what it holds, and no drawing of its own.
class Node2D : public CanvasItem {
public:
    using CanvasItem::CanvasItem;

    void draw(Canvas& /*canvas*/, const Transform2D& /*transform*/, Color /*tint*/) override {}
};

}  // namespace platform
