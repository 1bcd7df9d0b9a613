#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/button.h"

namespace platform {

class PopupList;

// A drop-down: a button showing the chosen item; pressing it opens a list of the items above
// everything else, windows included. Items are numbered by their position from 0 and carry an
// id (their position unless given).
class OptionButton : public Button {
public:
    // Drawing order of the open list among the root's children.
    static constexpr int kPopupZ = 1 << 20;

    explicit OptionButton(std::string name = {});

    void add_item(std::string_view text, int id = -1);
    void clear();
    int item_count() const { return static_cast<int>(items_.size()); }
    // The item's text, or an empty text for an index out of range.
    std::string item_text(int index) const;
    int item_id(int index) const;
    // Chooses an item without a signal; -1 (or any index out of range) chooses none.
    void select(int index);
    int selected() const { return selected_; }
    int selected_id() const { return item_id(selected_); }

    // --- the list's looks
    void set_popup_text_style(const TextStyle& style) { popup_text_ = style; }
    const TextStyle& popup_text_style() const { return popup_text_; }
    void set_popup_item_separation(double gap) { popup_separation_ = gap; }
    void set_popup_min_width(double width) { popup_min_width_ = width; }
    void set_popup_style(const StyleBox& box);

    bool is_open() const;
    // The open list, or nullptr.
    PopupList* popup() const;
    void close();

    // Emitted with the index of the item the player chose in the list.
    Signal<int> item_selected;

protected:
    void activate() override;
    void on_exit_tree() override;

private:
    struct Item {
        std::string text;
        int id = 0;
    };
    void open();

    std::vector<Item> items_;
    int selected_ = -1;
    TextStyle popup_text_;
    double popup_separation_ = 8.0;
    double popup_min_width_ = 0.0;
    StyleBox popup_style_;
    bool custom_popup_style_ = false;
    ElementRef<PopupList> popup_;
};

}  // namespace platform
