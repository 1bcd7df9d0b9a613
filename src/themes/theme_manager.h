#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/element.h"
#include "platform/core/signal.h"
#include "playfield/playfield_dressing.h"
#include "quiz/theme_folders.h"
#include "themes/theme_data.h"

namespace game {

// The theme service: discovers one ThemeData per theme folder at start (the shipped ones, then
// the player's own, see ThemeFolders), holds the current theme, announces every applied theme
// and keeps its display name in "settings.cfg".
class ThemeManager final : public platform::Element, public PlayfieldDressingSource {
public:
    static constexpr std::string_view THEMES_BASE_PATH = "resources/themes/";
    // Folder names used when the base listing yields no folder.
    static constexpr std::array<std::string_view, 6> KNOWN_THEMES = {"allgemein", "gaming",   "tiere",
                                                                     "unterwasser", "maerchen", "englisch"};
    // The preference file, its section and key, and the name used when it has none.
    static constexpr std::string_view SETTINGS_FILE = "settings.cfg";
    // Logged, followed by the file and the reason, for a theme left out because its question
    // file cannot be read.
    static constexpr std::string_view UNREADABLE_QUESTION_FILE = "Fragendatei nicht lesbar, Theme nicht angeboten: ";
    static constexpr std::string_view SETTINGS_SECTION = "settings";
    static constexpr std::string_view SETTINGS_KEY = "theme";
    static constexpr std::string_view DEFAULT_THEME_NAME = "Allgemein";

    ThemeManager();

    // Emitted with the theme each time one is applied.
    platform::Signal<ThemeData&> theme_changed;
    // Emitted with the current theme when another is about to take its place, before the
    // other's pictures are loaded: whoever shows the old pictures lets go of them now, so the
    // two themes' pictures are never held at once.
    platform::Signal<ThemeData&> theme_leaving;

    // Every theme in discovery order: the service's own list.
    const std::vector<std::unique_ptr<ThemeData>>& get_all_themes() const { return available_themes_; }
    const std::vector<std::unique_ptr<ThemeData>>& available_themes() const { return available_themes_; }
    // Makes `theme` current, tells the question service, signals and saves its name; a null
    // theme is logged and changes nothing.
    void apply_theme(ThemeData* theme);
    // Reads "settings.cfg" again after it changed outside the program (another tab of the
    // browser game chose a theme) and applies the theme it names when that is another known
    // one; a missing or unknown name leaves the current theme.
    void reload_preference();
    // The current theme, or nullptr before any theme was applied.
    ThemeData* current_theme() const { return current_theme_; }
    void follow_playfield_dressing(platform::Element& owner,
                                   std::function<void(const PlayfieldDressing&)> dress) override;
    // Looks at the theme folders again after an own theme came or went: themes that stayed
    // keep their records, the one in `changed_folder` (a resource path, may be empty) is read
    // afresh, a theme gone is dropped. When the current theme went, the first one is applied.
    void rescan_themes(std::string_view changed_folder = {});
    // Whether a folder holds a question file by this service's rule.
    bool _folder_has_json(std::string_view folder_path) const;

protected:
    void on_start() override;

private:
    void _scan_and_load_themes();
    std::unique_ptr<ThemeData> _create_theme_from_folder(const ThemeFolders::Folder& folder) const;
    ThemeData* _get_theme_by_name(std::string_view name) const;
    std::string _load_theme_preference() const;
    void _save_theme_preference(const std::string& theme_name) const;

    std::vector<std::unique_ptr<ThemeData>> available_themes_;
    // Themes dropped by a rescan: kept until the service goes, since a screen may still hold
    // the record it was shown with.
    std::vector<std::unique_ptr<ThemeData>> dropped_themes_;
    ThemeData* current_theme_ = nullptr;
};

}  // namespace game
