/*
 * Lets the player choose which themes the questions come from and which chosen theme gives the
 * look. The window builds one card per theme, keeps the choice in selected_themes_, and after each
 * change _update_ui_state redraws the labels and hands a non-empty choice to the question manager.
 * Own themes can be loaded from a picked file or removed; both end in a rescan of the managers and
 * then _rebuild_cards, because the cards and the selection hold plain pointers to theme records.
 * The managers hold the lasting state, and the window reads its selection back from them.
 */
#include "screens/theme_selector.h"

#include <algorithm>

#include "platform/core/main_loop.h"
#include "platform/io/file_pick.h"
#include "platform/scene/screen_service.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "quiz/name_forms.h"
#include "quiz/question_manager.h"
#include "quiz/theme_folders.h"
#include "screens/game_dialog.h"
#include "screens/theme_card.h"
#include "themes/own_theme_import.h"
#include "themes/theme_data.h"
#include "themes/theme_manager.h"
#include "themes/theme_package.h"

namespace game {

using platform::Button;
using platform::Color;
using platform::Label;

namespace {
// The back button while nothing is chosen: greyed and half see-through.
constexpr Color kBackDisabledTint{0.5f, 0.5f, 0.5f, 0.5f};
constexpr Color kBackEnabledTint{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kLoadCardFill{0.13f, 0.2f, 0.55f, 1.0f};
constexpr Color kLoadCardHover{0.22f, 0.3f, 0.7f, 1.0f};
constexpr Color kRemoveFill{0.72f, 0.13f, 0.13f, 1.0f};
constexpr Color kRemoveHover{0.85f, 0.25f, 0.25f, 1.0f};
constexpr platform::Vec2 kLoadCardMinSize{260.0, 150.0};
constexpr platform::Vec2 kRemoveMinSize{0.0, 60.0};
constexpr int kLoadFontSize = 34;
constexpr int kRemoveFontSize = 28;
constexpr platform::Vec2 kTellSize{900.0, 900.0};
constexpr platform::Vec2 kAskSize{860.0, 640.0};
constexpr int kTellTextSize = 30;
constexpr int kAskTextSize = 36;
// More findings than these make the dialog a wall of text; the rest are counted.
constexpr std::size_t kFindingsShown = 3;

// The frame shared by the window's own buttons; just the fill differs between looks.
platform::StyleBox box(Color fill) {
    platform::StyleBox b;
    b.fill = fill;
    b.border = kWhite;
    b.border_width = 3.0;
    b.corner_radius = 8.0;
    for (double& m : b.content_margin) m = 10.0;
    return b;
}

// A button of the window's own making, white text on `fill`.
Button& add_button(platform::Element& parent, std::string name, std::string_view text, platform::Vec2 min_size,
                   int font_size, Color fill, Color hover) {
    // Pressed takes the normal fill again, so pressing a hovered button visibly drops the hover
    // colour. The text style is copied from the button and altered, which keeps its other
    // settings.
    auto& button = parent.add_child<Button>(std::move(name));
    button.set_custom_minimum_size(min_size);
    button.set_focus_mode(platform::FocusMode::All);
    button.set_style(Button::Look::Normal, box(fill));
    button.set_style(Button::Look::Hover, box(hover));
    button.set_style(Button::Look::Pressed, box(fill));
    platform::TextStyle style = button.text_style();
    style.size = font_size;
    style.color = kWhite;
    style.outline_color = kBlack;
    style.outline_size = 4;
    button.set_text_style(style);
    button.set_autowrap(true);
    button.set_text(std::string(text));
    return button;
}

// The own theme's folder in the own themes folder, or "" for a shipped theme.
std::string own_folder_of(const ThemeData& theme) {
    // A folder path is the own themes path, the folder and a closing slash. With a prefix of 10
    // characters, prefix + "tiere/" has 16, and substr(10, 5) gives "tiere". The length check
    // comes first because a path with nothing after the prefix would make the subtraction wrap
    // around.
    const std::string& path = theme.folder_path;
    if (!path.starts_with(ThemeFolders::OWN_PATH) || path.size() <= ThemeFolders::OWN_PATH.size() + 1) return {};
    return path.substr(ThemeFolders::OWN_PATH.size(), path.size() - ThemeFolders::OWN_PATH.size() - 1);
}

// The first findings one after another, and how many more there are.
std::string listed(const std::vector<std::string>& findings) {
    // Each finding starts with a blank line, so the result can be appended straight to a heading.
    // Five findings give three texts and "2 weitere Meldungen"; four give three and the singular
    // form.
    std::string text;
    for (std::size_t i = 0; i < findings.size() && i < kFindingsShown; ++i) text += "\n\n" + findings[i];
    if (findings.size() > kFindingsShown) {
        const std::size_t more = findings.size() - kFindingsShown;
        text += "\n\n… und " + std::to_string(more) + (more == 1 ? " weitere Meldung" : " weitere Meldungen") +
                " (der Themen-Prüfer auf dem Computer zeigt alle).";
    }
    return text;
}
}  // namespace

namespace elements {
using platform::Declared;
using platform::Presence;
const Declared<platform::Element> TEMPLATE{ThemeSelector::TEMPLATE_CARD, Presence::Optional};
const Declared<platform::Control> GRID{"ThemeGrid"};
const Declared<Button> BACK{"BackButton"};
const Declared<Button> ALL_THEMES{"ButtonAllThemes"};
const Declared<platform::Control> SKIN_ROW{"SkinHBox"};
const Declared<platform::OptionButton> SKIN_DROPDOWN{"SkinDropdown"};
const Declared<platform::Control> WARNING{"WarningLabel"};
const Declared<Label> TOTAL{"Total"};
const Declared<Label> EASY_TOTAL{"EasyTotal"};
const Declared<Label> MEDIUM_TOTAL{"MediumTotal"};
const Declared<Label> HARD_TOTAL{"HardTotal"};
const Declared<Label> STATUS{"ThemeStatusLabel", Presence::Optional};
}  // namespace elements

platform::ElementDeclarations ThemeSelector::declared_elements() {
    using namespace elements;
    return {TEMPLATE, GRID, BACK, ALL_THEMES, SKIN_ROW, SKIN_DROPDOWN, WARNING, TOTAL, EASY_TOTAL, MEDIUM_TOTAL, HARD_TOTAL, STATUS};
}

ThemeSelector::ThemeSelector(std::string name) : Window(std::move(name)) {}

// Looks up by the record's address, so a pointer from before a rebuild is not a valid key; null
// when the theme has no card button.
Button* ThemeSelector::theme_button(const ThemeData* theme) const {
    const auto it = theme_buttons_.find(theme);
    return it == theme_buttons_.end() ? nullptr : it->second;
}

// Compares addresses, not names.
bool ThemeSelector::is_selected(const ThemeData* theme) const {
    return std::find(selected_themes_.begin(), selected_themes_.end(), theme) != selected_themes_.end();
}

// The order matters: the services come first because following the loading and reading the
// selection use them, the selection fills all_themes_ before the cards are made from it, and the
// cards must exist before _update_ui_state writes their labels.
void ThemeSelector::on_start() {
    // 0. The services, once: the window chooses among the themes for the questions.
    services_ = ScreenServices::find(*this, "ThemeSelector", {.themes = true, .questions = true});
    // Without this service no theme cards are built, as _create_theme_card needs its loader.
    screens_ = loop() ? loop()->backend<platform::ScreenService>() : nullptr;
    // 1. The design-time card only shows the layout in the description.
    if (Element* sample = elements::TEMPLATE.in(*this)) {
        // Hidden at once, since queue_free only queues the removal.
        sample->hide();
        sample->queue_free();
    }
    // 2. Controls.
    grid_ = elements::GRID.in(*this);
    back_button_ = elements::BACK.in(*this);
    all_themes_button_ = elements::ALL_THEMES.in(*this);
    skin_row_ = elements::SKIN_ROW.in(*this);
    skin_dropdown_ = elements::SKIN_DROPDOWN.in(*this);
    warning_label_ = elements::WARNING.in(*this);
    status_label_ = elements::STATUS.in(*this);
    _follow_theme_loading();
    if (back_button_) back_button_->pressed.connect(*this, [this] { _on_back_pressed(); });
    // Escape is the way back, and like the button it keeps the window open with nothing chosen.
    set_escape_action([this] { _on_back_pressed(); });
    if (all_themes_button_) all_themes_button_->pressed.connect(*this, [this] { _on_all_themes_toggled(); });
    if (skin_dropdown_) skin_dropdown_->item_selected.connect(*this, [this](int index) { _on_skin_selected(index); });
    // 3. to 5.
    _init_selection_from_managers();
    _load_themes();
    _show_totals();
    _update_ui_state();
}

// Keeps the status line in step with the theme manager, whose applied themes may still have to
// load.
void ThemeSelector::_follow_theme_loading() {
    ThemeManager* themes = services_.themes();
    if (!themes) return;
    // A null theme means that nothing is loading any more, and the empty text hides the line.
    themes->theme_loading.connect(*this, [this](ThemeData* theme) {
        _show_status(theme ? std::string(LOADING_BEFORE) + theme->theme_name + std::string(LOADING_AFTER) : std::string());
    });
    themes->theme_unavailable.connect(*this, [this](ThemeData& theme) {
        _show_status(std::string(UNAVAILABLE_BEFORE) + theme.theme_name + std::string(UNAVAILABLE_AFTER));
        // The skin drop-down shows the theme that stays.
        if (selected_themes_.size() > 1) _populate_skin_dropdown();
    });
    // A theme applied ends whatever the line said.
    themes->theme_changed.connect(*this, [this](ThemeData&) { _show_status({}); });
    // A load begun before this window connected has already sent its signal, so the current state
    // is asked for once.
    if (const ThemeData* waiting = themes->loading_theme()) {
        _show_status(std::string(LOADING_BEFORE) + waiting->theme_name + std::string(LOADING_AFTER));
    } else {
        _show_status({});
    }
}

// Empty text also hides the label, so callers clear the line by passing an empty string.
void ThemeSelector::_show_status(const std::string& text) {
    if (!status_label_) return;
    status_label_->set_text(text);
    status_label_->set_visible(!text.empty());
}

// Reports what the player can see: empty when the label or one of its parents is hidden, whatever
// text it holds.
std::string ThemeSelector::status_text() const {
    return status_label_ && status_label_->is_visible_in_tree() ? status_label_->text() : std::string();
}

// Rereads the choice but keeps the existing cards, so it suits a changed selection; a changed list
// of themes needs _rebuild_cards.
void ThemeSelector::refresh() {
    _init_selection_from_managers();
    _update_ui_state();
}

// Chooses in three steps: the question manager's active themes, or the current theme when none are
// active, and the first theme if that found nothing. The selection is therefore empty afterwards
// only when there are no themes at all.
void ThemeSelector::_init_selection_from_managers() {
    all_themes_.clear();
    selected_themes_.clear();
    ThemeManager* themes = services_.themes();
    if (themes) {
        // Plain pointers into the manager's list: the window does not keep a record alive, so this
        // must run again after a rescan.
        for (const auto& theme : themes->get_all_themes()) all_themes_.push_back(theme.get());
    }
    const QuestionManager* questions = services_.questions();
    const bool no_active = !questions || questions->active_themes().empty();
    if (no_active) {
        if (themes && themes->current_theme()) selected_themes_.push_back(themes->current_theme());
    } else {
        const auto& keys = questions->active_themes();
        for (ThemeData* theme : all_themes_) {
            // Active themes are stored as lower-case names, so "Tiere" matches the key "tiere".
            // The selection takes the order of all_themes_, not that of the keys.
            if (std::find(keys.begin(), keys.end(), lower_case(theme->theme_name)) != keys.end()) {
                selected_themes_.push_back(theme);
            }
        }
    }
    if (selected_themes_.empty() && !all_themes_.empty()) selected_themes_.push_back(all_themes_.front());
}

// The grid check here also covers the two methods called below, which use grid_ unchecked. The
// card for loading comes last, after the themes.
void ThemeSelector::_load_themes() {
    if (!grid_) return;
    for (ThemeData* theme : all_themes_) _create_theme_card(*theme);
    _create_load_own_card();
}

// Loading needs both a file picker and an importer, so the card and the remove buttons appear only
// where the loop offers the two together.
bool ThemeSelector::_own_themes_managed() const {
    return loop() && loop()->backend<platform::FilePick>() && loop()->backend<OwnThemeImport>();
}

void ThemeSelector::_create_load_own_card() {
    // Cleared before the early return so that no pointer from an earlier build remains.
    load_own_button_ = nullptr;
    if (!_own_themes_managed()) return;
    auto& card = grid_->add_child<platform::BoxContainer>(true, "LoadOwnThemeCard");
    card.set_h_size_flags(platform::SizeFlags::kFill | platform::SizeFlags::kExpand);
    Button& button = add_button(card, "LoadOwnThemeButton", LOAD_OWN_LABEL, kLoadCardMinSize, kLoadFontSize,
                                kLoadCardFill, kLoadCardHover);
    button.pressed.connect(*this, [this] { _on_load_own_pressed(); });
    load_own_button_ = &button;
}

void ThemeSelector::_add_remove_button(platform::Element& card, ThemeData& theme) {
    // Own themes the game keeps itself (the browser's) can be removed here.
    if (own_folder_of(theme).empty() || !_own_themes_managed()) return;
    Button& remove =
        add_button(card, "RemoveOwnThemeButton", REMOVE_OWN_LABEL, kRemoveMinSize, kRemoveFontSize, kRemoveFill, kRemoveHover);
    // The handler keeps the record's address; it is usable as long as the card, which
    // _rebuild_cards replaces after a rescan.
    ThemeData* record = &theme;
    remove.pressed.connect(*this, [this, record] { _on_remove_own_pressed(record); });
}

void ThemeSelector::_create_theme_card(ThemeData& theme) {
    if (!screens_) return;
    // A card that does not build is logged by the loader with its file and element.
    platform::SceneResult built = screens_->loader().instantiate(ThemeCard::DESCRIPTION);
    // `built` owns the card until the last line, so leaving early, here for a root of another
    // class, discards it.
    auto* card = dynamic_cast<ThemeCard*>(built.root.get());
    if (!card) return;
    // Numbered by the buttons registered so far, hence read before this card adds its own: the
    // first card becomes ThemeCard_0.
    card->set_name("ThemeCard_" + std::to_string(theme_buttons_.size()));
    card->show_theme(theme);
    ThemeData* record = &theme;
    if (Button* button = card->button()) {
        button->pressed.connect(*this, [this, record] { _on_theme_toggled(record); });
        theme_buttons_[record] = button;
    }
    _add_remove_button(*card, theme);
    // Handed over last, once colour, handlers and the remove button are in place; `card` is not
    // used after the move.
    grid_->add_child(std::move(built.root));
}

// Sums over all themes, not just the chosen ones. The total comes from question_count and is not
// worked out from the three levels.
void ThemeSelector::_show_totals() {
    int total = 0, easy = 0, medium = 0, hard = 0;
    for (const ThemeData* theme : all_themes_) {
        total += theme->question_count;
        easy += theme->easy_count;
        medium += theme->medium_count;
        hard += theme->hard_count;
    }
    const auto show = [this](const platform::Declared<Label>& declared, const std::string& text) {
        if (Label* label = declared.in(*this)) label->set_text(text);
    };
    show(elements::TOTAL, "Gesamt: " + std::to_string(total) + " Fragen");
    show(elements::EASY_TOTAL, "Easy Peasy: " + std::to_string(easy));
    show(elements::MEDIUM_TOTAL, "Tricky: " + std::to_string(medium));
    show(elements::HARD_TOTAL, "Genius: " + std::to_string(hard));
}

// The one place that turns selected_themes_ into what is shown; call it after each change to the
// selection. It also passes the choice on, so it is more than a redraw.
void ThemeSelector::_update_ui_state() {
    // Comparing sizes is enough, since toggling removes a chosen theme instead of adding it a
    // second time.
    const bool every = selected_themes_.size() == all_themes_.size();
    if (all_themes_button_) {
        std::string text(every ? CHECKED_PREFIX : UNCHECKED_PREFIX);
        text += ALL_THEMES_LABEL;
        all_themes_button_->set_text(text);
    }
    for (const auto& [theme, button] : theme_buttons_) {
        button->set_text(std::string(is_selected(theme) ? CHECKED_PREFIX : UNCHECKED_PREFIX) + theme->theme_name);
    }
    if (skin_row_) {
        // With a single theme there is no look to choose, so the row appears from two upwards. The
        // list is refilled each time because its entries mirror the selection.
        if (selected_themes_.size() > 1) {
            skin_row_->show();
            _populate_skin_dropdown();
        } else {
            skin_row_->hide();
        }
    }
    const bool none = selected_themes_.empty();
    if (warning_label_) warning_label_->set_visible(none);
    if (back_button_) {
        back_button_->set_disabled(none);
        back_button_->set_tint(none ? kBackDisabledTint : kBackEnabledTint);
    }
    // An empty choice is not passed on: the question manager keeps the last non-empty one while
    // the warning shows.
    if (!none) _apply_to_managers();
}

// Uses the same lower-case form that _init_selection_from_managers compares with. Both callers
// make sure that the selection is not empty.
void ThemeSelector::_apply_to_managers() {
    QuestionManager* questions = services_.questions();
    if (!questions) return;
    std::vector<std::string> keys;
    keys.reserve(selected_themes_.size());
    for (const ThemeData* theme : selected_themes_) keys.push_back(lower_case(theme->theme_name));
    questions->set_active_themes(keys);
}

// Entry i stands for selected_themes_[i], which _on_skin_selected relies on, so the list must be
// refilled whenever the selection or its order changes.
void ThemeSelector::_populate_skin_dropdown() {
    if (!skin_dropdown_) return;
    skin_dropdown_->clear();
    for (std::size_t i = 0; i < selected_themes_.size(); ++i) {
        skin_dropdown_->add_item(selected_themes_[i]->theme_name, static_cast<int>(i));
    }
    const ThemeManager* themes = services_.themes();
    const ThemeData* current = themes ? themes->current_theme() : nullptr;
    // Nothing chosen when the current theme is not among the selected ones.
    int chosen = -1;
    if (current) {
        for (int i = 0; i < skin_dropdown_->item_count(); ++i) {
            // Matches by displayed name and stops at the first hit.
            if (skin_dropdown_->item_text(i) == current->theme_name) {
                chosen = i;
                break;
            }
        }
    }
    skin_dropdown_->select(chosen);
}

void ThemeSelector::_play_select() const { services_.play("select.mp3"); }

// Removes a chosen theme or appends a new one, so the selection keeps the order of the clicks
// until it is next read from the managers.
void ThemeSelector::_on_theme_toggled(ThemeData* theme) {
    _play_select();
    const auto it = std::find(selected_themes_.begin(), selected_themes_.end(), theme);
    if (it != selected_themes_.end()) {
        selected_themes_.erase(it);
    } else {
        selected_themes_.push_back(theme);
    }
    ThemeManager* themes = services_.themes();
    // The theme shown should be one of the chosen. With A and B chosen and A shown, taking A away
    // applies B. When the last theme is taken away the look stays, as there is nothing to change
    // to.
    if (themes && !selected_themes_.empty() && !is_selected(themes->current_theme())) {
        themes->apply_theme(selected_themes_.front());
    }
    _update_ui_state();
}

// Switches between all themes and a single one. Going back keeps the current theme, or the first
// if there is none, so this button does not lead to an empty selection.
void ThemeSelector::_on_all_themes_toggled() {
    _play_select();
    if (all_themes_.empty()) return;  // nothing to choose among
    if (selected_themes_.size() == all_themes_.size()) {
        const ThemeManager* themes = services_.themes();
        ThemeData* current = themes ? themes->current_theme() : nullptr;
        selected_themes_.assign(1, current ? current : all_themes_.front());
    } else {
        selected_themes_ = all_themes_;
    }
    _update_ui_state();
}

void ThemeSelector::_on_skin_selected(int index) {
    // The drop-down can report an index without an entry, such as -1 for nothing chosen; the sign
    // is tested before the cast to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= selected_themes_.size()) return;
    if (ThemeManager* themes = services_.themes()) themes->apply_theme(selected_themes_[static_cast<std::size_t>(index)]);
}

// Run this after the managers have rescanned. It discards the old cards, including the one for
// loading, and repeats the steps of on_start that depend on the list of themes.
void ThemeSelector::_rebuild_cards() {
    if (grid_) {
        for (Element* card : grid_->children()) {
            card->hide();
            card->queue_free();
        }
    }
    // Emptied before the new cards are made: the keys are addresses of earlier records, and the
    // card numbers start from this map's size.
    theme_buttons_.clear();
    load_own_button_ = nullptr;
    _init_selection_from_managers();
    _load_themes();
    _show_totals();
    _update_ui_state();
}

void ThemeSelector::_on_load_own_pressed() { load_own_theme(*this); }

// `report_on` is the element the result dialog opens on, so another screen can start the import
// and show the outcome itself.
void ThemeSelector::load_own_theme(platform::Element& report_on) {
    auto* picker = loop() ? loop()->backend<platform::FilePick>() : nullptr;
    if (!picker) return;
    _play_select();
    // The picker answers through a callback, perhaps after this window or the reporting element is
    // gone, so both are held as references that are checked then. Without the reporting element
    // the dialog opens on this window; without the window the answer is dropped.
    platform::ElementRef<ThemeSelector> self = this;
    platform::ElementRef<platform::Element> report = &report_on;
    picker->pick(LOAD_OWN_KINDS, ThemePackage::MAX_PICKED_BYTES,
                 [self, report](const std::string& name, std::string bytes, const std::string& error) {
                     ThemeSelector* selector = self.get();
                     platform::Element* parent = report.get();
                     if (selector) selector->_take_own_theme(name, bytes, error, parent ? *parent : *selector);
                 });
}

// Takes the picker's answer through import, rescan, choice and rebuild, then reports. A failed
// import returns before the rescans, so the cards and the selection stay as they were.
void ThemeSelector::_take_own_theme(const std::string& name, const std::string& bytes, const std::string& error,
                                    platform::Element& report_on) {
    auto* importer = loop() ? loop()->backend<OwnThemeImport>() : nullptr;
    if (!importer) return;
    // An empty name covers both a cancelled choice and a failed read; the error text tells them
    // apart.
    if (name.empty()) {
        // Nothing chosen: nothing to say. A file that could not be read: say why.
        if (!error.empty()) _tell(report_on, "Thema nicht geladen", error);
        return;
    }
    const OwnThemeImport::Outcome outcome = importer->import(name, bytes);
    if (!outcome.installed) {
        _tell(report_on, "Thema nicht geladen", "„" + name + "“ wurde nicht geladen:" + listed(outcome.errors));
        return;
    }
    // Built in the form of folder_path, with the closing slash, so that the comparison below can
    // find the new record.
    const std::string path = std::string(ThemeFolders::OWN_PATH) + outcome.folder + "/";
    ThemeManager* themes = services_.themes();
    QuestionManager* questions = services_.questions();
    if (themes) themes->rescan_themes(path);
    if (questions) questions->rescan_themes();
    // Searched for after the rescan, as the record comes from the renewed list. It stays null if
    // the manager did not take up the folder, and the message then names the folder instead.
    ThemeData* loaded = nullptr;
    if (themes) {
        for (const auto& theme : themes->get_all_themes()) {
            if (theme->folder_path == path) loaded = theme.get();
        }
    }
    // The new theme is chosen alone: "Fertig" and a new game play it.
    if (loaded && themes) {
        themes->apply_theme(loaded);
        if (questions) questions->set_active_themes({lower_case(loaded->theme_name)});
    }
    // Must follow set_active_themes: the rebuild reads the selection from the question manager,
    // which is how the new theme's card comes up as the chosen one.
    _rebuild_cards();
    const std::string shown = loaded ? loaded->theme_name : outcome.folder;
    std::string text = "„" + shown + "“ steht jetzt bei den Themen" + (outcome.replaced ? " und ersetzt das bisherige." : ".");
    // One question reads "1 Frage.", twelve read "12 Fragen.".
    if (loaded) text += " " + std::to_string(loaded->question_count) + (loaded->question_count == 1 ? " Frage." : " Fragen.");
    for (const auto& note : outcome.notes) text += "\n\n" + note;
    if (!outcome.warnings.empty()) text += "\n\nHinweise des Themen-Prüfers:" + listed(outcome.warnings);
    _tell(report_on, "Thema geladen", text);
}

// Asks first; the removal itself happens in _remove_own_theme after "Ja".
void ThemeSelector::_on_remove_own_pressed(ThemeData* theme) {
    if (!theme) return;
    _play_select();
    const std::string folder = own_folder_of(*theme);
    if (folder.empty()) return;
    GameDialog::Content ask;
    ask.title = "Thema entfernen";
    ask.size = kAskSize;
    ask.text = "Soll das Thema „" + theme->theme_name +
               "“ entfernt werden?\n\nSeine Fragen, Bilder und Klänge werden aus diesem Browser gelöscht.";
    ask.text_size = kAskTextSize;
    ask.left_text = "Ja";
    ask.right_text = "Nein";
    platform::ElementRef<ThemeSelector> self = this;
    GameDialog::open(
        *this, ask,
        [self, folder](platform::Window& dialog) {
            GameDialog::close(dialog);
            if (ThemeSelector* selector = self.get()) selector->_remove_own_theme(folder);
        },
        &GameDialog::close);
}

void ThemeSelector::_remove_own_theme(const std::string& folder) {
    auto* importer = loop() ? loop()->backend<OwnThemeImport>() : nullptr;
    // A missing importer and a refused removal give the same message, and neither touches the
    // cards.
    if (!importer || !importer->remove(folder)) {
        _tell("Thema nicht entfernt", "Das Thema ließ sich nicht entfernen.");
        return;
    }
    // Both managers rescan before the rebuild, which reads the themes from one and the selection
    // from the other. If no active name matches a remaining theme, the first theme becomes the
    // choice.
    if (ThemeManager* themes = services_.themes()) themes->rescan_themes();
    if (QuestionManager* questions = services_.questions()) questions->rescan_themes();
    _rebuild_cards();
}

// A message with a single button; both handlers just close it, so either way out has the same
// effect.
void ThemeSelector::_tell(platform::Element& parent, const std::string& title, const std::string& text) {
    GameDialog::Content content;
    content.title = title;
    content.size = kTellSize;
    content.text = text;
    content.text_size = kTellTextSize;
    content.left_text = "OK";
    GameDialog::open(parent, content, &GameDialog::close, &GameDialog::close);
}

void ThemeSelector::_on_back_pressed() {
    // Escape calls this too, and a disabled button does not stop it, so the check is needed here.
    if (selected_themes_.empty()) return;
    _play_select();
    _apply_to_managers();
    // Hides the window and keeps its cards, so refresh can bring the same window up to date later.
    hide();
}

}  // namespace game
