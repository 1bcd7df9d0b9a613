/*
 * Finds the controls under the pointer and hands them input, while three element references
 * remember which control has the focus, the hover and the captured pointer. reach() brings the
 * layout up to date, lists controls in drawing order and cuts that list at the topmost modal;
 * presses, wheel steps and releases without a holder then go through offer(). A taken press
 * captures the pointer, so later moves and the release bypass the hit list. Keys and text start at
 * the focused control, or at the modal when no focus lies inside it.
 */
#include "platform/ui/input_router.h"

#include <algorithm>

#include "platform/core/main_loop.h"

namespace platform {

namespace {
Vec2 to_local(const Element& element, Vec2 global) {
    return element.global_transform().inverse().apply(global);
}

bool takes_focus_by_tab(const Control& c) {
    return c.focus_mode() == FocusMode::All && c.is_visible_in_tree() && c.accepts_focus();
}

// A null root stands for no open modal and lets every control through.
bool inside_subtree(const Control* root, const Control* c) {
    return !root || c == root || root->is_ancestor_of(*c);
}
}  // namespace

InputRouter::InputRouter(MainLoop& loop) : loop_(loop) {}

InputRouter* InputRouter::of(const MainLoop& loop) {
    return dynamic_cast<InputRouter*>(loop.backend<InputSink>());
}

void InputRouter::collect(Element& element, Vec2 position, bool reachable,
                          std::vector<Control*>& drawn, std::vector<bool>& reachable_flags) const {
    // A hidden element takes its whole subtree out of the hit tests and the modal search.
    if (!element.visible()) return;
    if (auto* c = dynamic_cast<Control*>(&element)) {
        drawn.push_back(c);
        // Controls cut off by a clip are listed too, since an open modal counts wherever the
        // pointer is.
        reachable_flags.push_back(reachable);
    }
    Rect2 clip;
    auto* item = dynamic_cast<CanvasItem*>(&element);
    if (reachable && item && element.child_count() > 0 && item->clips_children(clip)) {
        // This affects only descendants, as the element's own flag is already stored; once false,
        // it stays false further down.
        reachable = clip.contains(to_local(element, position));
    }
    // Children in drawing order, as the renderer draws them.
    std::vector<Element*> ordered = element.children();
    // Stability keeps the child order among equal z indexes: A, B, C with 0, 1, 0 come out as A,
    // C, B.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Element* l, const Element* r) { return l->z_index() < r->z_index(); });
    for (Element* child : ordered) collect(*child, position, reachable, drawn, reachable_flags);
}

InputRouter::Reach InputRouter::reach(Vec2 position) const {
    Element& root = loop_.root();
    // Layout first, so that hit tests see this frame's rectangles.
    std::vector<Element*> stack{&root};
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        if (auto* c = dynamic_cast<Control*>(e)) {
            c->update_layout();
            // One call lays out the whole control tree around c, so its descendants need no visit.
            continue;
        }
        for (Element* child : e->children()) stack.push_back(child);
    }
    std::vector<Control*> drawn;
    std::vector<bool> reachable;
    collect(root, position, true, drawn, reachable);

    Reach out;
    std::size_t first = 0;
    // Later entries are drawn on top, so the first modal met from the end is the topmost. With 6
    // controls and a modal at index 3, only 5, 4 and 3 can be hit.
    for (std::size_t i = drawn.size(); i-- > 0;) {
        if (drawn[i]->is_modal()) {
            out.modal = drawn[i];
            first = i;
            break;
        }
    }
    // Only the modal control and what is drawn above it are in reach.
    for (std::size_t i = drawn.size(); i-- > first;) {
        Control* c = drawn[i];
        if (!reachable[i] || c->mouse_filter() == MouseFilter::Ignore) continue;
        if (c->has_point(to_local(*c, position))) out.hits.push_back(c);
    }
    return out;
}

Control* InputRouter::control_at(Vec2 position) const {
    const Reach r = reach(position);
    return r.hits.empty() ? nullptr : r.hits.front();
}

