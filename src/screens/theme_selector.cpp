#include "screens/theme_selector.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "platform/core/main_loop.h"
#include "platform/io/file_pick.h"
#include "platform/ui/box_container.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/scroll_container.h"
#include "quiz/name_forms.h"
#include "quiz/question_manager.h"
#include "quiz/theme_folders.h"
#include "screens/game_dialog.h"
#include "themes/own_theme_import.h"
#include "themes/theme_data.h"
#include "themes/theme_package.h"
#include "themes/theme_manager.h"

namespace game {

using platform::Button;
using platform::Color;
using platform::Label;

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kSeparatorGrey{0.7f, 0.7f, 0.7f, 1.0f};
constexpr platform::Vec2 kCardMinSize{260.0, 180.0};
constexpr platform::Vec2 kCardButtonMinSize{260.0, 150.0};
constexpr int kCardFontSize = 36;
constexpr int kCountFontSize = 28;
constexpr int kTotalFontSize = 32;
constexpr int kDetailFontSize = 28;
constexpr int kOutlineSize = 6;
constexpr int kPopupFontSize = 36;
constexpr double kPopupSeparation = 16.0;
constexpr double kPopupMinWidth = 520.0;
constexpr Color kLoadCardFill{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Color kRemoveFill{0.78f, 0.16f, 0.16f, 1.0f};
constexpr platform::Vec2 kRemoveButtonMinSize{0.0, 64.0};
constexpr int kRemoveFontSize = 30;
constexpr platform::Vec2 kTellSize{900.0, 1000.0};
constexpr platform::Vec2 kAskSize{860.0, 640.0};
constexpr int kTellTextSize = 30;
// More findings than these make the dialog a wall of text; the rest are counted.
constexpr std::size_t kFindingsShown = 3;

// The own theme's folder in the own themes folder, or "" for a shipped theme.
std::string own_folder_of(const ThemeData& theme) {
    const std::string& path = theme.folder_path;
    if (!path.starts_with(ThemeFolders::OWN_PATH) || path.size() <= ThemeFolders::OWN_PATH.size() + 1) return {};
    return path.substr(ThemeFolders::OWN_PATH.size(), path.size() - ThemeFolders::OWN_PATH.size() - 1);
}

// The first findings one after another, and how many more there are.
std::string listed(const std::vector<std::string>& findings) {
    std::string text;
    for (std::size_t i = 0; i < findings.size() && i < kFindingsShown; ++i) text += "\n\n" + findings[i];
    if (findings.size() > kFindingsShown) {
        const std::size_t more = findings.size() - kFindingsShown;
        text += "\n\n… und " + std::to_string(more) + (more == 1 ? " weitere Meldung" : " weitere Meldungen") +
                " (der Themen-Prüfer auf dem Computer zeigt alle).";
    }
    return text;
}

Color scaled(Color c, float factor) {
    return {std::min(c.r * factor, 1.0f), std::min(c.g * factor, 1.0f), std::min(c.b * factor, 1.0f), c.a};
}

// Part of the way towards white.
Color lighter(Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

platform::StyleBox card_box(Color fill, Color border) {
    platform::StyleBox box;
    box.fill = fill;
    box.border = border;
    box.border_width = 3.0;
    box.corner_radius = 8.0;
    for (double& m : box.content_margin) m = 10.0;
    return box;
}

Label& add_text(platform::Element& parent, std::string name, const std::string& text, int size, Color color) {
    auto& label = parent.add_child<Label>(std::move(name), text);
    platform::TextStyle style = label.text_style();
    style.size = size;
    style.color = color;
    style.outline_color = kBlack;
    style.outline_size = kOutlineSize;
    label.set_text_style(style);
    return label;
}

}  // namespace

namespace elements {
using platform::Declared;
using platform::Presence;
const Declared<platform::Element> TEMPLATE{ThemeSelector::TEMPLATE_CARD, Presence::Optional};
const Declared<platform::Control> GRID{"ThemeGrid"};
const Declared<platform::ScrollContainer> LIST{"ThemeList"};
const Declared<Button> BACK{"BackButton"};
const Declared<Button> ALL_THEMES{"ButtonAllThemes"};
const Declared<platform::Control> SKIN_ROW{"SkinHBox"};
const Declared<platform::OptionButton> SKIN_DROPDOWN{"SkinDropdown"};
const Declared<platform::Control> WARNING{"WarningLabel"};
const Declared<platform::Control> BOTTOM_ROW{"BottomRow", Presence::Optional};
}  // namespace elements

platform::ElementDeclarations ThemeSelector::declared_elements() {
    using namespace elements;
    return {TEMPLATE, GRID, LIST, BACK, ALL_THEMES, SKIN_ROW, SKIN_DROPDOWN, WARNING, BOTTOM_ROW};
}

ThemeSelector::ThemeSelector(std::string name) : Window(std::move(name)) {}

ThemeManager* ThemeSelector::theme_manager() const {
    return loop() ? loop()->service<ThemeManager>("ThemeManager") : nullptr;
}

QuestionManager* ThemeSelector::question_manager() const {
    return loop() ? loop()->service<QuestionManager>("QuestionManager") : nullptr;
}

Button* ThemeSelector::theme_button(const ThemeData* theme) const {
    const auto it = theme_buttons_.find(theme);
    return it == theme_buttons_.end() ? nullptr : it->second;
}

bool ThemeSelector::is_selected(const ThemeData* theme) const {
    return std::find(selected_themes_.begin(), selected_themes_.end(), theme) != selected_themes_.end();
}

void ThemeSelector::on_start() {
    // 1. The design-time card only shows the layout in the description.
    if (Element* sample = elements::TEMPLATE.in(*this)) {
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
    if (back_button_) back_button_->pressed.connect(*this, [this] { _on_back_pressed(); });
    // Escape is the way back, and like the button it keeps the window open with nothing chosen.
    set_escape_action([this] { _on_back_pressed(); });
    if (all_themes_button_) all_themes_button_->pressed.connect(*this, [this] { _on_all_themes_toggled(); });
    if (skin_dropdown_) {
        skin_dropdown_->item_selected.connect(*this, [this](int index) { _on_skin_selected(index); });
        platform::TextStyle popup = skin_dropdown_->popup_text_style();
        popup.size = kPopupFontSize;
        skin_dropdown_->set_popup_text_style(popup);
        skin_dropdown_->set_popup_item_separation(kPopupSeparation);
        skin_dropdown_->set_popup_min_width(kPopupMinWidth);
    }
    // 3.
    _wrap_grid();
    // 4. to 6.
    _init_selection_from_managers();
    _load_themes();
    _create_totals_row();
    _update_ui_state();
}

void ThemeSelector::_wrap_grid() {
    platform::ScrollContainer* list = elements::LIST.in(*this);
    if (!list || !grid_) return;
    // The stack fills the scroll area's width, and the grid the stack's.
    auto& wrapper = list->add_child<platform::BoxContainer>(true, "ScrollWrapper");
    wrapper.set_h_size_flags(platform::SizeFlags::kFill | platform::SizeFlags::kExpand);
    grid_->reparent(wrapper, false);
}

void ThemeSelector::_init_selection_from_managers() {
    all_themes_.clear();
    selected_themes_.clear();
    ThemeManager* themes = theme_manager();
    if (themes) {
        for (const auto& theme : themes->get_all_themes()) all_themes_.push_back(theme.get());
    }
    const QuestionManager* questions = question_manager();
    const bool no_active = !questions || questions->active_themes().empty();
    if (no_active) {
        if (themes && themes->current_theme()) selected_themes_.push_back(themes->current_theme());
    } else {
        const auto& keys = questions->active_themes();
        for (ThemeData* theme : all_themes_) {
            if (std::find(keys.begin(), keys.end(), lower_case(theme->theme_name)) != keys.end()) {
                selected_themes_.push_back(theme);
            }
        }
    }
    if (selected_themes_.empty() && !all_themes_.empty()) selected_themes_.push_back(all_themes_.front());
}

void ThemeSelector::_load_themes() {
    if (!grid_) return;
    for (ThemeData* theme : all_themes_) _create_theme_card(*theme);
    _create_load_own_card();
}

void ThemeSelector::_create_load_own_card() {
    load_own_button_ = nullptr;
    if (!loop() || !loop()->backend<platform::FilePick>() || !loop()->backend<OwnThemeImport>()) return;
    auto& card = grid_->add_child<platform::BoxContainer>(true, "LoadOwnThemeCard");
    built_.push_back(&card);
    card.set_custom_minimum_size(kCardMinSize);
    card.set_h_size_flags(platform::SizeFlags::kFill | platform::SizeFlags::kExpand);
    auto& button = card.add_child<Button>("LoadOwnThemeButton");
    button.set_custom_minimum_size(kCardButtonMinSize);
    button.set_focus_mode(platform::FocusMode::All);
    button.set_style(Button::Look::Normal, card_box(kLoadCardFill, kWhite));
    button.set_style(Button::Look::Hover, card_box(lighter(kLoadCardFill, 0.25f), kWhite));
    button.set_style(Button::Look::Pressed, card_box(scaled(kLoadCardFill, 0.6f), kWhite));
    platform::TextStyle style = button.text_style();
    style.size = kCardFontSize;
    style.color = kWhite;
    style.outline_color = kBlack;
    style.outline_size = kOutlineSize;
    button.set_text_style(style);
    button.set_autowrap(true);
    button.set_text(std::string(LOAD_OWN_LABEL));
    button.pressed.connect(*this, [this] { _on_load_own_pressed(); });
    load_own_button_ = &button;
}

void ThemeSelector::_create_theme_card(ThemeData& theme) {
    auto& card = grid_->add_child<platform::BoxContainer>(true, "ThemeCard_" + std::to_string(theme_buttons_.size()));
    card.set_custom_minimum_size(kCardMinSize);
    card.set_separation(6.0);
    // The cards share the grid's width, so a few themes still fill the window.
    card.set_h_size_flags(platform::SizeFlags::kFill | platform::SizeFlags::kExpand);

    auto& button = card.add_child<Button>("ThemeButton");
    button.set_custom_minimum_size(kCardButtonMinSize);
    button.set_focus_mode(platform::FocusMode::Click);
    const Color fill = theme.quiz_area_background;
    button.set_style(Button::Look::Normal, card_box(fill, kWhite));
    button.set_style(Button::Look::Hover, card_box(lighter(fill, 0.25f), kWhite));
    button.set_style(Button::Look::Pressed, card_box(scaled(fill, 0.6f), kWhite));
    button.set_style(Button::Look::Disabled, card_box(fill, kWhite));
    platform::TextStyle style = button.text_style();
    style.size = kCardFontSize;
    style.color = kWhite;
    style.outline_color = kBlack;
    style.outline_size = kOutlineSize;
    button.set_text_style(style);
    button.set_autowrap(true);
    ThemeData* record = &theme;
    button.pressed.connect(*this, [this, record] { _on_theme_toggled(record); });
    theme_buttons_[record] = &button;

    auto& counts = card.add_child<platform::BoxContainer>(false, "Counts");
    counts.set_alignment(platform::BoxAlignment::Center);
    counts.set_separation(0.0);
    add_text(counts, "Easy", std::to_string(theme.easy_count), kCountFontSize, COLOR_EASY);
    add_text(counts, "Separator1", " / ", kCountFontSize, kSeparatorGrey);
    add_text(counts, "Medium", std::to_string(theme.medium_count), kCountFontSize, COLOR_MEDIUM);
    add_text(counts, "Separator2", " / ", kCountFontSize, kSeparatorGrey);
    add_text(counts, "Hard", std::to_string(theme.hard_count), kCountFontSize, COLOR_HARD);
    built_.push_back(&card);

    // Own themes that the game keeps itself (the browser's) can be removed here.
    if (own_folder_of(theme).empty() || !loop() || !loop()->backend<platform::FilePick>() ||
        !loop()->backend<OwnThemeImport>()) {
        return;
    }
    auto& remove = card.add_child<Button>("RemoveOwnThemeButton");
    remove.set_custom_minimum_size(kRemoveButtonMinSize);
    remove.set_focus_mode(platform::FocusMode::All);
    remove.set_style(Button::Look::Normal, card_box(kRemoveFill, kWhite));
    remove.set_style(Button::Look::Hover, card_box(lighter(kRemoveFill, 0.25f), kWhite));
    remove.set_style(Button::Look::Pressed, card_box(scaled(kRemoveFill, 0.7f), kWhite));
    platform::TextStyle remove_style = remove.text_style();
    remove_style.size = kRemoveFontSize;
    remove_style.color = kWhite;
    remove_style.outline_color = kBlack;
    remove_style.outline_size = 4;
    remove.set_text_style(remove_style);
    remove.set_text(std::string(REMOVE_OWN_LABEL));
    remove.pressed.connect(*this, [this, record] { _on_remove_own_pressed(record); });
}

void ThemeSelector::_create_totals_row() {
    int total = 0, easy = 0, medium = 0, hard = 0;
    for (const ThemeData* theme : all_themes_) {
        total += theme->question_count;
        easy += theme->easy_count;
        medium += theme->medium_count;
        hard += theme->hard_count;
    }
    // Beside the back button when the description has a bottom row, else in the window's
    // lower right corner.
    Element* row = elements::BOTTOM_ROW.in(*this);
    auto& totals = (row ? *row : static_cast<Element&>(*this)).add_child<platform::BoxContainer>(true, "Totals");
    built_.push_back(&totals);
    totals.set_separation(2.0);
    totals.set_alignment(platform::BoxAlignment::End);
    totals.set_h_size_flags(platform::SizeFlags::kFill | platform::SizeFlags::kExpand);
    totals.set_v_size_flags(platform::SizeFlags::kShrinkCenter);
    if (!row) {
        totals.set_anchors({1.0, 1.0, 1.0, 1.0});
        totals.set_offsets({-20.0, -20.0, -20.0, -20.0});
    }
    Label& sum = add_text(totals, "Total", "Gesamt: " + std::to_string(total) + " Fragen", kTotalFontSize, kWhite);
    sum.set_h_align(platform::HAlign::Right);
    auto& detail = totals.add_child<platform::BoxContainer>(false, "Detail");
    detail.set_alignment(platform::BoxAlignment::End);
    detail.set_separation(0.0);
    add_text(detail, "EasyTotal", "Easy Peasy: " + std::to_string(easy), kDetailFontSize, COLOR_EASY);
    add_text(detail, "Separator1", "  \u00b7  ", kDetailFontSize, kSeparatorGrey);
    add_text(detail, "MediumTotal", "Tricky: " + std::to_string(medium), kDetailFontSize, COLOR_MEDIUM);
    add_text(detail, "Separator2", "  \u00b7  ", kDetailFontSize, kSeparatorGrey);
    add_text(detail, "HardTotal", "Genius: " + std::to_string(hard), kDetailFontSize, COLOR_HARD);
}

void ThemeSelector::_update_ui_state() {
    const bool every = selected_themes_.size() == all_themes_.size();
    if (all_themes_button_) {
        all_themes_button_->set_text(std::string(every ? CHECKED_PREFIX : UNCHECKED_PREFIX) +
                                     std::string(ALL_THEMES_LABEL));
    }
    for (const auto& [theme, button] : theme_buttons_) {
        button->set_text(std::string(is_selected(theme) ? CHECKED_PREFIX : UNCHECKED_PREFIX) + theme->theme_name);
    }
    if (skin_row_) {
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
        back_button_->set_tint(none ? Color{0.5f, 0.5f, 0.5f, 0.5f} : Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    if (!none) _apply_to_managers();
}

void ThemeSelector::_apply_to_managers() {
    QuestionManager* questions = question_manager();
    if (!questions) return;
    std::vector<std::string> keys;
    keys.reserve(selected_themes_.size());
    for (const ThemeData* theme : selected_themes_) keys.push_back(lower_case(theme->theme_name));
    questions->set_active_themes(keys);
}

void ThemeSelector::_populate_skin_dropdown() {
    if (!skin_dropdown_) return;
    skin_dropdown_->clear();
    for (std::size_t i = 0; i < selected_themes_.size(); ++i) {
        skin_dropdown_->add_item(selected_themes_[i]->theme_name, static_cast<int>(i));
    }
    const ThemeManager* themes = theme_manager();
    const ThemeData* current = themes ? themes->current_theme() : nullptr;
    // Nothing chosen when the current theme is not among the selected ones.
    int chosen = -1;
    if (current) {
        for (int i = 0; i < skin_dropdown_->item_count(); ++i) {
            if (skin_dropdown_->item_text(i) == current->theme_name) {
                chosen = i;
                break;
            }
        }
    }
    skin_dropdown_->select(chosen);
}

void ThemeSelector::_play_select() const {
    if (!loop()) return;
    auto* sound = loop()->service<SoundManager>("SoundManager");
    if (!sound) return;
    const ThemeManager* themes = theme_manager();
    sound->play_sfx("select.mp3", themes ? themes->current_theme() : nullptr);
}

void ThemeSelector::_on_theme_toggled(ThemeData* theme) {
    _play_select();
    const auto it = std::find(selected_themes_.begin(), selected_themes_.end(), theme);
    if (it != selected_themes_.end()) {
        selected_themes_.erase(it);
    } else {
        selected_themes_.push_back(theme);
    }
    ThemeManager* themes = theme_manager();
    if (themes && !selected_themes_.empty() && !is_selected(themes->current_theme())) {
        themes->apply_theme(selected_themes_.front());
    }
    _update_ui_state();
}

void ThemeSelector::_on_all_themes_toggled() {
    _play_select();
    if (all_themes_.empty()) return;  // nothing to choose among
    if (selected_themes_.size() == all_themes_.size()) {
        const ThemeManager* themes = theme_manager();
        ThemeData* current = themes ? themes->current_theme() : nullptr;
        selected_themes_.assign(1, current ? current : all_themes_.front());
    } else {
        selected_themes_ = all_themes_;
    }
    _update_ui_state();
}

void ThemeSelector::_on_skin_selected(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= selected_themes_.size()) return;
    if (ThemeManager* themes = theme_manager()) themes->apply_theme(selected_themes_[static_cast<std::size_t>(index)]);
}

void ThemeSelector::_rebuild_cards() {
    for (Element* element : built_) {
        element->hide();
        element->queue_free();
    }
    built_.clear();
    theme_buttons_.clear();
    load_own_button_ = nullptr;
    _init_selection_from_managers();
    _load_themes();
    _create_totals_row();
    _update_ui_state();
}

void ThemeSelector::_on_load_own_pressed() {
    auto* picker = loop() ? loop()->backend<platform::FilePick>() : nullptr;
    if (!picker) return;
    _play_select();
    platform::ElementRef<ThemeSelector> self = this;
    picker->pick(LOAD_OWN_KINDS, ThemePackage::MAX_PICKED_BYTES,
                 [self](const std::string& name, std::string bytes, const std::string& error) {
                     if (ThemeSelector* selector = self.get()) selector->_take_own_theme(name, bytes, error);
                 });
}

void ThemeSelector::_take_own_theme(const std::string& name, const std::string& bytes, const std::string& error) {
    auto* importer = loop() ? loop()->backend<OwnThemeImport>() : nullptr;
    if (!importer) return;
    if (name.empty()) {
        // Nothing chosen: nothing to say. A file that could not be read: say why.
        if (!error.empty()) _tell("Thema nicht geladen", error);
        return;
    }
    const OwnThemeImport::Outcome outcome = importer->import(name, bytes);
    if (!outcome.installed) {
        std::string text = "„" + name + "“ wurde nicht geladen:" + listed(outcome.errors);
        _tell("Thema nicht geladen", text);
        return;
    }
    const std::string path = std::string(ThemeFolders::OWN_PATH) + outcome.folder + "/";
    ThemeManager* themes = theme_manager();
    if (themes) themes->rescan_themes(path);
    if (QuestionManager* questions = question_manager()) questions->rescan_themes();
    ThemeData* loaded = nullptr;
    if (themes) {
        for (const auto& theme : themes->get_all_themes()) {
            if (theme->folder_path == path) loaded = theme.get();
        }
    }
    // The new theme is chosen alone: "Fertig" and a new game play it.
    if (loaded && themes) {
        themes->apply_theme(loaded);
        if (QuestionManager* questions = question_manager()) questions->set_active_themes({lower_case(loaded->theme_name)});
    }
    _rebuild_cards();
    const std::string shown = loaded ? loaded->theme_name : outcome.folder;
    std::string text = "„" + shown + "“ steht jetzt bei den Themen" + (outcome.replaced ? " und ersetzt das bisherige." : ".");
    if (loaded) {
        text += " " + std::to_string(loaded->question_count) + (loaded->question_count == 1 ? " Frage." : " Fragen.");
    }
    for (const auto& note : outcome.notes) text += "\n\n" + note;
    if (!outcome.warnings.empty()) text += "\n\nHinweise des Themen-Prüfers:" + listed(outcome.warnings);
    _tell("Thema geladen", text);
}

void ThemeSelector::_on_remove_own_pressed(ThemeData* theme) {
    if (!theme) return;
    _play_select();
    const std::string folder = own_folder_of(*theme);
    if (folder.empty()) return;
    GameDialog::Content ask;
    ask.title = "Thema entfernen";
    ask.size = kAskSize;
    ask.text = "Soll das Thema „" + theme->theme_name + "“ entfernt werden? Seine Fragen, Bilder und Klänge werden aus diesem Browser gelöscht.";
    ask.text_size = 36;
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
    if (!importer || !importer->remove(folder)) {
        _tell("Thema nicht entfernt", "Das Thema ließ sich nicht entfernen.");
        return;
    }
    if (ThemeManager* themes = theme_manager()) themes->rescan_themes();
    if (QuestionManager* questions = question_manager()) questions->rescan_themes();
    _rebuild_cards();
}

void ThemeSelector::_tell(const std::string& title, const std::string& text) {
    GameDialog::Content content;
    content.title = title;
    content.size = kTellSize;
    content.text = title + "\n" + text.substr(text.starts_with("\n") ? 2 : 0);
    content.text_size = kTellTextSize;
    content.left_text = "OK";
    GameDialog::open(*this, content, &GameDialog::close, &GameDialog::close);
}

void ThemeSelector::_on_back_pressed() {
    if (selected_themes_.empty()) return;
    _play_select();
    _apply_to_managers();
    hide();
}

}  // namespace game
