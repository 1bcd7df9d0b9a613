/*
 * Keeps a list of items and the index of the chosen one, whose text is the button's caption.
 * Activating the button toggles a PopupList that is built anew from the items and styles at each
 * opening, so style changes made while it is open wait for the next one. The list reports back
 * through its signals, and popup_ being set is what counts as open.
 */
#include "platform/ui/option_button.h"

#include <algorithm>

#include "platform/core/main_loop.h"
#include "platform/draw/viewport.h"
#include "platform/ui/popup_list.h"

namespace platform {

OptionButton::OptionButton(std::string name) : Button(std::move(name)) {}

void OptionButton::add_item(std::string_view text, int id) {
    const int index = item_count();
    // A negative id stands for none given, so the third item added without one gets id 2.
    items_.push_back({std::string(text), id < 0 ? index : id});
}

void OptionButton::clear() {
    items_.clear();
    selected_ = -1;
    set_text("");
}

std::string OptionButton::item_text(int index) const {
    if (index < 0 || index >= item_count()) return {};
    return items_[static_cast<std::size_t>(index)].text;
}

int OptionButton::item_id(int index) const {
    if (index < 0 || index >= item_count()) return -1;
    return items_[static_cast<std::size_t>(index)].id;
}

void OptionButton::select(int index) {
    // Any index out of range becomes -1, for which item_text() returns an empty caption.
    selected_ = index >= 0 && index < item_count() ? index : -1;
    set_text(item_text(selected_));
}

void OptionButton::set_popup_style(const StyleBox& box) {
    popup_style_ = box;
    custom_popup_style_ = true;
}

bool OptionButton::is_open() const { return popup_.get() != nullptr; }

PopupList* OptionButton::popup() const { return popup_.get(); }

void OptionButton::activate() {
    if (is_open()) {
        close();
        return;
    }
    open();
}

void OptionButton::open() {
    if (!loop() || items_.empty()) return;
    std::vector<std::string> texts;
    for (const Item& item : items_) texts.push_back(item.text);
    auto list = std::make_unique<PopupList>(std::move(texts));
    PopupList* raw = list.get();
    raw->set_text_style(popup_text_);
    raw->set_item_separation(popup_separation_);
    if (custom_popup_style_) raw->set_style(popup_style_);
    raw->set_highlighted(selected_);
    raw->set_z_index(kPopupZ);
    const Rect2 button = global_rect();
    raw->set_custom_minimum_size({std::max(popup_min_width_, button.size.x), 0.0});
    // The list lives under the root while open, so it draws above every screen and window and
    // no container or scroll area of the button's places or clips it.
    loop()->root().add_child(std::move(list));
    popup_ = raw;
    raw->chosen.connect(*this, [this](int index) {
        // The list is closed and the selection updated before the signal goes out, so handlers see
        // is_open() false and selected() equal to index.
        close();
        select(index);
        item_selected.emit(index);
    });
    raw->dismissed.connect(*this, [this] { close(); });

    // Below the button, or above it when the window has no room below.
    const Vec2 need = raw->minimum_size();
    const auto* viewport = loop()->backend<Viewport>();
    const Vec2 visible = viewport ? viewport->visible_size() : Viewport::kDesignSize;
    Vec2 at{button.position.x, button.position.y + button.size.y};
    // With a visible height of 600, a button at y 560 that is 30 high puts the list at 590; a list
    // needing 100 does not fit there and moves up to 460.
    if (at.y + need.y > visible.y) at.y = std::max(0.0, button.position.y - need.y);
    if (at.x + need.x > visible.x) at.x = std::max(0.0, visible.x - need.x);
    raw->set_position(at);
}

void OptionButton::close() {
    if (PopupList* list = popup_.get()) {
        list->hide();
        // close() also runs from within the list's own signals, so the list is queued for freeing
        // instead of being deleted on the spot.
        list->queue_free();
    }
    popup_ = nullptr;
}

void OptionButton::on_exit_tree() {
    // The list is a child of the root, not of this button, so leaving the tree would not take it
    // along.
    close();
    Button::on_exit_tree();
}

}  // namespace platform