Control* InputRouter::modal() const {
    // Any position will do: the modal search does not depend on it.
    return reach({}).modal;
}

void InputRouter::pointer(const PointerEvent& event) {
    switch (event.type) {
        case PointerEvent::Type::Down: {
            const Reach r = reach(event.position);
            update_hover(event, r);
            // Controls drawn above the modal can be hit too, so only a press that hits nothing
            // counts as outside.
            if (r.modal && r.hits.empty()) {
                r.modal->on_press_outside();
                return;
            }
            offer(event, r.hits, false);
            return;
        }
        case PointerEvent::Type::Move: {
            if (captured_) {
                drag_captured(event);
                return;
            }
            update_hover(event, reach(event.position));
            return;
        }
        case PointerEvent::Type::Up: {
            if (Control* holder = captured_.get()) {
                // Cleared before the handler runs, so that update_hover() below looks at what lies
                // under the pointer instead of the old holder.
                captured_ = nullptr;
                // A control hidden while it held the pointer lets go without acting on it.
                if (holder->is_visible_in_tree()) {
                    holder->on_pointer(event, to_local(*holder, event.position));
                } else {
                    holder->on_pointer_cancel();
                }
                update_hover(event, reach(event.position));
                return;
            }
            const Reach r = reach(event.position);
            offer(event, r.hits, false);
            update_hover(event, r);
            return;
        }
        case PointerEvent::Type::Wheel: {
            // With a modal open, a wheel step that hits nothing is dropped without
            // on_press_outside().
            offer(event, reach(event.position).hits, true);
            return;
        }
    }
}

void InputRouter::offer(const PointerEvent& event, const std::vector<Control*>& hits, bool wheel) {
    std::vector<ElementRef<Control>> refs(hits.begin(), hits.end());
    for (auto& ref : refs) {
        Control* c = ref.get();
        // A handler may free or hide what lies beneath.
        if (!c || !c->is_visible_in_tree()) continue;
        const bool taken = c->on_pointer(event, to_local(*c, event.position));
        const bool press = event.type == PointerEvent::Type::Down;
        if (taken && press) {
            captured_ = c;
            press_origin_ = event.position;
        }
        // A Stop control can get the focus even when it declines the press; a Pass control must
        // take the press first.
        if (press && (taken || c->mouse_filter() == MouseFilter::Stop) &&
            c->focus_mode() != FocusMode::None && c->accepts_focus()) {
            set_focus(c);
        }
        if (taken) return;
        // The wheel goes on to whatever can scroll, whichever control lies on top.
        if (!wheel && c->mouse_filter() == MouseFilter::Stop) return;
    }
}

void InputRouter::drag_captured(const PointerEvent& event) {
    Control* holder = captured_.get();
    if (!holder->is_visible_in_tree()) {
        holder->on_pointer_cancel();
        captured_ = nullptr;
        return;
    }
    // Ancestors are asked on every captured move, the nearest first. One that takes over also gets
    // this same move below, and press_origin_ still holds the place of the original press.
    for (Element* e = holder->parent(); e; e = e->parent()) {
        auto* ancestor = dynamic_cast<Control*>(e);
        if (!ancestor || !ancestor->wants_drag(event, press_origin_)) continue;
        holder->on_pointer_cancel();
        captured_ = ancestor;
        holder = ancestor;
        break;
    }
    holder->on_pointer(event, to_local(*holder, event.position));
    // During a drag no other control is hovered, and the holder only while the pointer is on it.
    set_hovered(holder->has_point(to_local(*holder, event.position)) ? holder : nullptr);
}

void InputRouter::update_hover(const PointerEvent& event, const Reach& r) {
    if (event.is_touch && event.type == PointerEvent::Type::Up) {
        // A lifted finger hovers nothing.
        set_hovered(nullptr);
        return;
    }
    if (Control* holder = captured_.get()) {
        set_hovered(holder->has_point(to_local(*holder, event.position)) ? holder : nullptr);
        return;
    }
    set_hovered(r.hits.empty() ? nullptr : r.hits.front());
}

