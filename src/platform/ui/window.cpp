#include "platform/ui/window.h"

#include <algorithm>

#include "platform/core/main_loop.h"
#include "platform/draw/viewport.h"

namespace platform {

Window::Window(std::string name) : Control(std::move(name)) {
    set_z_index(kOnTopZ);
    style_.fill = {0.10f, 0.12f, 0.16f, 0.96f};
    style_.corner_radius = 12.0;
}

void Window::set_always_on_top(bool on) {
    always_on_top_ = on;
    set_z_index(on ? kOnTopZ : 0);
}

bool Window::is_modal() const { return exclusive_ && is_visible_in_tree(); }

bool Window::on_unhandled_key(const KeyEvent& event) {
    const std::function<void()>* action = event.key == Key::Escape  ? &escape_action_
                                          : event.key == Key::Enter ? &enter_action_
                                                                    : nullptr;
    if (!action || !*action || !is_visible_in_tree()) return false;
    // A held key acts once; its release is taken too, so nothing beneath sees half a key.
    if (event.pressed && !event.repeat) {
        const std::function<void()> run = *action;  // the action may replace or free this window
        run();
    }
    return true;
}

Vec2 Window::content_minimum_size() const {
    // The window must be large enough that every child, stretched by its anchors, still gets
    // its minimum: width × (right anchor − left anchor) + offsets ≥ the child's minimum.
    Vec2 need;
    for (Element* e : children()) {
        const auto* c = dynamic_cast<const Control*>(e);
        if (!c || !c->visible()) continue;
        const Vec2 m = c->minimum_size();
        const double span_x = c->anchor(Side::Right) - c->anchor(Side::Left);
        const double span_y = c->anchor(Side::Bottom) - c->anchor(Side::Top);
        const double pad_x = c->offset(Side::Left) - c->offset(Side::Right);
        const double pad_y = c->offset(Side::Top) - c->offset(Side::Bottom);
        if (span_x > 0.0) need.x = std::max(need.x, (m.x + pad_x) / span_x);
        if (span_y > 0.0) need.y = std::max(need.y, (m.y + pad_y) / span_y);
    }
    return need;
}

void Window::popup_centered(Vec2 size) {
    // The size asked for stays the window's size; content that needs more makes it grow only
    // while it does (a wrapped text is tall before it first gets its width).
    if (size.x > 0.0 && size.y > 0.0) {
        requested_size_ = size;
    } else if (!centred_) {
        requested_size_ = {offset(Side::Right) - offset(Side::Left), offset(Side::Bottom) - offset(Side::Top)};
    }
    centred_ = true;
    show();
    centre();
    queue_layout();
}

void Window::centre() {
    const Viewport* viewport = loop() ? loop()->backend<Viewport>() : nullptr;
    const Vec2 visible = viewport ? viewport->visible_size() : Viewport::kDesignSize;
    const Vec2 s = laid_out_size();
    const Vec2 target = (visible - s) / 2.0;
    const Vec2 local = parent() ? parent()->global_transform().inverse().apply(target) : target;
    // The offsets keep the asked-for size, not the grown one, so growth never sticks.
    const std::array<double, 4> offsets{local.x, local.y, local.x + requested_size_.x, local.y + requested_size_.y};
    bool same = true;
    for (int i = 0; i < 4; ++i) same = same && offset(static_cast<Side>(i)) == offsets[static_cast<std::size_t>(i)];
    if (same) return;
    // The next layout pass places the window from them.
    set_anchors({0.0, 0.0, 0.0, 0.0});
    set_offsets(offsets);
}

void Window::arrange_children() {
    if (centred_) centre();
    Control::arrange_children();
}

void Window::draw_control(Canvas& canvas, const Transform2D& transform, Color tint) {
    canvas.draw_style_box(style_, {{}, laid_out_size()}, transform, tint);
}

}  // namespace platform
