#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/element_declarations.h"
#include "platform/ui/window.h"
#include "screens/screen_services.h"

namespace platform {
class Button;
class Label;
class OptionButton;
class ScreenService;
}  // namespace platform

namespace game {

class ThemeData;

// The theme selector window of the landing page: one card per theme with its question counts
// by level, the totals over all themes, an all-themes toggle and, while several themes are
// chosen, a drop-down of the theme that dresses the screens. The selection goes to the question
// service as theme keys; the dressing theme through the theme service.
class ThemeSelector final : public platform::Window {
public:
    static constexpr std::string_view CHECKED_PREFIX = "[X] ";
    static constexpr std::string_view UNCHECKED_PREFIX = "[ ] ";
    static constexpr std::string_view ALL_THEMES_LABEL = "Fragen aus allen Themen";
    static constexpr std::string_view TEMPLATE_CARD = "ThemeCard_Template";
    // Said while a chosen theme's pictures are on their way (the browser fetches them when a
    // theme is first chosen), and when they could not be fetched; the theme's name goes
    // between the two parts.
    static constexpr std::string_view LOADING_BEFORE = "Das Thema \u201e";
    static constexpr std::string_view LOADING_AFTER = "\u201c wird geladen \u2026";
    static constexpr std::string_view UNAVAILABLE_BEFORE = "Das Thema \u201e";
    static constexpr std::string_view UNAVAILABLE_AFTER =
        "\u201c konnte nicht geladen werden. Pr\u00fcfe die Verbindung zum Internet und w\u00e4hle es noch einmal.";
    // Where the player can pick a file of the device (the browser): the card that loads an own
    // theme, and on each own theme's card the button that removes it.
    static constexpr std::string_view LOAD_OWN_LABEL = "+ Eigenes Thema laden";
    static constexpr std::string_view REMOVE_OWN_LABEL = "Entfernen";
    static constexpr std::string_view LOAD_OWN_KINDS = ".json,.zip,application/json,application/zip";

    explicit ThemeSelector(std::string name = "ThemeSelector");
    // The elements the window finds below itself.
    static platform::ElementDeclarations declared_elements();

    // The theme service's themes as taken at start, and the selection in the order it was made.
    const std::vector<ThemeData*>& all_themes() const { return all_themes_; }
    const std::vector<ThemeData*>& selected_themes() const { return selected_themes_; }
    // The button of a theme's card, or nullptr.
    platform::Button* theme_button(const ThemeData* theme) const;

    // Takes the selection from the services again, as they hold it now (another tab of the
    // browser game may have changed it).
    void refresh();

    void _on_theme_toggled(ThemeData* theme);
    void _on_all_themes_toggled();
    void _on_skin_selected(int index);
    void _on_back_pressed();
    // What the status line says now; "" while it is hidden.
    std::string status_text() const;
    // Opens the device's file chooser; the picked file is checked and, without an error,
    // becomes an own theme, chosen alone. A dialog says how it went.
    void _on_load_own_pressed();
    // Whether own themes can be loaded here: there is a file chooser (the browser) and the
    // importer. Other windows offer the load only then.
    bool can_load_own_themes() const { return _own_themes_managed(); }
    // The same load for another window (the options window): the dialog that says how it went
    // opens on `report_on`, which is the one on show.
    void load_own_theme(platform::Element& report_on);
    // Takes a picked file in as an own theme (what the chooser hands back); the dialog opens
    // on `report_on`.
    void _take_own_theme(const std::string& name, const std::string& bytes, const std::string& error,
                         platform::Element& report_on);
    // Asks, then removes the own theme `theme`.
    void _on_remove_own_pressed(ThemeData* theme);
    // The card's button that loads an own theme, or nullptr where files cannot be picked.
    platform::Button* load_own_button() const { return load_own_button_; }

protected:
    void on_start() override;

private:
    void _init_selection_from_managers();
    void _load_themes();
    void _create_theme_card(ThemeData& theme);
    void _show_totals();
    void _update_ui_state();
    void _apply_to_managers();
    void _populate_skin_dropdown();
    void _play_select() const;
    // Whether own themes can be loaded and removed here (a file chooser and the importer).
    bool _own_themes_managed() const;
    // Builds the cards and totals afresh from the theme service, as after an own theme came
    // or went.
    void _rebuild_cards();
    void _create_load_own_card();
    void _add_remove_button(platform::Element& card, ThemeData& theme);
    void _remove_own_theme(const std::string& folder);
    // The dialog that tells how a load or removal went.
    void _tell(const std::string& title, const std::string& text) { _tell(*this, title, text); }
    void _tell(platform::Element& parent, const std::string& title, const std::string& text);
    bool is_selected(const ThemeData* theme) const;
    void _follow_theme_loading();
    void _show_status(const std::string& text);

    ScreenServices services_;
    platform::ScreenService* screens_ = nullptr;
    std::vector<ThemeData*> all_themes_;
    std::vector<ThemeData*> selected_themes_;
    std::map<const ThemeData*, platform::Button*> theme_buttons_;
    platform::Element* grid_ = nullptr;
    platform::Button* back_button_ = nullptr;
    platform::Button* all_themes_button_ = nullptr;
    platform::Element* skin_row_ = nullptr;
    platform::OptionButton* skin_dropdown_ = nullptr;
    platform::Element* warning_label_ = nullptr;
    platform::Label* status_label_ = nullptr;
    platform::Button* load_own_button_ = nullptr;
};

}  // namespace game
