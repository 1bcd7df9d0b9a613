/*
 * Keeps the list of playable themes and the one in use. A scan turns each folder with a readable
 * question file into a record; apply_theme() then makes one current, loads its pictures, hands its
 * question file to the question service, tells the listeners and stores the choice. Start, a
 * changed preference and a rescan all switch through apply_theme(). `current_theme_` is a bare
 * pointer into records owned here, which is why replaced records are set aside and not destroyed.
 */
#include "themes/theme_manager.h"

#include <algorithm>

#include "platform/core/main_loop.h"
#include "platform/io/resource_tree.h"
#include "platform/io/whole_file.h"
#include "platform/io/settings_file.h"
#include "platform/io/user_data_folder.h"
#include "quiz/name_forms.h"
#include "quiz/question_file.h"
#include "quiz/question_manager.h"
#include "quiz/theme_folders.h"

namespace game {

ThemeManager::ThemeManager() : Element("ThemeManager") {}

// The scan must come first, since the saved name is looked up among its records. When that name is
// unknown, the first theme is applied, and as apply_theme() saves too, its name becomes the stored
// preference.
void ThemeManager::on_start() {
    _scan_and_load_themes();
    const std::string saved = _load_theme_preference();
    if (ThemeData* theme = _get_theme_by_name(saved)) {
        apply_theme(theme);
    } else if (!available_themes_.empty()) {
        apply_theme(available_themes_.front().get());
    }
}

void ThemeManager::reload_preference() {
    ThemeData* saved = _get_theme_by_name(_load_theme_preference());
    // A name that matches no theme keeps the current one, and a name already in use causes no
    // reload and no signal.
    if (saved && saved != current_theme_) apply_theme(saved);
}

void ThemeManager::follow_playfield_dressing(platform::Element& owner,
                                             std::function<void(const PlayfieldDressing&)> dress) {
    theme_changed.connect(owner, [dress](ThemeData& theme) { dress(theme.playfield_dressing()); });
    // The signal only reports later changes, so a playfield that joins after a theme was applied
    // is dressed at once.
    if (current_theme_) dress(current_theme_->playfield_dressing());
}

// Decides whether a folder is offered as a theme. A question file found by the listing must also
// be readable as text; file names are guessed from the folder's name only when the folder could
// not be listed.
bool ThemeManager::_folder_has_json(std::string_view folder_path) const {
    const auto* tree = loop() ? loop()->backend<platform::ResourceTree>() : nullptr;
    if (!tree) return false;
    const auto search = QuestionFile::search_listing(*tree, folder_path);
    // A question file that cannot be read gives a theme without questions: it is not offered,
    // and the log says why, since the folder looks fine in a file manager.
    for (const auto& [path, why] : search.passed_over) {
        log_warning(std::string(UNREADABLE_QUESTION_FILE) + path + ": " + why);
    }
    if (!search.path.empty()) {
        if (tree->read_text(search.path)) return true;
        const auto file = tree->resolve(search.path);
        log_warning(std::string(UNREADABLE_QUESTION_FILE) + search.path + ": " +
                    (file ? platform::why_unreadable(*file) : std::string("cannot be read")));
        return false;
    }
    if (search.folder_opened) return false;
    const std::string name = QuestionFile::folder_name(folder_path);
    return !QuestionFile::first_existing(*tree, folder_path, {name + ".json", capitalised_form(name) + ".json"}).empty();
}

void ThemeManager::_scan_and_load_themes() {
    available_themes_.clear();
    const auto* tree = loop() ? loop()->backend<platform::ResourceTree>() : nullptr;
    if (!tree) return;
    const std::vector<std::string> known(KNOWN_THEMES.begin(), KNOWN_THEMES.end());
    for (const auto& folder : ThemeFolders::list(*tree, known)) {
        if (auto theme = _create_theme_from_folder(folder)) available_themes_.push_back(std::move(theme));
    }
}

// Brings the list up to date while a theme may be in use. Records whose folder path and name are
// unchanged are moved over as they are, with loaded pictures and valid pointers; `changed_folder`
// is always read afresh.
void ThemeManager::rescan_themes(std::string_view changed_folder) {
    const auto* tree = loop() ? loop()->backend<platform::ResourceTree>() : nullptr;
    if (!tree) return;
    std::vector<std::unique_ptr<ThemeData>> found;
    const std::vector<std::string> known(KNOWN_THEMES.begin(), KNOWN_THEMES.end());
    for (const auto& folder : ThemeFolders::list(*tree, known)) {
        const auto kept = std::find_if(available_themes_.begin(), available_themes_.end(), [&](const auto& theme) {
            // Records already moved to `found` leave null pointers behind in the old list, hence
            // the test before each use.
            return theme && theme->folder_path == folder.path && theme->theme_name == capitalised_form(folder.name) &&
                   folder.path != changed_folder;
        });
        if (kept != available_themes_.end()) {
            found.push_back(std::move(*kept));
        } else if (auto theme = _create_theme_from_folder(folder)) {
            found.push_back(std::move(theme));
        }
    }
    for (auto& theme : available_themes_) {
        // Replaced records stay alive here because `current_theme_`, still compared and read
        // below, may point to one of them.
        if (theme) dropped_themes_.push_back(std::move(theme));
    }
    available_themes_ = std::move(found);
    const bool current_stays = std::any_of(available_themes_.begin(), available_themes_.end(),
                                           [&](const auto& theme) { return theme.get() == current_theme_; });
    // With no theme left, `current_theme_` keeps pointing to its set-aside record.
    if (current_stays || available_themes_.empty()) return;
    // The current theme went or was read afresh: its new record if there is one, else the first.
    ThemeData* next = current_theme_ ? _get_theme_by_name(current_theme_->theme_name) : nullptr;
    if (current_theme_) current_theme_->release_assets();
    // Cleared so that apply_theme() treats this as a first theme: it neither emits `theme_leaving`
    // nor releases the pictures a second time.
    current_theme_ = nullptr;
    apply_theme(next ? next : available_themes_.front().get());
}

std::unique_ptr<ThemeData> ThemeManager::_create_theme_from_folder(const ThemeFolders::Folder& folder) const {
    // This test also guards the loop() calls below, as it fails when there is no loop or no
    // resource tree.
    if (!_folder_has_json(folder.path)) return nullptr;
    auto theme = std::make_unique<ThemeData>(loop()->backend<platform::ResourceTree>(),
                                             loop()->backend<platform::ImageLoader>(), &loop()->log());
    // Name and folder must be set before count_questions(), which uses them to find the file.
    theme->theme_name = capitalised_form(folder.name);
    theme->folder_path = folder.path;
    theme->count_questions();
    // Pictures are decoded when the theme is shown, so only the current theme's take memory.
    return theme;
}

// Compares without regard to case and returns the first match. It expects a list without null
// entries, so rescan_themes() calls it only after the new list is in place.
ThemeData* ThemeManager::_get_theme_by_name(std::string_view name) const {
    const std::string wanted = lower_case(name);
    for (const auto& theme : available_themes_) {
        if (lower_case(theme->theme_name) == wanted) return theme.get();
    }
    return nullptr;
}

// The one way a theme becomes current; the order of steps matters to the listeners. Applying the
// theme already in use skips the leaving part but still passes on its questions, emits
// `theme_changed` and saves.
void ThemeManager::apply_theme(ThemeData* theme) {
    if (!theme) {
        log_error("Theme ist leer");
        return;
    }
    if (current_theme_ && current_theme_ != theme) {
        // Emitted before the release, so listeners still find the old theme's pictures in its
        // record.
        theme_leaving.emit(*current_theme_);
        current_theme_->release_assets();
    }
    current_theme_ = theme;
    if (!theme->assets_loaded() || !theme->overlay_texture) theme->load_assets();
    const std::string json_path = theme->get_json_path();
    if (!json_path.empty()) {
        if (auto* questions = loop() ? loop()->service<QuestionManager>("QuestionManager") : nullptr) {
            questions->load_theme_from_path(json_path);
        }
    }
    // Comes after the pictures are loaded and the question path is handed over, so listeners meet
    // a theme that is ready to show.
    theme_changed.emit(*theme);
    _save_theme_preference(theme->theme_name);
}

// Falls back to the default name when there is no user folder, the settings file does not load, or
// it lacks the key.
std::string ThemeManager::_load_theme_preference() const {
    const auto* folder = loop() ? loop()->backend<platform::UserDataFolder>() : nullptr;
    if (!folder) return std::string(DEFAULT_THEME_NAME);
    const auto file = platform::SettingsFile::load(*folder, SETTINGS_FILE);
    if (!file) return std::string(DEFAULT_THEME_NAME);
    return file->get_string(SETTINGS_SECTION, SETTINGS_KEY, DEFAULT_THEME_NAME);
}

void ThemeManager::_save_theme_preference(const std::string& theme_name) const {
    const auto* folder = loop() ? loop()->backend<platform::UserDataFolder>() : nullptr;
    if (!folder) return;
    platform::SettingsFile file;
    file.set_value(SETTINGS_SECTION, SETTINGS_KEY, platform::Json(theme_name));
    // Applying a theme is always this copy's own choice, so its name wins; whatever else the
    // file holds stays.
    file.save_changes(*folder, SETTINGS_FILE, platform::SettingsFile());
}

}  // namespace game
