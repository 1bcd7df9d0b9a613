#pragma once

#include <string>
#include <vector>

#include "platform/core/signal.h"
#include "platform/draw/style_box.h"
#include "platform/ui/control.h"
#include "platform/ui/text_block.h"

namespace platform {

// The open list of a drop-down: one line per item, drawn above everything, taking all input
// while open. A release over an item chooses it; a press outside or Escape closes the list.
class PopupList final : public Control {
public:
    explicit PopupList(std::vector<std::string> items, std::string name = "PopupList");

    void set_text_style(const TextStyle& style);
    void set_item_separation(double gap);
    void set_style(const StyleBox& box) { style_ = box; }
    void set_highlight_style(const StyleBox& box) { highlight_ = box; }
    // Marks an item, e.g. the one chosen before.
    void set_highlighted(int index) { highlighted_ = index; }
    int highlighted() const { return highlighted_; }
    // The item at a point in local units, or -1.
    int item_at(Vec2 local) const;
    // The rectangle of item `index` in local units.
    Rect2 item_rect(int index) const;

    // Emitted with the chosen item's index.
    Signal<int> chosen;
    // Emitted when the list closes without a choice.
    Signal<> dismissed;

    bool is_modal() const override { return is_visible_in_tree(); }
    void on_press_outside() override { dismissed.emit(); }
    bool on_pointer(const PointerEvent& event, Vec2 local) override;
    bool on_key(const KeyEvent& event) override;

protected:
    Vec2 content_minimum_size() const override;
    void draw_control(Canvas& canvas, const Transform2D& transform, Color tint) override;

private:
    double line_height() const;

    std::vector<TextBlock> items_;
    double separation_ = 8.0;
    StyleBox style_;
    StyleBox highlight_;
    int highlighted_ = -1;
};

}  // namespace platform
