/*
 * Lays out one text line per item inside the style's margins and turns pointer and key input into
 * a highlighted index or a signal. item_rect() is the single source of the geometry: drawing uses
 * it directly and item_at() widens it for hit testing. The list never closes itself; it emits
 * chosen or dismissed and leaves hiding and freeing to whoever is connected.
 */
#include "platform/ui/popup_list.h"

#include <algorithm>

namespace platform {

PopupList::PopupList(std::vector<std::string> items, std::string name) : Control(std::move(name)) {
    items_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        items_[i].set_text(items[i]);
        items_[i].v_align = VAlign::Center;
    }
    style_.fill = {0.12f, 0.13f, 0.17f, 0.98f};
    style_.border = {1.0f, 1.0f, 1.0f, 0.6f};
    style_.border_width = 2.0;
    style_.corner_radius = 8.0;
    for (double& m : style_.content_margin) m = 12.0;
    highlight_.fill = {0.3f, 0.45f, 0.7f, 1.0f};
    highlight_.corner_radius = 4.0;
}

void PopupList::set_text_style(const TextStyle& style) {
    for (TextBlock& item : items_) item.set_style(style);
    queue_layout();
}

void PopupList::set_item_separation(double gap) {
    separation_ = gap;
    queue_layout();
}

double PopupList::line_height() const {
    // Items share one style, so the first one's line height serves for all. They never turn
    // autowrap on, so the width of 0 has no effect.
    return items_.empty() ? 0.0 : items_.front().layout(*this, 0.0).line_height();
}

Rect2 PopupList::item_rect(int index) const {
    const double* m = style_.content_margin;
    const double h = line_height();
    const double width = std::max(0.0, laid_out_size().x - m[0] - m[2]);
    return {{m[0], m[1] + index * (h + separation_)}, {width, h}};
}

int PopupList::item_at(Vec2 local) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Each item owns half of the gaps around it, so a press between two lines still counts.
        Rect2 r = item_rect(static_cast<int>(i));
        // With those numbers item 0 spans 12 to 32 but takes hits from 8 to 36, where the area of
        // item 1 begins.
        r.position.y -= separation_ / 2.0;
        r.size.y += separation_;
        if (r.contains(local)) return static_cast<int>(i);
    }
    return -1;
}

Vec2 PopupList::content_minimum_size() const {
    const double* m = style_.content_margin;
    double width = 0.0;
    for (const TextBlock& item : items_) width = std::max(width, item.minimum_size(*this, 0.0).x);
    const auto n = static_cast<double>(items_.size());
    // There is one gap fewer than there are lines, so three lines of 20 with gaps of 8 need 76;
    // the max keeps an empty list from counting a negative gap.
    const double height = n * line_height() + std::max(0.0, n - 1.0) * separation_;
    return {width + m[0] + m[2], height + m[1] + m[3]};
}

bool PopupList::on_pointer(const PointerEvent& event, Vec2 local) {
    switch (event.type) {
        case PointerEvent::Type::Down:
            // A point outside every item gives -1, which clears the highlight.
            highlighted_ = item_at(local);
            return true;
        case PointerEvent::Type::Move:
            highlighted_ = item_at(local);
            return true;
        case PointerEvent::Type::Up: {
            const int index = item_at(local);
            // A release off every item emits nothing and leaves the list open, yet the event still
            // counts as handled.
            if (index >= 0) chosen.emit(index);
            return true;
        }
        case PointerEvent::Type::Wheel:
            return true;
    }
    return false;
}

bool PopupList::on_key(const KeyEvent& event) {
    // Key releases are swallowed too, so one key stroke acts once, on its press.
    if (!event.pressed) return true;
    const int count = static_cast<int>(items_.size());
    switch (event.key) {
        case Key::Escape:
            dismissed.emit();
            return true;
        case Key::Up:
            // Both the first item and no highlight (-1) lead to the last item.
            if (count > 0) highlighted_ = highlighted_ <= 0 ? count - 1 : highlighted_ - 1;
            return true;
        case Key::Down:
            // From -1 this gives 0, the first item, and from the last item it wraps to 0.
            if (count > 0) highlighted_ = (highlighted_ + 1) % count;
            return true;
        case Key::Enter:
        case Key::Space:
            // set_highlighted() stores its index unchecked, so the range is tested before the
            // index is emitted.
            if (highlighted_ >= 0 && highlighted_ < count) chosen.emit(highlighted_);
            return true;
        default:
            return true;
    }
}

void PopupList::draw_control(Canvas& canvas, const Transform2D& transform, Color tint) {
    canvas.draw_style_box(style_, {{}, laid_out_size()}, transform, tint);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Rect2 r = item_rect(static_cast<int>(i));
        // The highlight is drawn after the background and before the item's text, so it lies
        // between them.
        if (static_cast<int>(i) == highlighted_) canvas.draw_style_box(highlight_, r, transform, tint);
        items_[i].draw(*this, canvas, r, items_[i].style().color, transform, tint);
    }
}

}  // namespace platform
