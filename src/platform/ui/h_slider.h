#pragma once

#include <string>

#include "platform/draw/style_box.h"
#include "platform/ui/range.h"

namespace platform {

// A horizontal slider: pressing or dragging on it sets the value from the pointer's place;
// Left and Right move it by one step while it has the focus.
class HSlider : public Range {
public:
    static constexpr double kDefaultTrackHeight = 8.0;

    explicit HSlider(std::string name = {});

    void set_track_style(const StyleBox& box) { track_ = box; }
    void set_fill_style(const StyleBox& box) { fill_ = box; }
    void set_grabber_style(const StyleBox& box) { grabber_ = box; }
    // Thickness of the track, in units (1 to 1000).
    void set_track_height(double height);
    double track_height() const { return track_height_; }
    // Width and height of the grabber.
    void set_grabber_size(Vec2 size);

    bool on_pointer(const PointerEvent& event, Vec2 local) override;
    bool on_key(const KeyEvent& event) override;

protected:
    Vec2 content_minimum_size() const override;
    void draw_control(Canvas& canvas, const Transform2D& transform, Color tint) override;

private:
    void set_from(double x);

    StyleBox track_;
    StyleBox fill_;
    StyleBox grabber_;
    Vec2 grabber_size_{32.0, 32.0};
    double track_height_ = kDefaultTrackHeight;
    bool dragging_ = false;
};

}  // namespace platform
