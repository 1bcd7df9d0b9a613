/*
 * Builds one question bank from the JSON files of the theme folders and hands out questions from
 * it. At start the themes are scanned, their questions copied into the bank and the saved settings
 * read. The filter then collects pointers into the bank, and either a queue of shuffled indices
 * or, for a named player, the learning order chooses among them. Key lists run parallel to the
 * bank and to the filtered list, so an index into one fits the other. A change of bank, themes or
 * levels must run the filter again, which also starts a new shuffled pass.
 */
#include "quiz/question_manager.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numeric>

#include "platform/core/main_loop.h"
#include "platform/io/resource_tree.h"
#include "platform/io/settings_file.h"
#include "platform/io/user_data_folder.h"
#include "quiz/name_forms.h"
#include "quiz/question_file.h"
#include "quiz/question_key.h"
#include "storage/player_list.h"
#include "quiz/theme_folders.h"

namespace game {

using platform::Json;

QuestionManager::QuestionManager() : Element("QuestionManager") {}

const platform::ResourceTree* QuestionManager::resources() const {
    return loop() ? loop()->backend<platform::ResourceTree>() : nullptr;
}

const platform::UserDataFolder* QuestionManager::user_folder() const {
    return loop() ? loop()->backend<platform::UserDataFolder>() : nullptr;
}

// The scan must come first: the load walks available_themes_, and reload_settings picks a default
// from it. The load already filters with the initial settings; the filter run in reload_settings
// gives the final list.
void QuestionManager::on_start() {
    memory_ = LearningMemory::load(user_folder());
    _scan_available_themes();
    _load_all_themes_questions();
    reload_settings();
}

void QuestionManager::reload_settings() {
    _load_settings();
    // An empty choice would let every theme through, so the default takes its place. It is stored
    // as a folder name, which _passes_theme_test accepts beside the key. _load_settings has taken
    // its snapshot by now, so the next save sees the default as a change.
    if (!available_themes_.empty() && active_themes_.empty()) active_themes_ = {_default_theme()};
    _apply_all_themes_filter();
}

void QuestionManager::rescan_themes() {
    _scan_available_themes();
    _load_all_themes_questions();
    std::vector<std::string> kept;
    for (const auto& key : active_themes_) {
        // An active entry may be a folder name or its key, so both forms are tried: "TierWelt" and
        // "tier welt" each keep the folder "TierWelt".
        const bool still_there = std::any_of(available_themes_.begin(), available_themes_.end(),
                                             [&](const std::string& theme) { return theme == key || theme_key(theme) == key; });
        if (still_there) kept.push_back(key);
    }
    if (kept.empty() && !available_themes_.empty()) kept.push_back(theme_key(available_themes_.front()));
    if (kept != active_themes_) {
        set_active_themes(kept);
    } else {
        _apply_all_themes_filter();
    }
}

std::string QuestionManager::_default_theme() const {
    // The theme service shows this folder when no choice is saved, else its first theme.
    const auto it = std::find(available_themes_.begin(), available_themes_.end(), ThemeFolders::DEFAULT_FOLDER);
    return it != available_themes_.end() ? *it : available_themes_.front();
}

// --- finding question files

std::string QuestionManager::_find_json_in_folder(std::string_view folder_path) const {
    const auto* tree = resources();
    return tree ? QuestionFile::search_listing(*tree, folder_path).path : std::string();
}

std::string QuestionManager::_folder_path_of(std::string_view theme_name) const {
    for (const auto& folder : theme_folders_) {
        if (folder.name == theme_name) return folder.path;
    }
    return std::string(THEMES_BASE_PATH) + std::string(theme_name) + "/";
}

std::string QuestionManager::_try_load_theme_json(std::string_view theme_name) const {
    const auto* tree = resources();
    if (!tree) return {};
    const std::string folder = _folder_path_of(theme_name);
    const std::string name = QuestionFile::folder_name(folder);
    return QuestionFile::first_existing(*tree, folder,
                                        {name + ".json", capitalised_form(name) + ".json",
                                         upper_case(name) + ".json", lower_case(name) + ".json"});
}

std::string QuestionManager::_find_question_file(std::string_view theme_name) const {
    // The folder's listing wins, and file names are guessed only when it yields nothing. The scan
    // uses the same listing, so a theme found there is read from the same file.
    std::string path = _find_json_in_folder(_folder_path_of(theme_name));
    return path.empty() ? _try_load_theme_json(theme_name) : path;
}

// --- start

void QuestionManager::_scan_available_themes() {
    available_themes_.clear();
    theme_folders_.clear();
    const auto* tree = resources();
    if (!tree) return;
    theme_folders_ = ThemeFolders::list(*tree);
    for (const auto& folder : theme_folders_) {
        if (!_find_json_in_folder(folder.path).empty()) available_themes_.push_back(folder.name);
    }
    // The known names are tried only when the scan found no theme. Where theme_folders_ lacks
    // them, _folder_path_of builds the path: "tiere" becomes "resources/themes/tiere/".
    if (!available_themes_.empty()) return;
    for (const auto known : KNOWN_THEMES) {
        if (!_find_question_file(known).empty()) available_themes_.emplace_back(known);
    }
}

void QuestionManager::_load_all_themes_questions() {
    // The filtered list points into all_themes_questions_, so it is emptied before those records
    // are destroyed.
    filtered_all_themes_.clear();
    all_themes_questions_.clear();
    all_keys_.clear();
    const auto* tree = resources();
    for (const auto& theme : available_themes_) {
        if (!tree) break;
        const auto document = QuestionFile::read(*tree, _find_question_file(theme));
        if (!document) continue;
        const Json* questions = QuestionFile::question_list(*document);
        if (!questions) continue;
        for (const Json& entry : *questions) {
            // A record that is no object cannot carry its theme, and no screen could show it.
            if (!entry.is_object()) continue;
            Json copy = entry;  // a deep copy: nested lists and objects too
            copy["_theme"] = theme;
            // The key starts with the theme, so "_theme" must be set first, and the key must be
            // taken before copy is moved away. One key per record keeps all_keys_ aligned with the
            // bank.
            all_keys_.push_back(question_key(copy));
            all_themes_questions_.push_back(std::move(copy));
        }
    }
    // Pointers into the bank are taken only now that it is complete; a push_back that reallocates
    // would leave earlier ones dangling.
    _apply_all_themes_filter();
}

// --- filter and queue

bool QuestionManager::_passes_theme_test(const Json& question) const {
    if (active_themes_.empty()) return true;
    const std::string theme = platform::json_string(question, "_theme");
    // A folder such as "TierWelt" is selected by its key "tier welt"; the folder name itself
    // is still accepted, as older settings files hold folder names.
    const std::string key = theme_key(theme);
    return std::any_of(active_themes_.begin(), active_themes_.end(),
                       [&](const std::string& active) { return active == theme || active == key; });
}

bool QuestionManager::_passes_difficulty_test(const Json& question) const {
    // With three active levels the question's own level is not looked at, so 2.5 or 5 passes as
    // well. With {1, 2} the comparison below is exact, and both fail.
    if (active_difficulties_.size() == 3) return true;
    const double level = QuestionFile::difficulty(question);
    return std::any_of(active_difficulties_.begin(), active_difficulties_.end(),
                       [&](int active) { return static_cast<double>(active) == level; });
}

void QuestionManager::_apply_all_themes_filter() {
    filtered_all_themes_.clear();
    filtered_keys_.clear();
    for (std::size_t i = 0; i < all_themes_questions_.size(); ++i) {
        const Json& question = all_themes_questions_[i];
        if (_passes_theme_test(question) && _passes_difficulty_test(question)) {
            filtered_all_themes_.push_back(&question);
            filtered_keys_.push_back(all_keys_[i]);
        }
    }
    // When no question fits, the whole bank is used, so the filtered list stays empty only if the
    // bank is empty. The keys are replaced with it, because the learning order's index must fit
    // both lists.
    if (filtered_all_themes_.empty()) {
        for (const Json& question : all_themes_questions_) filtered_all_themes_.push_back(&question);
        filtered_keys_ = all_keys_;
    }
    // Old indices may lie beyond the new list: after 40 questions shrink to 10, index 25 would
    // read past the end.
    _rebuild_all_shuffle_queue();
}

void QuestionManager::_rebuild_all_shuffle_queue() {
    shuffled_all_indices_.resize(filtered_all_themes_.size());
    std::iota(shuffled_all_indices_.begin(), shuffled_all_indices_.end(), std::size_t{0});
    if (loop()) loop()->random().shuffle(shuffled_all_indices_);
    shuffle_all_position_ = 0;
}

// Needs a non-empty filtered list, which get_next_question checks. With three questions, three
// calls use positions 0, 1 and 2; the fourth finds position 3, reshuffles and starts at 0. The
// last question of one pass may therefore open the next.
const Json& QuestionManager::_get_shuffled_all_question() {
    if (shuffled_all_indices_.empty() || shuffle_all_position_ >= shuffled_all_indices_.size()) {
        _rebuild_all_shuffle_queue();
    }
    const std::size_t index = shuffled_all_indices_[shuffle_all_position_++];
    return *filtered_all_themes_[index];
}

// The returned reference points into the bank and holds until the questions are loaded again, as
// rescan_themes does. With an empty bank it is the empty record, and no signal is sent.
const Json& QuestionManager::get_next_question() {
    if (filtered_all_themes_.empty()) {
        log_error("Keine Fragen aus aktiven Themes gefunden.");
        return empty_question_;
    }
    // The learning order needs a main loop for its random source. While it picks, the position in
    // the shuffled pass stands still.
    const bool learning = !learner_.empty() && repeat_wrong_questions_ && loop();
    const Json& question = learning ? _get_learning_question() : _get_shuffled_all_question();
    question_loaded.emit(question);
    return question;
}

// --- the named player's learning

const Json& QuestionManager::_get_learning_question() {
    const std::size_t index = order_.pick(filtered_keys_, memory_.player(learner_), loop()->random());
    return *filtered_all_themes_[index];
}

void QuestionManager::set_learner(std::string_view name) {
    if (name == learner_) return;
    learner_ = std::string(name);
    order_.begin_game();
}

void QuestionManager::record_answer(const Json& question, bool correct) {
    if (learner_.empty() || !question.is_object() || question.empty()) return;
    PlayerMemory& memory = memory_.player(learner_);
    const std::string key = question_key(question);
    // Read before the answer is recorded, so the learning order gets the turn as it was before
    // this update.
    const long long turn = memory.turn;
    // Indexing a const object requires the key to exist, hence the contains test. The conditional
    // yields a temporary copy, which the const reference keeps alive.
    const Json& text = question.contains("question") ? question["question"] : Json();
    memory.record_answer(key, text.is_string() ? text.get<std::string>() : std::string(), correct,
                         static_cast<long long>(std::time(nullptr)));
    if (loop()) order_.answered(key, correct, turn, loop()->random());
    _save_learning();
}

void QuestionManager::record_game(long long points) {
    if (learner_.empty()) return;
    memory_.player(learner_).record_game(static_cast<long long>(std::time(nullptr)), points);
    _save_learning();
}

void QuestionManager::forget_player(const std::string& name) {
    memory_.remove_player(user_folder(), name);
    // With the learner cleared, later answers and games return early instead of being stored under
    // the removed name.
    if (!learner_.empty() && PlayerList::same_name(learner_, name)) set_learner({});
}

void QuestionManager::_save_learning() const { memory_.save_player(user_folder(), learner_); }

// Searches in bank order, so the first question wins when keys repeat. The pointer holds until the
// next load.
const Json* QuestionManager::find_question(const std::string& key) const {
    for (std::size_t i = 0; i < all_keys_.size(); ++i) {
        if (all_keys_[i] == key) return &all_themes_questions_[i];
    }
    return nullptr;
}

// --- settings

void QuestionManager::toggle_difficulty(int level) {
    const auto it = std::find(active_difficulties_.begin(), active_difficulties_.end(), level);
    if (it != active_difficulties_.end()) {
        // Returns before refiltering and saving, as nothing changed. From {1, 3}, toggling 1 gives
        // {3}; toggling 3 then has no effect.
        if (active_difficulties_.size() == 1) return;
        active_difficulties_.erase(it);
    } else {
        active_difficulties_.push_back(level);
    }
    _apply_all_themes_filter();
    _save_settings();
}

bool QuestionManager::is_difficulty_active(int level) const {
    return std::find(active_difficulties_.begin(), active_difficulties_.end(), level) != active_difficulties_.end();
}

void QuestionManager::set_active_themes(const std::vector<std::string>& themes) {
    active_themes_ = themes;
    mode_bonus_ = active_themes_.size() > 1 ? MULTI_THEME_BONUS : 0.0;
    _apply_all_themes_filter();
    _save_settings();
}

namespace {

std::string text_form(const Json& value) {
    return value.is_string() ? value.get<std::string>() : platform::write_json(value);
}

// The whole-number value of a stored level; text and other kinds never come from our writes.
int integer_form(const Json& value) {
    if (value.is_number_integer()) {
        const auto n = value.get<long long>();
        return static_cast<int>(std::clamp<long long>(n, -1000000, 1000000));
    }
    if (value.is_number()) {
        const double d = value.get<double>();
        // Clamping comes before the cast because converting a double outside int's range is
        // undefined: 2.9 gives 2, and 5e9 gives 1000000.
        return std::isfinite(d) ? static_cast<int>(std::clamp(std::trunc(d), -1e6, 1e6)) : 0;
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return 0;
}

}  // namespace

void QuestionManager::_load_settings() {
    const auto* folder = user_folder();
    if (!folder) return;
    const auto file = platform::SettingsFile::load(*folder, SETTINGS_FILE);
    if (file) {
        const Json themes = file->get_value(SETTINGS_SECTION, "active_themes");
        if (themes.is_array()) {
            active_themes_.clear();
            for (const Json& t : themes) active_themes_.push_back(text_form(t));
        }
        const Json levels = file->get_value(SETTINGS_SECTION, "active_difficulties");
        if (levels.is_array()) {
            active_difficulties_.clear();
            for (const Json& l : levels) active_difficulties_.push_back(integer_form(l));
            // The options window always keeps one level on; a stored set with none it knows
            // (emptied or damaged by hand) would show all three off and filter every question
            // out, so it reads as all three.
            const bool knows_one = std::any_of(active_difficulties_.begin(), active_difficulties_.end(),
                                               [](int level) { return level >= 1 && level <= 3; });
            // A stored [0, 7] or an empty list becomes {1, 2, 3}, while [2, 7] is kept as it is.
            if (!knows_one) active_difficulties_ = {1, 2, 3};
        }
        show_correct_answer_ = file->get_bool(SETTINGS_SECTION, "show_correct_answer", show_correct_answer_);
        read_questions_aloud_ = file->get_bool(SETTINGS_SECTION, "read_questions_aloud", read_questions_aloud_);
        repeat_wrong_questions_ = file->get_bool(SETTINGS_SECTION, "repeat_wrong_questions", repeat_wrong_questions_);
        large_answer_text_ = file->get_bool(SETTINGS_SECTION, "large_answer_text", large_answer_text_);
    }
    // The next save compares with this snapshot. It is built from the members, after unusable
    // levels were replaced, and also when no file was loaded.
    saved_settings_ = _settings_file();
}

platform::SettingsFile QuestionManager::_settings_file() const {
    platform::SettingsFile file;
    file.set_value(SETTINGS_SECTION, "active_themes", Json(active_themes_));
    file.set_value(SETTINGS_SECTION, "active_difficulties", Json(active_difficulties_));
    file.set_value(SETTINGS_SECTION, "show_correct_answer", Json(show_correct_answer_));
    file.set_value(SETTINGS_SECTION, "read_questions_aloud", Json(read_questions_aloud_));
    file.set_value(SETTINGS_SECTION, "repeat_wrong_questions", Json(repeat_wrong_questions_));
    file.set_value(SETTINGS_SECTION, "large_answer_text", Json(large_answer_text_));
    return file;
}

std::string QuestionManager::settings_text() const { return _settings_file().to_text(); }

void QuestionManager::set_show_correct_answer(bool on) {
    show_correct_answer_ = on;
    _save_settings();
}

void QuestionManager::set_read_questions_aloud(bool on) {
    read_questions_aloud_ = on;
    _save_settings();
}

void QuestionManager::set_repeat_wrong_questions(bool on) {
    repeat_wrong_questions_ = on;
    _save_settings();
}

void QuestionManager::set_large_answer_text(bool on) {
    large_answer_text_ = on;
    _save_settings();
}

void QuestionManager::_save_settings() const {
    const auto* folder = user_folder();
    if (!folder) return;
    const platform::SettingsFile file = _settings_file();
    file.save_changes(*folder, SETTINGS_FILE, saved_settings_);
    // The snapshot must follow each save. If an option went from false to true and back while the
    // snapshot still said false, the second change would look like none and true would stay in the
    // file.
    saved_settings_ = file;
}

// --- theme path

bool QuestionManager::load_theme_from_path(std::string_view file_path) {
    const auto* tree = resources();
    if (!tree || !QuestionFile::read(*tree, file_path)) return false;
    const auto slash = file_path.rfind('/');
    // The slash is kept so the result can equal a stored folder path:
    // "resources/themes/tiere/a.json" gives "resources/themes/tiere/".
    const std::string_view folder_path = slash == std::string_view::npos ? std::string_view{} : file_path.substr(0, slash + 1);
    const auto known = std::find_if(theme_folders_.begin(), theme_folders_.end(),
                                    [&](const ThemeFolders::Folder& f) { return f.path == folder_path; });
    current_theme_ = known != theme_folders_.end() ? known->name : QuestionFile::folder_name(folder_path);
    return true;
}

bool QuestionManager::load_theme(std::string_view theme_name) {
    const std::string path = _find_question_file(theme_name);
    if (path.empty()) {
        log_error("Keine JSON-Datei gefunden in: " + _folder_path_of(theme_name));
        return false;
    }
    return load_theme_from_path(path);
}

}  // namespace game
