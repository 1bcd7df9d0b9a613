/*
 * Keeps a tree in which each element owns its children and points back to its parent and loop
 * without owning them. Ownership moves through adopt() and take_child(), which reparent() runs one
 * after the other. Entering goes from parent to child, while exiting and starting go from child to
 * parent. Hooks run in the middle of these walks and may change the tree, so the walks go over a
 * copied child list. Transforms, tint and visibility are worked out along the parent chain on each
 * call.
 */
#include "platform/core/element.h"

#include <algorithm>

#include "platform/core/main_loop.h"

namespace platform {

Element::Element(std::string name)
    : name_(std::move(name)), life_cell_(std::make_shared<Element*>(this)) {}

Element::~Element() {
    // References and connections end before anything below goes, so no handler sees a
    // half-destroyed element.
    life_cell_.reset();
    disconnect_all();
    while (!children_.empty()) children_.pop_back();
    // An element destroyed while still in the tree has not run exit_tree(), so the loop is told
    // here; after exit_tree() loop_ is null.
    if (loop_) loop_->element_exited(*this);
}

// Collects names upwards and writes them root first: "b" under the root "a" gives "/a/b".
std::string Element::path() const {
    std::vector<const Element*> chain;
    for (const Element* e = this; e; e = e->parent_) chain.push_back(e);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out += '/';
        out += (*it)->name_;
    }
    return out;
}

std::vector<Element*> Element::children() const {
    std::vector<Element*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// An element without a parent also answers 0, like a first child.
std::size_t Element::index() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

Element& Element::add_child(std::unique_ptr<Element> child) {
    // Taken before the move, which leaves `child` empty; `child` must not be null.
    Element& ref = *child;
    adopt(std::move(child));
    return ref;
}

void Element::adopt(std::unique_ptr<Element> child) {
    if (!child) return;
    Element& ref = *child;
    ref.parent_ = this;
    children_.push_back(std::move(child));
    // The whole branch enters before any on_start() in it runs, so a start hook finds its
    // relatives already in the tree.
    if (loop_) {
        ref.enter_tree(*loop_);
        ref.start_pending();
    }
}

std::unique_ptr<Element> Element::take_child(Element& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Element>& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    // The exit hooks run while the child is still linked to its parent.
    if (child.loop_) child.exit_tree();
    std::unique_ptr<Element> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Element::reparent(Element& new_parent, bool keep_global_transform) {
    // Moving an element under itself or a descendant would cut the branch off as a circle, so such
    // calls are ignored, as are those on a root or for the present parent.
    if (!parent_ || &new_parent == parent_ || &new_parent == this || is_ancestor_of(new_parent)) return;
    // A layout not yet run would place either end elsewhere than where it will be drawn.
    if (keep_global_transform) {
        for (const Element* e = this; e; e = e->parent_) e->settle_placement();
        for (const Element* e = &new_parent; e; e = e->parent_) e->settle_placement();
    }
    // Read before take_child() breaks the link to the old parent, on which the result depends.
    const Transform2D global = global_transform();
    std::unique_ptr<Element> self = parent_->take_child(*this);
    if (keep_global_transform) {
        // Solves parent * local = global for the local part: under a parent that is only shifted
        // by 100, a global x of 130 becomes a local x of 30.
        const Transform2D local = new_parent.global_transform().inverse() * global;
        position_ = local.origin();
        rotation_ = local.rotation();
        scale_ = local.scale();
    }
    // The new placement is already set when adopt() runs the enter hooks.
    new_parent.adopt(std::move(self));
    on_reparented(keep_global_transform);
}

// `index` counts after the removal: in a, b, c, moving a to 1 gives b, a, c. An index past the end
// means last, and no enter or exit hooks run.
void Element::move_child(Element& child, std::size_t index) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Element>& c) { return c.get() == &child; });
    if (it == children_.end()) return;
    std::unique_ptr<Element> owned = std::move(*it);
    children_.erase(it);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

Element* Element::find_child(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

// Searches depth first, so a match deep below the first child wins over a second child of the same
// name.
Element* Element::find_descendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Element* found = c->find_descendant(name)) return found;
    }
    return nullptr;
}

// Follows the path part by part from this element, or from the root after a leading slash. An
// empty path gives the starting element; an unknown name or a ".." above the root gives null.
Element* Element::node(std::string_view path) const {
    const Element* at = this;
    if (!path.empty() && path.front() == '/') {
        while (at->parent_) at = at->parent_;
        path.remove_prefix(1);
        // An absolute path names the root first.
        const auto slash = path.find('/');
        const std::string_view root_name = path.substr(0, slash);
        if (root_name != at->name_) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        at = part == ".." ? at->parent_ : at->find_child(part);
    }
    return const_cast<Element*>(at);
}

bool Element::is_ancestor_of(const Element& other) const {
    for (const Element* e = other.parent_; e; e = e->parent_) {
        if (e == this) return true;
    }
    return false;
}

void Element::queue_free() {
    // Repeated requests reach the loop only once.
    if (queued_for_free_) return;
    queued_for_free_ = true;
    if (loop_) loop_->queue_free(*this);
}

Transform2D Element::global_transform() const {
    const Transform2D local = local_transform();
    // The parent stands on the left, the order that reparent() and set_global_position() undo with
    // the inverse.
    return parent_ ? parent_->global_transform() * local : local;
}

void Element::set_global_position(Vec2 p) {
    position_ = parent_ ? parent_->global_transform().inverse().apply(p) : p;
}

bool Element::is_visible_in_tree() const {
    for (const Element* e = this; e; e = e->parent_) {
        if (!e->visible_) return false;
    }
    return true;
}

Color Element::effective_tint() const {
    return parent_ ? parent_->effective_tint() * tint_ : tint_;
}

void Element::log_error(std::string_view message) const {
    if (loop_) {
        loop_->log().error(message);
    } else {
        Log::to_stderr(LogLevel::Error, message);
    }
}

void Element::log_warning(std::string_view message) const {
    if (loop_) {
        loop_->log().warning(message);
    } else {
        Log::to_stderr(LogLevel::Warning, message);
    }
}

void Element::enter_tree(MainLoop& loop) {
    // Set before the hook, so that children added in on_enter_tree() enter at once through
    // adopt().
    loop_ = &loop;
    loop.element_entered(*this);
    on_enter_tree();
    for (Element* c : children()) {
        // Skips children that an earlier hook moved to another parent or that have already
        // entered.
        if (c->parent_ == this && !c->loop_) c->enter_tree(loop);
    }
}

void Element::exit_tree() {
    for (Element* c : children()) {
        if (c->loop_) c->exit_tree();
    }
    on_exit_tree();
    if (loop_) loop_->element_exited(*this);
    // Cleared last, because on_exit_tree() may still need the loop.
    loop_ = nullptr;
}

void Element::start_pending() {
    for (Element* c : children()) {
        if (c->parent_ == this && c->loop_) c->start_pending();
    }
    if (!started_ && loop_) {
        // Set before on_start(), so a nested walk cannot start the element again. exit_tree()
        // leaves it set, so an element that returns to the tree does not start a second time.
        started_ = true;
        on_start();
    }
}

}  // namespace platform
