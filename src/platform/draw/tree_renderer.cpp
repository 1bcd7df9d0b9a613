/*
 * Walks the element tree depth first, passing the combined transform and tint down as arguments,
 * so the renderer itself keeps no state between calls. render_element draws one element and hands
 * its children to render_children, which settles their order and calls render_element for each.
 */
#include "platform/draw/tree_renderer.h"

#include <algorithm>
#include <vector>

#include "platform/draw/canvas_item.h"

namespace platform {

namespace {
// The design-area box around a local rectangle; clipping is axis-aligned on screen.
Rect2 bounding_box(const Rect2& local, const Transform2D& transform) {
    // Under rotation each corner can become an extreme, so all four are mapped: a 2 × 2 square
    // turned by 45 degrees needs a box about 2.83 wide.
    const Vec2 corners[4] = {
        transform.apply(local.position),
        transform.apply({local.position.x + local.size.x, local.position.y}),
        transform.apply({local.position.x, local.position.y + local.size.y}),
        transform.apply(local.end()),
    };
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low, high - low};
}
}  // namespace

void TreeRenderer::render(Element& root, Canvas& canvas) {
    render_element(root, Transform2D{}, Color{}, canvas);
}

void TreeRenderer::render_element(Element& element, const Transform2D& parent_transform,
                                  Color parent_tint, Canvas& canvas) {
    if (!element.visible()) return;
    const Color tint = parent_tint * element.tint();
    // Nothing below a transparent element can show, since opacity is inherited.
    if (tint.a <= 0.0f) return;
    const Transform2D transform = parent_transform * element.local_transform();

    // An element that is no canvas item draws nothing itself but still passes its transform and
    // tint on.
    auto* item = dynamic_cast<CanvasItem*>(&element);
    if (item) item->draw(canvas, transform, tint);

    Rect2 clip;
    const bool clips = item && element.child_count() > 0 && item->clips_children(clip);
    // Pushed after the item's own drawing, so only its children are limited; without the matching
    // pop the clip would also cut later siblings.
    if (clips) canvas.push_clip(bounding_box(clip, transform));
    render_children(element, transform, tint, canvas);
    if (clips) canvas.pop_clip();
}

void TreeRenderer::render_children(Element& element, const Transform2D& transform, Color tint,
                                   Canvas& canvas) {
    const std::size_t count = element.child_count();
    bool layered = false;
    for (std::size_t i = 0; i < count && !layered; ++i) layered = element.child(i).z_index() != 0;
    if (!layered) {
        // The common case needs no sorted copy of the children.
        for (std::size_t i = 0; i < element.child_count(); ++i) {
            render_element(element.child(i), transform, tint, canvas);
        }
        return;
    }
    std::vector<Element*> ordered = element.children();
    // Stability keeps child order among equal z-indices: children with z 1, 0, 1 draw as second,
    // first, third.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Element* l, const Element* r) { return l->z_index() < r->z_index(); });
    for (Element* child : ordered) render_element(*child, transform, tint, canvas);
}

}  // namespace platform
