/*
 * Shifts its children by a clamped scroll offset and clips them to its own rectangle. Wheel and
 * touch input both end in set_scroll(), which stores the offset and queues a layout;
 * arrange_children() then places the children at the negated offset. A touch drag can begin on the
 * bare area through on_pointer() or be taken over through wants_drag(), and both ways share the
 * same drag state, which lasts until the Up event.
 */
#include "platform/ui/scroll_container.h"

#include <algorithm>
#include <cmath>

namespace platform {

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
    // A scroll area takes the pointer: presses on it must not reach what lies beneath.
    set_mouse_filter(MouseFilter::Stop);
}

void ScrollContainer::set_horizontal_enabled(bool on) {
    horizontal_ = on;
    queue_layout();
}

void ScrollContainer::set_vertical_enabled(bool on) {
    vertical_ = on;
    queue_layout();
}

Vec2 ScrollContainer::content_size() const {
    const Vec2 box = laid_out_size();
    Vec2 content;
    for (const Control* c : laid_out_children()) {
        const Vec2 m = c->minimum_size();
        // On a scrolling axis content is never smaller than the box; on the other axis it equals
        // the box, so nothing can scroll there. This must match the sizes given in
        // arrange_children().
        content = {std::max(content.x, horizontal_ ? std::max(m.x, box.x) : box.x),
                   std::max(content.y, vertical_ ? std::max(m.y, box.y) : box.y)};
    }
    return content;
}

Vec2 ScrollContainer::max_scroll() const {
    // arrange_children() gets here through clamped(), so update_layout() is also called in the
    // middle of arranging.
    update_layout();
    const Vec2 box = laid_out_size();
    const Vec2 content = content_size();
    return {std::max(0.0, content.x - box.x), std::max(0.0, content.y - box.y)};
}

Vec2 ScrollContainer::clamped(Vec2 offset) const {
    const Vec2 top = max_scroll();
    return {std::clamp(offset.x, 0.0, top.x), std::clamp(offset.y, 0.0, top.y)};
}

// scroll_ is not rewritten when the content shrinks, so it is clamped at each read.
Vec2 ScrollContainer::scroll() const { return clamped(scroll_); }

void ScrollContainer::set_scroll(Vec2 offset) {
    const Vec2 next = clamped(offset);
    // The clamped offset is compared, so pushing on against an end already reached queues no
    // layout.
    if (next == scroll_) return;
    scroll_ = next;
    queue_layout();
}

bool ScrollContainer::can_scroll() const {
    const Vec2 top = max_scroll();
    return top.x > 0.0 || top.y > 0.0;
}

Vec2 ScrollContainer::content_minimum_size() const {
    Vec2 need;
    for (const Control* c : laid_out_children()) {
        const Vec2 m = c->minimum_size();
        need = {std::max(need.x, m.x), std::max(need.y, m.y)};
    }
    // Along a scrolling axis the area can be as small as wanted.
    if (horizontal_) need.x = 0.0;
    if (vertical_) need.y = 0.0;
    return need;
}

void ScrollContainer::arrange_children() {
    const Vec2 box = laid_out_size();
    const Vec2 offset = clamped(scroll_);
    for (Control* c : laid_out_children()) {
        const Vec2 m = c->minimum_size();
        const Vec2 size{horizontal_ ? std::max(m.x, box.x) : box.x, vertical_ ? std::max(m.y, box.y) : box.y};
        // An offset of 80 down puts the children at y -80, which brings lower content into view.
        place_child(*c, {{-offset.x, -offset.y}, size});
    }
}

bool ScrollContainer::clips_children(Rect2& local_rect) const {
    local_rect = {{}, laid_out_size()};
    return true;
}

bool ScrollContainer::on_pointer(const PointerEvent& event, Vec2 /*local*/) {
    switch (event.type) {
        case PointerEvent::Type::Wheel: {
            // With nothing to scroll, the wheel event is reported as unhandled.
            if (!can_scroll()) return false;
            const Vec2 s = scroll();
            // A wheel turned away from the user shows what lies further up.
            if (vertical_) {
                // A wheel.y of -1 raises the offset by 80 and shows what lies further down.
                set_scroll({s.x, s.y - event.wheel.y * kWheelStep});
            } else {
                // With vertical scrolling off, the ordinary wheel moves the content sideways.
                set_scroll({s.x - event.wheel.y * kWheelStep, s.y});
            }
            // scroll() is read afresh here because s predates the change made just above.
            if (horizontal_ && event.wheel.x != 0.0) set_scroll({scroll().x + event.wheel.x * kWheelStep, scroll().y});
            return true;
        }
        case PointerEvent::Type::Down:
            // A finger on the bare scroll area may start a drag; a mouse press does nothing.
            if (!event.is_touch) return false;
            touch_down_ = true;
            dragging_ = false;
            drag_origin_ = event.position;
            drag_start_scroll_ = scroll();
            return true;
        case PointerEvent::Type::Move: {
            // wants_drag() sets dragging_ itself once the finger has moved far enough, so its
            // result is not needed.
            if (touch_down_ && !dragging_) wants_drag(event, drag_origin_);
            // A finger still below the threshold keeps the event handled; a move with no touch
            // begun here does not.
            if (!dragging_) return touch_down_;
            const Vec2 moved = event.position - drag_origin_;
            const Vec2 scale = global_transform().scale();
            // The offset is worked out from the start of the drag, not from event to event, so
            // clamping at an end adds up no error. Dividing by the global scale turns pointer
            // distance into local units: 60 up at scale 2 adds 30.
            set_scroll({horizontal_ ? drag_start_scroll_.x - moved.x / scale.x : scroll().x,
                        vertical_ ? drag_start_scroll_.y - moved.y / scale.y : scroll().y});
            return true;
        }
        case PointerEvent::Type::Up: {
            // Read before the flags are reset, so only a release that ends a touch here counts as
            // handled.
            const bool was = touch_down_ || dragging_;
            touch_down_ = false;
            dragging_ = false;
            return was;
        }
    }
    return false;
}

bool ScrollContainer::wants_drag(const PointerEvent& event, Vec2 press_origin) {
    if (!event.is_touch || event.type != PointerEvent::Type::Move || !can_scroll()) return false;
    const Vec2 moved = event.position - press_origin;
    if (std::hypot(moved.x, moved.y) < kDragThreshold) return false;
    // A drag taken over from a child may have had no Down event here, so the full drag state is
    // set, touch_down_ included. The origin is the press point, so the distance moved before the
    // threshold counts as scrolling too.
    dragging_ = true;
    touch_down_ = true;
    drag_origin_ = press_origin;
    drag_start_scroll_ = scroll();
    return true;
}

}  // namespace platform
