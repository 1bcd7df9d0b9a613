#include "screens/theme_selector.h"

#include <algorithm>

#include "platform/core/main_loop.h"
#include "platform/scene/screen_service.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "quiz/name_forms.h"
#include "quiz/question_manager.h"
#include "screens/theme_card.h"
#include "themes/theme_data.h"
#include "themes/theme_manager.h"

namespace game {

using platform::Button;
using platform::Color;
using platform::Label;

namespace {
// The back button while nothing is chosen: greyed and half see-through.
constexpr Color kBackDisabledTint{0.5f, 0.5f, 0.5f, 0.5f};
constexpr Color kBackEnabledTint{1.0f, 1.0f, 1.0f, 1.0f};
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
}  // namespace elements

platform::ElementDeclarations ThemeSelector::declared_elements() {
    using namespace elements;
    return {TEMPLATE, GRID, BACK, ALL_THEMES, SKIN_ROW, SKIN_DROPDOWN, WARNING, TOTAL, EASY_TOTAL, MEDIUM_TOTAL, HARD_TOTAL};
}

ThemeSelector::ThemeSelector(std::string name) : Window(std::move(name)) {}

Button* ThemeSelector::theme_button(const ThemeData* theme) const {
    const auto it = theme_buttons_.find(theme);
    return it == theme_buttons_.end() ? nullptr : it->second;
}

bool ThemeSelector::is_selected(const ThemeData* theme) const {
    return std::find(selected_themes_.begin(), selected_themes_.end(), theme) != selected_themes_.end();
}

void ThemeSelector::on_start() {
    // 0. The services, once: the window chooses among the themes for the questions.
    services_ = ScreenServices::find(*this, "ThemeSelector", {.themes = true, .questions = true});
    screens_ = loop() ? loop()->backend<platform::ScreenService>() : nullptr;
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
    if (skin_dropdown_) skin_dropdown_->item_selected.connect(*this, [this](int index) { _on_skin_selected(index); });
    // 3. to 5.
    _init_selection_from_managers();
    _load_themes();
    _show_totals();
    _update_ui_state();
}

void ThemeSelector::_init_selection_from_managers() {
    all_themes_.clear();
    selected_themes_.clear();
    ThemeManager* themes = services_.themes();
    if (themes) {
        for (const auto& theme : themes->get_all_themes()) all_themes_.push_back(theme.get());
    }
    const QuestionManager* questions = services_.questions();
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
}

void ThemeSelector::_create_theme_card(ThemeData& theme) {
    if (!screens_) return;
    // A card that does not build is logged by the loader with its file and element.
    platform::SceneResult built = screens_->loader().instantiate(ThemeCard::DESCRIPTION);
    auto* card = dynamic_cast<ThemeCard*>(built.root.get());
    if (!card) return;
    card->set_name("ThemeCard_" + std::to_string(theme_buttons_.size()));
    card->show_theme(theme);
    ThemeData* record = &theme;
    if (Button* button = card->button()) {
        button->pressed.connect(*this, [this, record] { _on_theme_toggled(record); });
        theme_buttons_[record] = button;
    }
    grid_->add_child(std::move(built.root));
}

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
        back_button_->set_tint(none ? kBackDisabledTint : kBackEnabledTint);
    }
    if (!none) _apply_to_managers();
}

void ThemeSelector::_apply_to_managers() {
    QuestionManager* questions = services_.questions();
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
    const ThemeManager* themes = services_.themes();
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

void ThemeSelector::_play_select() const { services_.play("select.mp3"); }

void ThemeSelector::_on_theme_toggled(ThemeData* theme) {
    _play_select();
    const auto it = std::find(selected_themes_.begin(), selected_themes_.end(), theme);
    if (it != selected_themes_.end()) {
        selected_themes_.erase(it);
    } else {
        selected_themes_.push_back(theme);
    }
    ThemeManager* themes = services_.themes();
    if (themes && !selected_themes_.empty() && !is_selected(themes->current_theme())) {
        themes->apply_theme(selected_themes_.front());
    }
    _update_ui_state();
}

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
    if (index < 0 || static_cast<std::size_t>(index) >= selected_themes_.size()) return;
    if (ThemeManager* themes = services_.themes()) themes->apply_theme(selected_themes_[static_cast<std::size_t>(index)]);
}

void ThemeSelector::_on_back_pressed() {
    if (selected_themes_.empty()) return;
    _play_select();
    _apply_to_managers();
    hide();
}

}  // namespace game
