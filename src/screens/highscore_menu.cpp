/*
 * Shows the highscores as one label row per place. on_start() finds the services and the data
 * folder, ties the back button and Escape to the same handler and calls refresh(), which discards
 * the old rows and builds MAX_ENTRIES new ones from the store. The marked player is read only
 * while rows are built, so a name set later shows at the next refresh(). A row's colour also
 * serves as the record of whether it is marked.
 */
#include "screens/highscore_menu.h"

#include "platform/core/main_loop.h"
#include "platform/io/user_data_folder.h"
#include "platform/ui/box_container.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "storage/highscore_store.h"
#include "storage/player_list.h"
#include "storage/player_name.h"

namespace game {

using platform::Json;

namespace {

// The name as text: a string as it is, any other value in its JSON form, nothing for null.
std::string name_of(const Json& entry) {
    if (!entry.is_object()) return {};
    const auto it = entry.find("name");
    if (it == entry.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A number stored as the name, such as 42, is shown as the text 42.
    return platform::write_json(*it);
}

}  // namespace

HighscoreMenu::HighscoreMenu(std::string name) : Window(std::move(name)) {}

std::string HighscoreMenu::row_text(int place, const Json& entry) {
    std::string name = clean_player_name(name_of(entry));
    // Tested after cleaning, so a name that cleaning leaves empty gets the placeholder too.
    if (name.empty()) name = std::string(EMPTY_NAME);
    return std::to_string(place) + ". " + name + " - " + std::to_string(HighscoreStore::_rank_of(entry));
}

platform::ElementDeclarations HighscoreMenu::declared_elements() {
    return {platform::Declared<platform::BoxContainer>(ENTRIES_PATH), platform::Declared<platform::Button>(BACK_BUTTON_PATH)};
}

platform::BoxContainer* HighscoreMenu::entries() const { return node_as<platform::BoxContainer>(ENTRIES_PATH); }

void HighscoreMenu::on_start() {
    services_ = ScreenServices::find(*this, "HighscoreMenu", {});
    folder_ = loop() ? loop()->backend<platform::UserDataFolder>() : nullptr;
    if (auto* back = node_as<platform::Button>(BACK_BUTTON_PATH)) back->pressed.connect(*this, [this] { _on_back_pressed(); });
    set_escape_action([this] { _on_back_pressed(); });
    refresh();
}

void HighscoreMenu::refresh() {
    platform::BoxContainer* list = entries();
    if (!list) return;
    for (platform::Element* row : list->children()) {
        // Out of the way at once, so the new rows take their places in this frame's layout.
        row->hide();
        // Freed at the end of the frame rather than here, while the list's children are still
        // being walked.
        row->queue_free();
    }
    const Json scores = HighscoreStore::ensure_min_entries(folder_);
    // Used for places without a score. It is declared outside the loop because `entry` may refer
    // to it.
    const Json empty = Json::object();
    for (int place = 1; place <= HighscoreStore::MAX_ENTRIES; ++place) {
        const auto index = static_cast<std::size_t>(place - 1);
        // Places count from 1 and the array from 0: with three scores, place 4 looks for index 3,
        // finds it out of range and takes the empty entry.
        const Json& entry = index < scores.size() ? scores[index] : empty;
        auto& row = list->add_child<platform::Label>("Row" + std::to_string(place), row_text(place, entry));
        platform::TextStyle style = row.text_style();
        // The current player finds their own scores in gold and bold.
        const bool marked = !marked_player_.empty() && PlayerList::same_name(clean_player_name(name_of(entry)), marked_player_);
        style.font = marked ? std::string(MARKED_FONT) : std::string(DISPLAY_FONT);
        style.size = ROW_FONT_SIZE;
        style.color = marked ? MARKED_COLOR : ROW_COLOR;
        style.outline_color = {0.0f, 0.0f, 0.0f, 1.0f};
        style.outline_size = ROW_OUTLINE_SIZE;
        row.set_text_style(style);
        row.set_h_align(platform::HAlign::Left);
    }
}

void HighscoreMenu::set_marked_player(std::string name) { marked_player_ = std::move(name); }

// Relies on the colour that refresh() gave the row, so MARKED_COLOR has to differ from ROW_COLOR.
bool HighscoreMenu::is_marked(const platform::Label& row) const { return row.text_style().color == MARKED_COLOR; }

void HighscoreMenu::_on_back_pressed() {
    services_.play("select.mp3");
    // The window is hidden, not freed, so its rows remain until the next refresh().
    hide();
}

}  // namespace game
