#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/element.h"
#include "platform/core/signal.h"
#include "platform/io/json.h"
#include "platform/io/settings_file.h"
#include "quiz/learning_order.h"
#include "storage/learning_memory.h"
#include "quiz/theme_folders.h"

namespace platform {
class ResourceTree;
class UserDataFolder;
}  // namespace platform

namespace game {

// The question service: loads every theme's questions at start, filters them by the active
// themes and levels, hands them out in shuffled passes and keeps "quiz_settings.cfg".
class QuestionManager final : public platform::Element {
public:
    static constexpr std::string_view THEMES_BASE_PATH = "resources/themes/";
    // Folder names tried when the scan finds no theme.
    static constexpr std::array<std::string_view, 4> KNOWN_THEMES = {"allgemein", "gaming", "tiere", "unterwasser"};
    // The user file of the quiz settings and its section.
    static constexpr std::string_view SETTINGS_FILE = "quiz_settings.cfg";
    static constexpr std::string_view SETTINGS_SECTION = "Settings";
    // The mode bonus while more than one theme is active.
    static constexpr double MULTI_THEME_BONUS = 0.2;

    QuestionManager();

    // Emitted with every question handed out.
    platform::Signal<const platform::Json&> question_loaded;

    // The next question of the current pass, or an empty record when there is none.
    const platform::Json& get_next_question();
    // Switches a level on or off; the last active level stays on.
    void toggle_difficulty(int level);
    // Whether `level` is among the active levels.
    bool is_difficulty_active(int level) const;
    // Replaces the active theme keys, sets the mode bonus, refilters and saves.
    void set_active_themes(const std::vector<std::string>& themes);
    // Reads the quiz settings again, after their file changed elsewhere (another tab of the
    // browser game), and applies them to the questions still to come.
    void reload_settings();
    // Reads every theme's questions again after an own theme came or went; chosen themes that
    // are gone leave the choice (the first theme when none is left).
    void rescan_themes();
    // What the settings file holds once saved: the settings as they are now.
    std::string settings_text() const;
    // Writes "quiz_settings.cfg" with the current settings; a failed write is dropped.
    void _save_settings() const;
    // Records the folder of a readable question file as `current_theme`; false otherwise.
    bool load_theme_from_path(std::string_view file_path);
    // Finds a theme folder's question file and records it; logs and returns false without one.
    bool load_theme(std::string_view theme_name);
    // The names of the themes found at start: folder names, own folders after the shipped ones
    // (ThemeFolders).
    const std::vector<std::string>& get_available_themes() const { return available_themes_; }
    // Sizes of the filtered and of the whole question list.
    std::size_t get_question_count() const { return filtered_all_themes_.size(); }
    std::size_t get_all_themes_question_count() const { return all_themes_questions_.size(); }
    // Starts a new shuffled pass.
    void reset_index() { _rebuild_all_shuffle_queue(); }

    // --- the named player's learning
    // Who learns from the next games; empty for a game without a named player, whose questions
    // come in the plain shuffled order and are remembered nowhere.
    void set_learner(std::string_view name);
    const std::string& learner() const { return learner_; }
    // A new game begins: wrong answers of the game before no longer come back by themselves.
    void begin_game() { order_.begin_game(); }
    // Remembers the named player's answer to a question handed out (and saves the memory).
    void record_answer(const platform::Json& question, bool correct);
    // Remembers the named player's finished game.
    void record_game(long long points);
    // Forgets a removed player's learning, here and in the file.
    void forget_player(const std::string& name);
    const LearningMemory& learning_memory() const { return memory_; }
    const LearningOrder& learning_order() const { return order_; }
    // Looks a question up by its key among all questions; nullptr when there is none.
    const platform::Json* find_question(const std::string& key) const;

    // Path of the first question file in a folder's listing ("" when none).
    std::string _find_json_in_folder(std::string_view folder_path) const;
    // Path of the first candidate question file named after a theme's folder ("" when none).
    std::string _try_load_theme_json(std::string_view theme_name) const;

