/*
 * Keeps a tree of controls laid out on demand. A change that affects layout calls queue_layout(),
 * which marks this control and the controls above it dirty and asks the topmost one for a deferred
 * pass; size(), position(), global_rect() and draw() run update_layout() first. A pass goes from
 * the top down: arrange_children() gives the children their rectangles, here by anchors, and their
 * own subtrees follow. Position, size, anchors and offsets describe one rectangle, so code that
 * moves a control must keep offsets_ and known_position_ in step. Focus requests go to the input
 * router found through the main loop.
 */
#include "platform/ui/control.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/main_loop.h"
#include "platform/draw/viewport.h"
#include "platform/ui/input_router.h"

namespace platform {

namespace {
// Layout settles within a few passes: a wrapped label's height follows the width it was given,
// which may change its container's layout once more. A bound keeps a bad cycle from hanging.
constexpr int kMaxLayoutPasses = 4;

// Climbs past plain elements, since a control may sit above them, and returns the highest control;
// its flags govern the layout of the whole tree.
Control* topmost_control(const Element& element) {
    Control* top = nullptr;
    for (const Element* e = &element; e; e = e->parent()) {
        if (auto* c = dynamic_cast<const Control*>(e)) top = const_cast<Control*>(c);
    }
    return top;
}

Vec2 visible_size(const MainLoop* loop) {
    if (loop) {
        if (const auto* viewport = loop->backend<Viewport>()) return viewport->visible_size();
    }
    return Viewport::kDesignSize;
}
}  // namespace

Control::Control(std::string name) : CanvasItem(std::move(name)) {}

Control::~Control() { viewport_connection_.disconnect(); }

Vec2 Control::size() const {
    update_layout();
    return size_;
}

Vec2 Control::position() const {
    update_layout();
    return Element::position();
}

void Control::set_size(Vec2 size) {
    const Vec2 min = minimum_size();
    size = {std::max(size.x, min.x), std::max(size.y, min.y)};
    const Vec2 ps = parent_size();
    const Vec2 p = position();
    // Only the right and bottom offsets change, so the top left corner stays. With the right
    // anchor at 1 in a parent 200 wide, a control at 20 with a width of 100 gets the offset -80.
    offsets_[2] = p.x + size.x - anchors_[2] * ps.x;
    offsets_[3] = p.y + size.y - anchors_[3] * ps.y;
    set_size_internal(size);
}

void Control::set_position(Vec2 p) {
    Element::set_position(p);
    // Recorded so that apply_anchors() does not take this for a move made elsewhere.
    known_position_ = p;
    const Vec2 ps = parent_size();
    offsets_[0] = p.x - anchors_[0] * ps.x;
    offsets_[1] = p.y - anchors_[1] * ps.y;
    offsets_[2] = p.x + size_.x - anchors_[2] * ps.x;
    offsets_[3] = p.y + size_.y - anchors_[3] * ps.y;
}

Rect2 Control::global_rect() const {
    update_layout();
    const Transform2D t = global_transform();
    const Vec2 scale = t.scale();
    return {t.origin(), {size_.x * scale.x, size_.y * scale.y}};
}

void Control::set_rect(const Rect2& rect) {
    set_position(rect.position);
    set_size(rect.size);
}

Vec2 Control::pivot_offset() const { return pivot_centered_ ? size_ / 2.0 : pivot_; }

void Control::set_pivot_offset(Vec2 pivot) {
    pivot_ = pivot;
    pivot_centered_ = false;
}

Transform2D Control::local_transform() const {
    const Vec2 p = pivot_offset();
    // Turns and scales about the pivot, which itself stays put: at scale 2 with the pivot at (10,
    // 10) and position zero, (10, 10) stays and (0, 0) goes to (-10, -10).
    const Transform2D turned = Transform2D::from_parts(Element::position() + p, rotation(), scale());
    return turned * Transform2D{1.0, 0.0, 0.0, 1.0, -p.x, -p.y};
}

void Control::set_anchor(Side side, double value) {
    anchors_[static_cast<int>(side)] = value;
    queue_layout();
}

void Control::set_offset(Side side, double value) {
    offsets_[static_cast<int>(side)] = value;
    queue_layout();
}

void Control::set_anchors(const std::array<double, 4>& anchors) {
    anchors_ = anchors;
    queue_layout();
}

void Control::set_offsets(const std::array<double, 4>& offsets) {
    offsets_ = offsets;
    queue_layout();
}

std::optional<std::array<double, 4>> Control::anchor_preset(std::string_view name) {
    // Values run left, top, right, bottom as fractions of the parent's size; offsets are not part
    // of a preset.
    static const std::unordered_map<std::string_view, std::array<double, 4>> presets = {
        {"top_left", {0, 0, 0, 0}},        {"top_right", {1, 0, 1, 0}},
        {"bottom_left", {0, 1, 0, 1}},     {"bottom_right", {1, 1, 1, 1}},
        {"center_left", {0, 0.5, 0, 0.5}}, {"center_right", {1, 0.5, 1, 0.5}},
        {"center_top", {0.5, 0, 0.5, 0}},  {"center_bottom", {0.5, 1, 0.5, 1}},
        {"center", {0.5, 0.5, 0.5, 0.5}},  {"left_wide", {0, 0, 0, 1}},
        {"top_wide", {0, 0, 1, 0}},        {"right_wide", {1, 0, 1, 1}},
        {"bottom_wide", {0, 1, 1, 1}},     {"vcenter_wide", {0, 0.5, 1, 0.5}},
        {"hcenter_wide", {0.5, 0, 0.5, 1}}, {"full_rect", {0, 0, 1, 1}},
    };
    const auto it = presets.find(name);
    if (it == presets.end()) return std::nullopt;
    return it->second;
}

void Control::set_custom_minimum_size(Vec2 size) {
    if (size == custom_minimum_size_) return;
    custom_minimum_size_ = size;
    queue_layout();
}

Vec2 Control::minimum_size() const {
    const Vec2 content = content_minimum_size();
    return {std::max(content.x, custom_minimum_size_.x), std::max(content.y, custom_minimum_size_.y)};
}

void Control::set_h_size_flags(int flags) {
    h_size_flags_ = flags;
    queue_layout();
}

void Control::set_v_size_flags(int flags) {
    v_size_flags_ = flags;
    queue_layout();
}

void Control::set_stretch_ratio(double ratio) {
    // A negative share would hand a child negative room.
    stretch_ratio_ = std::max(0.0, ratio);
    queue_layout();
}

void Control::set_focus_mode(FocusMode mode) {
    focus_mode_ = mode;
    if (mode == FocusMode::None) release_focus();
}

void Control::grab_focus() {
    if (InputRouter* r = router()) r->set_focus(this);
}

void Control::release_focus() {
    if (InputRouter* r = router(); r && r->focused() == this) r->drop_focus();
}

bool Control::has_focus() const {
    const InputRouter* r = router();
    return r && r->focused() == this;
}

bool Control::has_point(Vec2 local) const { return Rect2{{}, size()}.contains(local); }

void Control::set_visible(bool visible) {
    if (visible == this->visible()) return;
    Element::set_visible(visible);
    // The parent's layout changes with it; this control's own rectangle needs a refresh when
    // it shows again.
    queue_layout();
    if (!visible) release_focus();
}

void Control::queue_layout() {
    Control* top = nullptr;
    for (Element* e = this; e; e = e->parent()) {
        auto* c = dynamic_cast<Control*>(e);
        if (!c) continue;
        // Every control above is marked too, even across plain elements, because a new minimum
        // size can move things further up.
        c->layout_dirty_ = true;
        top = c;
    }
    // Layout also runs before drawing; a deferred call brings it up to date at the end of the
    // frame so that the drawn transforms are already the new ones.
    if (top && top->loop() && !top->laying_out_ && !top->layout_requested_) {
        top->layout_requested_ = true;
        // The control may be gone when the call runs, so it is reached through a reference that is
        // checked first.
        ElementRef<Control> ref = top->ref<Control>();
        top->loop()->call_deferred([ref] {
            if (Control* c = ref.get()) {
                c->layout_requested_ = false;
                c->update_layout();
            }
        });
    }
}

void Control::update_layout() const {
    Control* top = topmost_control(*this);
    // Returning while a pass is running lets size() and position() be called from inside layout
    // without starting it again.
    if (!top || !top->layout_dirty_ || top->laying_out_) return;
    top->laying_out_ = true;
    // A changed size marks the chain up to the top dirty again and so brings another pass; a pass
    // that changes nothing ends the loop. After the last pass the flag is cleared even if sizes
    // still move.
    for (int pass = 0; pass < kMaxLayoutPasses && top->layout_dirty_; ++pass) {
        if (!dynamic_cast<Control*>(top->parent())) apply_anchors(*top, visible_size(top->loop()));
        top->layout_subtree();
    }
    top->layout_dirty_ = false;
    top->laying_out_ = false;
}

void Control::layout_subtree() {
    // Cleared before the work, so that a size changed during it can set the flag again for the
    // next pass.
    layout_dirty_ = false;
    arrange_children();
    lay_out_descendants(*this, true);
}

void Control::lay_out_descendants(Element& element, bool parent_is_control) {
    for (Element* child : element.children()) {
        if (auto* c = dynamic_cast<Control*>(child)) {
            // A control below a plain element has no parent rectangle; it takes the window's.
            if (!parent_is_control) apply_anchors(*c, visible_size(loop()));
            c->layout_subtree();
        } else {
            lay_out_descendants(*child, false);
        }
    }
}

void Control::arrange_children() {
    for (Element* child : children()) {
        if (auto* c = dynamic_cast<Control*>(child)) apply_anchors(*c, size_);
    }
}

void Control::apply_anchors(Control& child, Vec2 parent_size) {
    const auto& a = child.anchors_;
    auto& o = child.offsets_;
    const Vec2 actual = child.Element::position();
    if (actual != child.known_position_ || child.keep_rect_) {
        // Moved without set_position (reparenting that keeps the place on screen): the offsets
        // follow the new place inside the new parent.
        child.keep_rect_ = false;
        o[0] = actual.x - a[0] * parent_size.x;
        o[1] = actual.y - a[1] * parent_size.y;
        o[2] = actual.x + child.size_.x - a[2] * parent_size.x;
        o[3] = actual.y + child.size_.y - a[3] * parent_size.y;
    }
    // Each edge is the parent's size times the anchor, plus the offset. In a parent 200 wide,
    // anchors of 0.5 with offsets -40 and 40 give 60 to 140; with a minimum width of 100 the right
    // edge moves to 160.
    const double left = a[0] * parent_size.x + o[0];
    const double top = a[1] * parent_size.y + o[1];
    const double right = a[2] * parent_size.x + o[2];
    const double bottom = a[3] * parent_size.y + o[3];
    const Vec2 min = child.minimum_size();
    // A control smaller than its minimum grows towards the right and the bottom.
    const Vec2 size{std::max(right - left, min.x), std::max(bottom - top, min.y)};
    child.Element::set_position({left, top});
    child.known_position_ = {left, top};
    child.set_size_internal(size);
}

void Control::place(const Rect2& rect) {
    keep_rect_ = false;
    Element::set_position(rect.position);
    known_position_ = rect.position;
    const Vec2 ps = parent_size();
    // The offsets are rewritten so that the anchors would yield this same rectangle. The size is
    // taken as given, without a check against the minimum.
    offsets_[0] = rect.position.x - anchors_[0] * ps.x;
    offsets_[1] = rect.position.y - anchors_[1] * ps.y;
    offsets_[2] = rect.position.x + rect.size.x - anchors_[2] * ps.x;
    offsets_[3] = rect.position.y + rect.size.y - anchors_[3] * ps.y;
    set_size_internal(rect.size);
}

void Control::set_size_internal(Vec2 size) {
    // Stopping on an equal size is what lets repeated passes come to rest.
    if (size == size_) return;
    size_ = size;
    // Children follow the new rectangle in the next pass.
    layout_dirty_ = true;
    queue_layout();
    on_resized();
}

Vec2 Control::parent_size() const {
    if (const auto* p = dynamic_cast<const Control*>(parent())) return p->size_;
    return visible_size(loop());
}

InputRouter* Control::router() const {
    if (!loop()) return nullptr;
    // Null when the input sink is not an InputRouter, as it is outside the tree; focus requests
    // then have no effect.
    return dynamic_cast<InputRouter*>(loop()->backend<InputSink>());
}

void Control::draw(Canvas& canvas, const Transform2D& transform, Color tint) {
    update_layout();
    draw_control(canvas, transform, tint);
}

void Control::on_enter_tree() {
    queue_layout();
    // A control right below another follows its parent's size; the others depend on the window and
    // listen for its changes.
    if (dynamic_cast<Control*>(parent())) return;
    if (auto* viewport = loop()->backend<Viewport>()) {
        viewport_connection_ = viewport->size_changed.connect([this] { queue_layout(); });
    }
}

void Control::on_reparented(bool kept_place) {
    // Tells apply_anchors() to rework the offsets from the present place, even when the position
    // itself is unchanged.
    keep_rect_ = kept_place;
    queue_layout();
}

void Control::on_exit_tree() {
    viewport_connection_.disconnect();
    // The parent's container layout loses this child.
    if (auto* p = dynamic_cast<Control*>(parent())) p->queue_layout();
}

}  // namespace platform
