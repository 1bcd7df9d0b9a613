#pragma once

#include <string>

#include "platform/ui/container.h"

namespace platform {

// A window onto content larger than itself: the children are clipped to its rectangle and
// moved by the scroll offset. The wheel scrolls it, and so does dragging a finger across it,
// also when the drag starts on a button inside (the button then lets go without a press).
class ScrollContainer : public Container {
public:
    static constexpr double kWheelStep = 80.0;
    // How far a finger moves before a touch becomes a scroll drag.
    static constexpr double kDragThreshold = 12.0;

    explicit ScrollContainer(std::string name = {});

    bool horizontal_enabled() const { return horizontal_; }
    bool vertical_enabled() const { return vertical_; }
    void set_horizontal_enabled(bool on);
    void set_vertical_enabled(bool on);

    // The scroll offset in units, clamped to the content.
    Vec2 scroll() const;
    void set_scroll(Vec2 offset);
    // The largest offset the content allows.
    Vec2 max_scroll() const;

    bool clips_children(Rect2& local_rect) const override;
    bool on_pointer(const PointerEvent& event, Vec2 local) override;
    bool wants_drag(const PointerEvent& event, Vec2 press_origin) override;

protected:
    Vec2 content_minimum_size() const override;
    void arrange_children() override;

private:
    Vec2 content_size() const;
    Vec2 clamped(Vec2 offset) const;
    bool can_scroll() const;

    bool horizontal_ = false;
    bool vertical_ = true;
    Vec2 scroll_;
    bool touch_down_ = false;
    bool dragging_ = false;
    Vec2 drag_origin_;
    Vec2 drag_start_scroll_;
};

}  // namespace platform