    // --- state, read by other modules and tests
    const std::vector<std::string>& available_themes() const { return available_themes_; }
    const std::vector<platform::Json>& all_themes_questions() const { return all_themes_questions_; }
    // The learning memory's key of each of all_themes_questions(), in the same order.
    const std::vector<std::string>& all_question_keys() const { return all_keys_; }
    const std::vector<const platform::Json*>& filtered_all_themes() const { return filtered_all_themes_; }
    const std::vector<std::size_t>& _shuffled_all_indices() const { return shuffled_all_indices_; }
    std::size_t _shuffle_all_position() const { return shuffle_all_position_; }
    const std::vector<std::string>& active_themes() const { return active_themes_; }
    const std::vector<int>& active_difficulties() const { return active_difficulties_; }
    // Whether the game screen shows the correct answer after a wrong one.
    bool show_correct_answer() const { return show_correct_answer_; }
    // Sets the option and saves "quiz_settings.cfg" (the options window's switch).
    void set_show_correct_answer(bool on);
    // Whether the game screen reads every new question aloud as soon as it shows it.
    bool read_questions_aloud() const { return read_questions_aloud_; }
    // Sets the option and saves "quiz_settings.cfg" (the options window's switch).
    void set_read_questions_aloud(bool on);
    // Whether a named player's questions come in the learning memory's order (on by default).
    bool repeat_wrong_questions() const { return repeat_wrong_questions_; }
    // Sets the option and saves "quiz_settings.cfg" (the options window's switch).
    void set_repeat_wrong_questions(bool on);
    // Whether the answer buttons show their text as large as the button holds (off by default).
    bool large_answer_text() const { return large_answer_text_; }
    // Sets the option and saves "quiz_settings.cfg" (the options window's switch).
    void set_large_answer_text(bool on);
    // Whether the game screen shows each question's theme and id; set for one run (--debug),
    // never saved.
    bool show_question_ids() const { return show_question_ids_; }
    void set_show_question_ids(bool on) { show_question_ids_ = on; }
    double mode_bonus() const { return mode_bonus_; }
    const std::string& current_theme() const { return current_theme_; }

protected:
    void on_start() override;

private:
    void _scan_available_themes();
    // The theme asked when none is chosen: the default folder when it is available, else the
    // first available one. Needs at least one available theme.
    std::string _default_theme() const;
    void _load_all_themes_questions();
    void _apply_all_themes_filter();
    void _rebuild_all_shuffle_queue();
    const platform::Json& _get_shuffled_all_question();
    const platform::Json& _get_learning_question();
    void _save_learning() const;
    void _load_settings();
    // The settings as this copy of the program holds them, as the file would hold them.
    platform::SettingsFile _settings_file() const;
    // The question bank's full way of finding a theme's question file.
    std::string _find_question_file(std::string_view theme_name) const;
    // The folder of a theme found at start; a shipped folder of that name for any other.
    std::string _folder_path_of(std::string_view theme_name) const;
    bool _passes_theme_test(const platform::Json& question) const;
    bool _passes_difficulty_test(const platform::Json& question) const;
    const platform::ResourceTree* resources() const;
    const platform::UserDataFolder* user_folder() const;

    std::vector<std::string> available_themes_;
    std::vector<ThemeFolders::Folder> theme_folders_;
    std::vector<platform::Json> all_themes_questions_;
    std::vector<const platform::Json*> filtered_all_themes_;
    // The keys of all_themes_questions_ and of filtered_all_themes_, in the same order.
    std::vector<std::string> all_keys_;
    std::vector<std::string> filtered_keys_;
    std::vector<std::size_t> shuffled_all_indices_;
    std::size_t shuffle_all_position_ = 0;
    std::vector<std::string> active_themes_;
    std::vector<int> active_difficulties_{1, 2, 3};
    bool show_correct_answer_ = false;
    bool read_questions_aloud_ = false;
    bool large_answer_text_ = false;
    bool repeat_wrong_questions_ = true;
    std::string learner_;
    LearningMemory memory_;
    LearningOrder order_;
    bool show_question_ids_ = false;
    double mode_bonus_ = 0.0;
    // The settings as last read or saved: a save writes only what changed since, so what a
    // second copy of the program changed meanwhile stays.
    mutable platform::SettingsFile saved_settings_;
    std::string current_theme_ = "allgemein";
    const platform::Json empty_question_ = platform::Json::object();
};

}  // namespace game
