#pragma once

#include <vector>

#include "platform/core/element.h"
#include "platform/ui/control.h"
#include "platform/ui/input_event.h"

namespace platform {

class MainLoop;

// Delivers the backend's input to the controls of a loop's tree: pointer events go top-down to
// the controls under the pointer (the topmost first) until one takes the event or stops it; an
// open modal control takes everything drawn beneath it out of reach. A control that takes a
// press keeps the pointer until the release. Keys go to the control with the focus; Tab moves
// the focus. Attach it as the loop's InputSink backend.
class InputRouter final : public InputSink {
public:
    explicit InputRouter(MainLoop& loop);

    // The router attached to `loop`, or nullptr.
    static InputRouter* of(const MainLoop& loop);

    void pointer(const PointerEvent& event) override;
    void key(const KeyEvent& event) override;
    // Typed text goes to the focused control, else the open modal, and up through their parents
    // until one takes it.
    void text(std::string_view typed) override;

    // --- focus
    Control* focused() const { return focused_.get(); }
    // Gives the focus to `control` (nullptr drops it); a control that never takes it is refused.
    void set_focus(Control* control);
    void drop_focus() { set_focus(nullptr); }
    // Moves the focus to the next (or previous) control that takes it by Tab.
    void focus_next(bool backwards = false);

    // --- what the pointer is on
    Control* hovered() const { return hovered_.get(); }
    // The control holding the pointer since a press, or nullptr.
    Control* captured() const { return captured_.get(); }
    // The topmost control that would see a press at `position` (design units), or nullptr.
    Control* control_at(Vec2 position) const;
    // The topmost open modal control, or nullptr.
    Control* modal() const;

private:
    struct Reach {
        std::vector<Control*> hits;  // under the pointer, topmost first
        Control* modal = nullptr;
    };
    Reach reach(Vec2 position) const;
    void collect(Element& element, Vec2 position, bool reachable, std::vector<Control*>& drawn,
                 std::vector<bool>& reachable_flags) const;
    void offer(const PointerEvent& event, const std::vector<Control*>& hits, bool wheel);
    void drag_captured(const PointerEvent& event);
    void set_hovered(Control* control);
    void update_hover(const PointerEvent& event, const Reach& reach);

    MainLoop& loop_;
    ElementRef<Control> focused_;
    ElementRef<Control> hovered_;
    ElementRef<Control> captured_;
    Vec2 press_origin_;
};

}  // namespace platform
