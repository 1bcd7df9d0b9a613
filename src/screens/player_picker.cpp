/*
 * Shows the stored players as rows of buttons and lets a child pick, add or remove one. on_start
 * wires the fixed buttons, the name entry and the confirm window, while the rows with their
 * handlers are made anew by _rebuild_rows from players_. A new name goes from NameEntry through
 * players_.add to choose; a removal goes from ask_remove through to_remove_ to confirm_remove. On
 * both paths the list is saved before `chosen` is emitted. row_button finds a row by its position
 * in players_, so the rows have to be rebuilt when names come or go.
 */
#include "screens/player_picker.h"

#include "platform/core/main_loop.h"
#include "platform/io/user_data_folder.h"
#include "platform/ui/box_container.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "quiz/question_manager.h"
#include "screens/kid_widgets.h"
#include "screens/name_entry.h"

namespace game {

using platform::Button;

namespace {

// The rows take turns through a few bright colours, so a child finds their own by colour too.
constexpr unsigned ROW_COLOURS[] = {0x3a86ff, 0xff9f1c, 0x43c64f, 0xc856e8, 0xff5d73, 0x00b4d8};
// The width of 0 is just a minimum: the expand flag set in _rebuild_rows stretches the name button
// over what the remove button leaves free.
constexpr platform::Vec2 ROW_SIZE{0.0, 124.0};
constexpr platform::Vec2 REMOVE_SIZE{124.0, 124.0};

}  // namespace

PlayerPicker::PlayerPicker(std::string name) : Window(std::move(name)) {}

platform::ElementDeclarations PlayerPicker::declared_elements() {
    using platform::Declared;
    // The confirm paths are relative to the confirm window, so they get its name in front here:
    // "Content/VBox/Question" becomes "ConfirmRemove/Content/VBox/Question".
    const auto in_confirm = [](std::string_view path) { return std::string(CONFIRM) + "/" + std::string(path); };
    // Static, so the joined strings still exist after the function has returned.
    static const std::string confirm_text = in_confirm(CONFIRM_TEXT_PATH), confirm_yes = in_confirm(CONFIRM_YES_PATH),
                             confirm_no = in_confirm(CONFIRM_NO_PATH);
    return {Declared<platform::BoxContainer>(LIST_PATH), Declared<Button>(NEW_PLAYER_PATH), Declared<Button>(NO_NAME_PATH),
            Declared<Button>(BACK_PATH),                 Declared<NameEntry>(NAME_ENTRY),   Declared<platform::Window>(CONFIRM),
            Declared<platform::Label>(confirm_text),     Declared<Button>(confirm_yes),     Declared<Button>(confirm_no)};
}

// Gives nullptr when the child is missing or has another class, so callers check the result before
// using it.
NameEntry* PlayerPicker::name_entry() const { return dynamic_cast<NameEntry*>(find_child(NAME_ENTRY)); }
platform::Window* PlayerPicker::confirm_window() const { return dynamic_cast<platform::Window*>(find_child(CONFIRM)); }

void PlayerPicker::_play_click() const { services_.play("select.mp3"); }

void PlayerPicker::on_start() {
    // A removed player's learning memory goes with them.
    services_ = ScreenServices::find(*this, "PlayerPicker", {.questions = true});
    folder_ = loop() ? loop()->backend<platform::UserDataFolder>() : nullptr;
    if (auto* b = node_as<Button>(NEW_PLAYER_PATH)) b->pressed.connect(*this, [this] { _on_new_player_pressed(); });
    if (auto* b = node_as<Button>(NO_NAME_PATH)) b->pressed.connect(*this, [this] { choose({}); });
    if (auto* b = node_as<Button>(BACK_PATH)) {
        b->pressed.connect(*this, [this] {
            _play_click();
            hide();
        });
    }
    if (NameEntry* entry = name_entry()) {
        entry->hide();
        entry->submitted.connect(*this, [this](const std::string& typed) { _on_name_submitted(typed); });
    }
    if (platform::Window* confirm = confirm_window()) {
        confirm->hide();
        if (auto* yes = confirm->node_as<Button>(CONFIRM_YES_PATH)) yes->pressed.connect(*this, [this] { confirm_remove(); });
        if (auto* no = confirm->node_as<Button>(CONFIRM_NO_PATH)) {
            no->pressed.connect(*this, [this] {
                // Forgetting the name makes a later confirm_remove do nothing until ask_remove has
                // set a new one.
                to_remove_.clear();
                if (platform::Window* w = confirm_window()) w->hide();
            });
        }
    }
    players_ = PlayerList::load(folder_);
    _rebuild_rows();
}

void PlayerPicker::open() {
    // Replaces the list in memory by the stored one, so a change that was not saved would be lost
    // here.
    players_ = PlayerList::load(folder_);
    _rebuild_rows();
    popup_centered();
}

void PlayerPicker::_save() { players_.save(folder_); }

void PlayerPicker::_rebuild_rows() {
    auto* list = node_as<platform::BoxContainer>(LIST_PATH);
    if (!list) return;
    for (platform::Element* row : list->children()) {
        row->hide();
        // Freeing is put off, so the loop can go on over the children, and the old rows stay in
        // the list for a while. Hiding them first takes them off the screen and lets row_button
        // tell them from the new ones.
        row->queue_free();
    }
    std::size_t index = 0;
    for (const std::string& player : players_.names()) {
        auto& row = list->add_child<platform::BoxContainer>(false, "Row" + std::to_string(index));
        row.set_separation(16.0);
        const bool current = PlayerList::same_name(player, players_.current());
        // With six colours the seventh row, index 6, gets the first colour again.
        const unsigned colour = ROW_COLOURS[index % std::size(ROW_COLOURS)];
        // The bytes in front of the current player's name are a check mark in UTF-8.
        Button& pick = KidWidgets::add_button(row, "Pick", current ? "\xE2\x9C\x93 " + player : player,
                                              KidWidgets::rgb(colour), ROW_SIZE, 56);
        pick.set_h_size_flags(platform::SizeFlags::kFill | platform::SizeFlags::kExpand);
        // The name is captured by value, because the loop's reference points into players_, which
        // open replaces while the button may still exist.
        pick.pressed.connect(*this, [this, player] { choose(player); });
        Button& remove = KidWidgets::add_button(row, "Remove", "X", KidWidgets::rgb(0xe9ecef), REMOVE_SIZE, 52,
                                                KidWidgets::rgb(0xd00000));
        remove.pressed.connect(*this, [this, player] { ask_remove(player); });
        ++index;
    }
    // Runs on each rebuild, so the button is disabled when the list fills up and enabled again
    // after a removal.
    if (auto* add = node_as<Button>(NEW_PLAYER_PATH)) add->set_disabled(players_.names().size() >= PlayerList::MAX_PLAYERS);
}

// Turns the name into its index in players_ and looks for the row numbered the same way: the third
// player's buttons are in "Row2".
Button* PlayerPicker::row_button(std::string_view name) const {
    auto* list = node_as<platform::BoxContainer>(LIST_PATH);
    if (!list) return nullptr;
    for (std::size_t i = 0; i < players_.names().size(); ++i) {
        if (!PlayerList::same_name(players_.names()[i], name)) continue;
        // Rows of an earlier build wait to be freed at the end of the frame; the last one counts.
        Button* found = nullptr;
        for (platform::Element* row : list->children()) {
            if (row->name() == "Row" + std::to_string(i) && row->visible()) found = row->node_as<Button>("Pick");
        }
        return found;
    }
    return nullptr;
}

// Both buttons of a player share one row, so this goes from the pick button up to the row and down
// again.
Button* PlayerPicker::remove_button(std::string_view name) const {
    Button* pick = row_button(name);
    return pick && pick->parent() ? pick->parent()->node_as<Button>("Remove") : nullptr;
}

void PlayerPicker::choose(const std::string& name) {
    _play_click();
    players_.set_current(name);
    _save();
    hide();
    // Emitted last, when the list is saved and the window hidden, so a listener may open another
    // window. The ticks in the rows are not redrawn here; the next open does that.
    chosen.emit(players_.current());
}

void PlayerPicker::_on_new_player_pressed() {
    _play_click();
    if (NameEntry* entry = name_entry()) entry->open();
}

void PlayerPicker::_on_name_submitted(const std::string& typed) {
    NameEntry* entry = name_entry();
    switch (players_.add(typed)) {
        case PlayerList::AddResult::Added: {
            // The new player is taken from the end of the list as the list stored the name, not as
            // it was typed. There is no save in this branch because choose does it. The other
            // results leave the name entry open with the reason, so the child can change the text.
            const std::string added = players_.names().back();
            if (entry) entry->hide();
            _rebuild_rows();
            choose(added);
            return;
        }
        case PlayerList::AddResult::Duplicate:
            if (entry) entry->show_message(TAKEN_TEXT);
            return;
        case PlayerList::AddResult::Full:
            if (entry) entry->show_message(FULL_TEXT);
            return;
        case PlayerList::AddResult::Empty:
            if (entry) entry->show_message(EMPTY_TEXT);
            return;
    }
}

void PlayerPicker::ask_remove(const std::string& name) {
    _play_click();
    platform::Window* confirm = confirm_window();
    if (!confirm) return;
    // Set after the window check, so no name is left waiting when there is nothing to ask with.
    to_remove_ = name;
    if (auto* text = confirm->node_as<platform::Label>(CONFIRM_TEXT_PATH)) text->set_text(name + " entfernen?");
    confirm->popup_centered();
}

void PlayerPicker::confirm_remove() {
    if (platform::Window* confirm = confirm_window()) confirm->hide();
    if (to_remove_.empty()) return;
    // Takes the name and empties the field in one step, so a second press on yes returns at the
    // check above.
    const std::string name = std::exchange(to_remove_, {});
    // Compared before the removal, while the list still holds the player.
    const bool was_current = PlayerList::same_name(name, players_.current());
    if (!players_.remove(name)) return;
    _save();
    if (QuestionManager* questions = services_.questions()) questions->forget_player(name);
    _rebuild_rows();
    // The empty name tells listeners that nobody is playing now. Removing another player leaves
    // the current one alone and emits nothing.
    if (was_current) chosen.emit(std::string());
}

}  // namespace game
