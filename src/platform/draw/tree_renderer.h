#pragma once

#include "platform/core/element.h"
#include "platform/draw/canvas.h"

namespace platform {

// Draws an element tree on a canvas: hidden and fully transparent elements are skipped with
// everything below them; canvas items draw parents before children with their global transform
// and effective tint; siblings draw by z-index, then child order; children of an item that
// clips are limited to its rectangle.
class TreeRenderer final {
public:
    // Draws `root` and everything below it.
    void render(Element& root, Canvas& canvas);

private:
    void render_element(Element& element, const Transform2D& parent_transform, Color parent_tint,
                        Canvas& canvas);
    void render_children(Element& element, const Transform2D& transform, Color tint, Canvas& canvas);
};

}  // namespace platform
