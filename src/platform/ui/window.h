#pragma once

#include <functional>
#include <string>

#include "platform/draw/style_box.h"
#include "platform/ui/control.h"

namespace platform {

// A borderless window with no close control: it closes only when its own buttons hide or free
// it. While shown and exclusive it takes all pointer input from what lies beneath; always on
// top, it draws above its siblings. It grows when its content needs more room than its size.
class Window : public Control {
public:
    // Drawing order of a window kept on top of its siblings.
    static constexpr int kOnTopZ = 1000;

    explicit Window(std::string name = {});

    const std::string& title() const { return title_; }
    void set_title(std::string title) { title_ = std::move(title); }
    bool exclusive() const { return exclusive_; }
    void set_exclusive(bool on) { exclusive_ = on; }
    bool always_on_top() const { return always_on_top_; }
    void set_always_on_top(bool on);
    const StyleBox& style() const { return style_; }
    void set_style(const StyleBox& style) { style_ = style; }

    // Shows the window in the middle of the visible area, at `size` when given, and keeps it
    // centred while its content makes it grow.
    void popup_centered(Vec2 size = {});

    bool is_modal() const override;

    // What Escape does while the window is open (its way back); nothing when unset.
    void set_escape_action(std::function<void()> action) { escape_action_ = std::move(action); }
    // What Enter does when no button inside has the focus; nothing when unset.
    void set_enter_action(std::function<void()> action) { enter_action_ = std::move(action); }
    bool on_unhandled_key(const KeyEvent& event) override;

protected:
    Vec2 content_minimum_size() const override;
    void arrange_children() override;
    void draw_control(Canvas& canvas, const Transform2D& transform, Color tint) override;

private:
    void centre();

    std::string title_;
    std::function<void()> escape_action_;
    std::function<void()> enter_action_;
    StyleBox style_;
    bool exclusive_ = true;
    bool always_on_top_ = true;
    bool centred_ = false;
    // The size given to popup_centered (or held before it): what the window shrinks back to.
    Vec2 requested_size_;
};

}  // namespace platform
