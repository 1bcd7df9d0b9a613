#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quiz/check_finding.h"
#include "quiz/question_file_checker.h"
#include "quiz/theme_folders.h"

namespace platform {
class MainLoop;
}

namespace game {

class ThemeData;

// Looks at every theme folder, shipped and own, the way the game will, and lists what the
// game will do with it and every problem a content author should fix. Runs the real question
// and theme services in the loop it is given (which must hold a ResourceTree and may hold an
// ImageLoader), so that what it reports is what the game does.
class ThemeChecker final {
public:
    // A problem of a skin description: how bad, and what is wrong.
    struct SkinProblem {
        CheckFinding::Severity severity;
        CheckText message;
    };
    // What the checker cannot decide by itself: whether a sound decodes, and what is wrong
    // with a skin description (nothing when it builds and fits).
    struct Probes {
        std::function<bool(const std::filesystem::path&)> sound_decodes;
        std::function<std::vector<SkinProblem>(const std::string& resource_path)> skin_problems;
        // Why a sound does not play (a limit it exceeds, the decoder's reason); empty when it
        // plays. Asked instead of sound_decodes when given.
        std::function<std::string(const std::filesystem::path&)> sound_problem;
        // How a resource path is shown to the author (own themes by their place on disk);
        // unset: as it stands.
        std::function<std::string(const std::string& resource_path)> shown_path;
        // Whether a question, as the screen shows it, stands whole above the first answer even
        // at the smallest font; unset: lengths are not checked.
        std::function<bool(const std::string& shown_text)> question_fits;
    };

    // The result for one folder of the base folder.
    struct FolderReport {
        std::string folder;  // the theme's name (ThemeFolders)
        std::string path;    // its resource path
        bool own = false;    // one of the player's own themes
        bool is_theme = false;
        std::vector<CheckText> facts;  // what the game will do, one line each
        std::vector<CheckFinding> findings;
        // The questions of its question file, to compare with those of every other theme.
        std::vector<QuestionFileChecker::Digest> questions;
    };

    ThemeChecker(platform::MainLoop& loop, Probes probes);

    // Checks every folder, then looks for questions that repeat one another within a theme or
    // across themes; starts the question and theme services first when they are missing.
    std::vector<FolderReport> check_all();

private:
    FolderReport check_folder(const ThemeFolders::Folder& folder);
    // Adds a warning to the report of every question that repeats an earlier one.
    static void find_repeats(std::vector<FolderReport>& reports);
    // Returns the path of the question file the game reads, "" when there is none.
    std::string check_question_file(const ThemeFolders::Folder& folder, FolderReport& report);
    // Warns of every question the screen cannot show whole.
    void check_question_fit(FolderReport& report) const;
    void check_assets(const ThemeData& theme, FolderReport& report);
    void check_sounds(const std::string& folder_path, FolderReport& report);
    void check_skin(const ThemeData& theme, FolderReport& report);
    // `theme` is null for a folder that is no theme; `question_file` is the one the game reads.
    void check_stray_files(const std::string& folder_path, const ThemeData* theme, const std::string& question_file,
                           FolderReport& report);

    std::string shown(const std::string& resource_path) const;

    platform::MainLoop& loop_;
    Probes probes_;
};

}  // namespace game
