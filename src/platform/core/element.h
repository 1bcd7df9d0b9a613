#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/signal.h"

namespace platform {

class MainLoop;
class Element;

// A non-owning reference to an element that turns empty when the element is destroyed.
template <class T = Element>
class ElementRef {
public:
    ElementRef() = default;
    ElementRef(T* element);  // NOLINT: implicit on purpose, like a pointer
    T* get() const { return cell_.expired() ? nullptr : target_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    std::weak_ptr<Element*> cell_;
    T* target_ = nullptr;
};

// A node of the element tree: named, owned by its parent, with a 2D transform, visibility,
// drawing order and a tint that its children inherit. Elements start when they first enter a
// running tree, after their children; freeing is deferred to the end of the frame.
class Element : public ConnectionOwner {
public:
    explicit Element(std::string name = {});
    ~Element() override;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // --- names and paths
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // Names from the root down, joined by "/" ("/root/Main/QuizContainer").
    std::string path() const;

    // --- tree
    Element* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    Element& child(std::size_t index) const { return *children_.at(index); }
    // The children in order, as a snapshot that later changes do not disturb.
    std::vector<Element*> children() const;
    // Position among the parent's children; 0 for a root.
    std::size_t index() const;

    // Adds an owned child at the end and returns it for further set-up.
    template <class T, class... Args>
    T& add_child(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        adopt(std::move(child));
        return ref;
    }
    Element& add_child(std::unique_ptr<Element> child);
    // Detaches a child and hands its ownership to the caller; nullptr when it is no child.
    std::unique_ptr<Element> take_child(Element& child);
    // Moves this element under `new_parent` (at the end), by default keeping its place on screen.
    void reparent(Element& new_parent, bool keep_global_transform = true);
    // Moves one of the children to `index` (clamped), shifting the others.
    void move_child(Element& child, std::size_t index);

    // The direct child named `name`, or nullptr.
    Element* find_child(std::string_view name) const;
    // The first element named `name` below this one, depth first in child order, or nullptr.
    Element* find_descendant(std::string_view name) const;
    // The element at a relative path of names ("QuizContainer/QuizLabel", ".." for the parent).
    Element* node(std::string_view path) const;
    template <class T>
    T* node_as(std::string_view path) const { return dynamic_cast<T*>(node(path)); }
    bool is_ancestor_of(const Element& other) const;

    // --- life cycle
    // The running loop this element belongs to, or nullptr while outside a running tree.
    MainLoop* loop() const { return loop_; }
    bool is_inside_tree() const { return loop_ != nullptr; }
    bool has_started() const { return started_; }
    // Frees this element and everything below it at the end of the current frame.
    void queue_free();
    bool is_queued_for_free() const { return queued_for_free_; }
    // Turns the per-frame step (on_frame) on or off; off by default.
    void set_frame_processing(bool on) { frame_processing_ = on; }
    bool frame_processing() const { return frame_processing_; }

    // --- transform
    Vec2 position() const { return position_; }
    virtual void set_position(Vec2 p) { position_ = p; }
    Vec2 scale() const { return scale_; }
    void set_scale(Vec2 s) { scale_ = s; }
    double rotation() const { return rotation_; }
    void set_rotation(double radians) { rotation_ = radians; }
    virtual Transform2D local_transform() const { return Transform2D::from_parts(position_, rotation_, scale_); }
    Transform2D global_transform() const;
    Vec2 global_position() const { return global_transform().origin(); }
    void set_global_position(Vec2 p);

    // --- visibility, order, tint
    bool visible() const { return visible_; }
    virtual void set_visible(bool v) { visible_ = v; }
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible itself and through every ancestor.
    bool is_visible_in_tree() const;
    // Drawing order among siblings: higher draws later (on top); equal keeps child order.
    int z_index() const { return z_index_; }
    void set_z_index(int z) { z_index_ = z; }
    // Tint and opacity of this element and its children.
    Color tint() const { return tint_; }
    void set_tint(Color c) { tint_ = c; }
    float opacity() const { return tint_.a; }
    void set_opacity(float a) { tint_.a = a; }
    // Tint as drawn: this element's times its ancestors'.
    Color effective_tint() const;

    // Writes to the loop's log, or to stderr while outside a tree.
    void log_error(std::string_view message) const;
    void log_warning(std::string_view message) const;

    // A reference that turns empty when this element is destroyed.
    template <class T = Element>
    ElementRef<T> ref() {
        return ElementRef<T>(static_cast<T*>(this));
    }
    const std::shared_ptr<Element*>& life_cell() const { return life_cell_; }

protected:
    // Runs once, when the element first enters a running tree, after its children's.
    virtual void on_start() {}
    // Runs every frame while frame processing is on.
    virtual void on_frame(double /*delta*/) {}
    // Seconds until on_frame next has something to do while frame processing is on: 0 for
    // every frame (the default), infinity when it only follows what other frames change. The
    // loop may sleep until then; it never runs the step late, and a sooner frame is fine.
    virtual double next_frame_in() const { return 0.0; }
    // Run when the element enters or leaves a running tree (also on reparenting).
    virtual void on_enter_tree() {}
    virtual void on_exit_tree() {}
    // Brings whatever places this element up to date (a control's layout), so its transform
    // can be read as it will be drawn.
    virtual void settle_placement() const {}
    // Called after reparent() moved this element; `kept_place` when it kept its place on screen.
    virtual void on_reparented(bool /*kept_place*/) {}

private:
    friend class MainLoop;
    void adopt(std::unique_ptr<Element> child);
    void enter_tree(MainLoop& loop);
    void exit_tree();
    void start_pending();

    std::string name_;
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    MainLoop* loop_ = nullptr;
    bool started_ = false;
    bool queued_for_free_ = false;
    bool frame_processing_ = false;
    Vec2 position_;
    Vec2 scale_{1.0, 1.0};
    double rotation_ = 0.0;
    bool visible_ = true;
    int z_index_ = 0;
    Color tint_;
    std::shared_ptr<Element*> life_cell_;
};

template <class T>
ElementRef<T>::ElementRef(T* element) : target_(element) {
    if (element) cell_ = element->life_cell();
}

}  // namespace platform