void InputRouter::set_hovered(Control* control) {
    Control* old = hovered_.get();
    if (old == control) return;
    hovered_ = control;
    if (old) old->on_hover_changed(false);
    if (control) control->on_hover_changed(true);
}

void InputRouter::set_focus(Control* control) {
    // Null passes this test, which is how the focus is dropped; a refused control leaves the
    // current focus as it is.
    if (control && (control->focus_mode() == FocusMode::None || !control->accepts_focus())) return;
    Control* old = focused_.get();
    if (old == control) return;
    focused_ = control;
    if (old) old->on_focus_changed(false);
    if (control) control->on_focus_changed(true);
}

void InputRouter::focus_next(bool backwards) {
    Control* within = modal();
    std::vector<Control*> order;
    // Starting at the modal keeps Tab inside it.
    std::vector<Element*> stack{within ? static_cast<Element*>(within) : &loop_.root()};
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        if (auto* c = dynamic_cast<Control*>(e); c && takes_focus_by_tab(*c)) order.push_back(c);
        // Pushing the last child first makes the first child pop first, so the order is parent,
        // then children from first to last.
        for (std::size_t i = e->child_count(); i-- > 0;) stack.push_back(&e->child(i));
    }
    if (order.empty()) return;
    const auto at = std::find(order.begin(), order.end(), focused());
    std::size_t index = 0;
    if (at != order.end()) {
        const std::size_t current = static_cast<std::size_t>(at - order.begin());
        // Wraps at both ends: with 3 controls, back from index 0 gives (0 + 3 - 1) % 3 = 2, and on
        // from 2 gives 0.
        index = backwards ? (current + order.size() - 1) % order.size() : (current + 1) % order.size();
    } else if (backwards) {
        index = order.size() - 1;
    }
    set_focus(order[index]);
}

void InputRouter::key(const KeyEvent& event) {
    if (event.key == Key::Tab) {
        if (event.pressed) focus_next(event.shift);
        // Tab is used up here on press and release alike, so no control sees it.
        return;
    }
    Control* within = modal();
    Control* target = focused();
    // A focused control that is hidden or behind a modal keeps the focus; only this key passes it
    // by.
    if (target && (!target->is_visible_in_tree() || !inside_subtree(within, target))) target = nullptr;
    // Keys not meant for a focused control inside an open modal go to the modal itself
    // (Escape closes a drop-down's list).
    if (!target) target = within;
    if (target) {
        if (target->on_key(event)) return;
        // Up the tree from the focused control to the open modal (or the top): the nearest
        // screen or window with a shortcut for the key takes it.
        for (Element* e = target; e != nullptr; e = e->parent()) {
            auto* control = dynamic_cast<Control*>(e);
            if (control && control->on_unhandled_key(event)) return;
            if (control == within) return;
        }
        return;
    }
    // Nothing has the focus and nothing is modal: the screens, the topmost first.
    Element& root = loop_.root();
    for (std::size_t i = root.child_count(); i-- > 0;) {
        auto* control = dynamic_cast<Control*>(&root.child(i));
        if (control && control->is_visible_in_tree() && control->on_unhandled_key(event)) return;
    }
}

void InputRouter::text(std::string_view typed) {
    Control* within = modal();
    Control* target = focused();
    if (target && (!target->is_visible_in_tree() || !inside_subtree(within, target))) target = nullptr;
    if (!target) target = within;
    // With neither a usable focus nor a modal, the loop does not run and the text is dropped.
    // Elements that are not controls are stepped over.
    for (Element* e = target; e; e = e->parent()) {
        auto* c = dynamic_cast<Control*>(e);
        if (c && c->on_text(typed)) return;
        // The modal is the last one asked, so its own parents get no typed text.
        if (e == within) return;
    }
}

}  // namespace platform
