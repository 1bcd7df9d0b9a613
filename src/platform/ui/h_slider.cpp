/*
 * Turns pointer positions and arrow keys into a value and draws track, fill and grabber from that
 * value. set_from() and draw_control() use the same grabber travel, so a pressed place and the
 * drawn grabber agree. A press sets dragging_, which lets later moves change the value until a
 * release clears it.
 */
#include "platform/ui/h_slider.h"

#include <algorithm>

namespace platform {

HSlider::HSlider(std::string name) : Range(std::move(name)) {
    set_focus_mode(FocusMode::All);
    set_range(0.0, 1.0);
    set_step(0.01);
    track_.fill = {0.15f, 0.16f, 0.2f, 1.0f};
    track_.corner_radius = kDefaultTrackHeight / 2.0;
    fill_.fill = {0.35f, 0.6f, 0.9f, 1.0f};
    fill_.corner_radius = kDefaultTrackHeight / 2.0;
    grabber_.fill = {0.95f, 0.95f, 0.95f, 1.0f};
    grabber_.corner_radius = 16.0;
}

void HSlider::set_track_height(double height) {
    track_height_ = std::clamp(height, 1.0, 1000.0);
}

void HSlider::set_grabber_size(Vec2 size) {
    grabber_size_ = size;
    queue_layout();
}

// At twice its own width, the grabber still has one width left to travel.
Vec2 HSlider::content_minimum_size() const { return {grabber_size_.x * 2.0, grabber_size_.y}; }

void HSlider::set_from(double x) {
    // The grabber's centre travels between half a grabber from either end.
    const double travel = laid_out_size().x - grabber_size_.x;
    // Width 232 with a 32 wide grabber leaves a travel of 200, so x = 116 gives (116 - 16) / 200 =
    // 0.5. Without travel the result is the minimum value instead of a division by zero.
    const double t = travel > 0.0 ? std::clamp((x - grabber_size_.x / 2.0) / travel, 0.0, 1.0) : 0.0;
    set_value(min_value() + t * (max_value() - min_value()));
}

bool HSlider::on_pointer(const PointerEvent& event, Vec2 local) {
    switch (event.type) {
        case PointerEvent::Type::Down:
            dragging_ = true;
            set_from(local.x);
            return true;
        case PointerEvent::Type::Move:
            if (dragging_) set_from(local.x);
            return dragging_;
        case PointerEvent::Type::Up: {
            const bool was = dragging_;
            dragging_ = false;
            return was;
        }
        case PointerEvent::Type::Wheel:
            return false;
    }
    return false;
}

bool HSlider::on_key(const KeyEvent& event) {
    if (!event.pressed || (event.key != Key::Left && event.key != Key::Right)) return false;
    // Without a step, one key press covers a twentieth of the range: 0.05 for 0 to 1.
    const double unit = step() > 0.0 ? step() : (max_value() - min_value()) / 20.0;
    set_value(value() + (event.key == Key::Right ? unit : -unit));
    return true;
}

void HSlider::draw_control(Canvas& canvas, const Transform2D& transform, Color tint) {
    const Vec2 s = laid_out_size();
    const double mid = s.y / 2.0;
    const Rect2 track{{0.0, mid - track_height_ / 2.0}, {s.x, track_height_}};
    canvas.draw_style_box(track_, track, transform, tint);
    // Reverses set_from(): width 232 and ratio 0.5 put the centre at 16 + 0.5 * 200 = 116.
    const double centre = grabber_size_.x / 2.0 + ratio() * std::max(0.0, s.x - grabber_size_.x);
    canvas.draw_style_box(fill_, {track.position, {centre, track_height_}}, transform, tint);
    canvas.draw_style_box(grabber_, {{centre - grabber_size_.x / 2.0, mid - grabber_size_.y / 2.0}, grabber_size_},
                          transform, tint);
}

}  // namespace platform
