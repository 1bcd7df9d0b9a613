/*
 * Checks theme folders by running the game's own question and theme services on them and reporting
 * what these made of the files. check_all() sees that both services exist, makes one report per
 * folder and then compares the questions across all reports. Within a report, facts say what the
 * game would show or play, and findings say what is wrong. The question file is settled before the
 * search for unused files, which needs its path; pictures and skin are judged from the ThemeData
 * the theme service built.
 */
#include "themes/theme_checker.h"

#include <algorithm>
#include <array>

#include "platform/core/main_loop.h"
#include "platform/io/resource_tree.h"
#include "platform/io/whole_file.h"
#include "quiz/name_forms.h"
#include "quiz/question_file.h"
#include "quiz/question_file_checker.h"
#include "quiz/question_manager.h"
#include "quiz/theme_folders.h"
#include "themes/theme_data.h"
#include "themes/theme_manager.h"

namespace game {

namespace {

using Severity = CheckFinding::Severity;

constexpr std::array<std::string_view, 5> kSoundFiles = {"music.mp3", "select.mp3", "startgame.mp3", "fallen.mp3",
                                                          "gameover.mp3"};

// Every file name the game reads from a theme folder, spelled as it reads them.
std::vector<std::string> asset_names() {
    // Has to agree with the names check_assets() and check_sounds() look for: check_stray_files()
    // recognises a misspelt file only by comparing it with this list.
    std::vector<std::string> names = {"overlay.png", "bg.png"};
    for (int i = 1; i <= ThemeData::BLOCK_TEXTURE_COUNT; ++i) names.push_back("Block" + std::to_string(i) + ".png");
    names.insert(names.end(), kSoundFiles.begin(), kSoundFiles.end());
    return names;
}

// Compares the whole path, not the folder name, so a shipped and an own theme in folders of the
// same name stay apart. The theme still belongs to the manager; null means the manager did not
// take the folder for a theme.
ThemeData* theme_of(const ThemeManager& themes, const std::string& folder_path) {
    for (const auto& theme : themes.get_all_themes()) {
        if (theme->folder_path == folder_path) return theme.get();
    }
    return nullptr;
}

}  // namespace

ThemeChecker::ThemeChecker(platform::MainLoop& loop, Probes probes) : loop_(loop), probes_(std::move(probes)) {}

std::string ThemeChecker::shown(const std::string& resource_path) const {
    return probes_.shown_path ? probes_.shown_path(resource_path) : resource_path;
}

std::vector<ThemeChecker::FolderReport> ThemeChecker::check_all() {
    // Services the loop already has are used as they are; a bare loop, such as the one
    // OwnThemeImport makes, gets its own here.
    if (!loop_.service<QuestionManager>("QuestionManager")) loop_.root().add_child<QuestionManager>();
    if (!loop_.service<ThemeManager>("ThemeManager")) loop_.root().add_child<ThemeManager>();
    std::vector<FolderReport> reports;
    const auto* tree = loop_.backend<platform::ResourceTree>();
    // The checks called from here use the tree without testing it again, so they must not run when
    // there is none. The result is then empty.
    if (!tree) return reports;
    for (const auto& folder : ThemeFolders::list(*tree)) reports.push_back(check_folder(folder));
    // Comes last because it needs the questions of every folder.
    find_repeats(reports);
    return reports;
}

void ThemeChecker::find_repeats(std::vector<FolderReport>& reports) {
    // By folder name, so that which of two repeating questions is warned about does not depend
    // on the order in which the file system lists the folders.
    std::vector<FolderReport*> sorted;
    // Only the pointers are sorted; the reports keep their order for the caller. The pointers hold
    // because nothing is added to the vector while they are in use.
    for (auto& report : reports) sorted.push_back(&report);
    std::sort(sorted.begin(), sorted.end(), [](const FolderReport* a, const FolderReport* b) { return a->folder < b->folder; });
    // Made at full size at once: order keeps the addresses of these elements, and a vector that
    // grew would move them.
    std::vector<QuestionFileChecker::Result> files(sorted.size());
    std::vector<const QuestionFileChecker::Result*> order;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        files[i].questions = sorted[i]->questions;
        order.push_back(&files[i]);
    }
    for (auto& finding : QuestionFileChecker::repeats(order)) {
        // A report's questions come from the one file read for its folder, so the first question's
        // file tells whose finding this is. Reports without questions are passed over before
        // front() is called, which an empty list does not allow.
        const auto owner = std::find_if(sorted.begin(), sorted.end(), [&](const FolderReport* r) {
            return !r->questions.empty() && r->questions.front().file == finding.file;
        });
        if (owner != sorted.end()) (*owner)->findings.push_back(std::move(finding));
    }
}

ThemeChecker::FolderReport ThemeChecker::check_folder(const ThemeFolders::Folder& folder) {
    FolderReport report;
    report.folder = folder.name;
    report.path = folder.path;
    report.own = folder.own;
    const std::string& folder_path = folder.path;
    const auto* themes = loop_.service<ThemeManager>("ThemeManager");
    ThemeData* theme = themes ? theme_of(*themes, folder_path) : nullptr;
    report.is_theme = theme != nullptr;
    if (!theme) {
        report.findings.push_back({Severity::Warning, folder_path, 0, 0,
                                   "no file ending in \".json\" directly in the folder: it is not a theme"});
        // Done even without a theme, since it can tell why there is none: a lone "tiere.JSON" is
        // reported here as needing small letters.
        check_stray_files(folder_path, nullptr, "", report);
        return report;
    }
    report.facts.push_back(CheckText("display name: \"{1}\", selected as \"{2}\"",
                                     {CheckText::value(theme->theme_name), CheckText::value(theme_key(folder.name))}));
    const std::string question_file = check_question_file(folder, report);
    // The service decodes a theme's pictures only while it is shown; the check decodes those
    // of a theme not shown and lets them go with the folder.
    const bool decoded_here = !theme->assets_loaded();
    // Has to come before check_assets(), which takes an existing picture file without a decoded
    // image for a broken one.
    if (decoded_here) theme->load_assets();
    check_assets(*theme, report);
    check_sounds(folder_path, report);
    check_skin(*theme, report);
    check_stray_files(folder_path, theme, question_file, report);
    if (decoded_here) theme->release_assets();
    return report;
}

std::string ThemeChecker::check_question_file(const ThemeFolders::Folder& theme_folder, FolderReport& report) {
    const auto* tree = loop_.backend<platform::ResourceTree>();
    const auto* questions = loop_.service<QuestionManager>("QuestionManager");
    const std::string& folder_path = theme_folder.path;
    const auto search = QuestionFile::search_listing(*tree, folder_path);
    const std::string& folder = theme_folder.name;
    std::string path = search.path;
    CheckText how("the first file ending in \".json\" in the folder");
    // Only when the listing gave no file is the question service asked for one by the folder's
    // name. The variable "how" records which way led to the file and is shown with the fact below.
    if (path.empty() && questions) {
        path = questions->_try_load_theme_json(folder);
        how = CheckText("named after the folder");
    }
    if (path.empty()) {
        report.findings.push_back({Severity::Error, folder_path, 0, 0, "no question file found"});
        return path;
    }
    // Errors even though another file was found: the game reads that one, and the questions in
    // these are missing.
    for (const auto& [passed, why] : search.passed_over) {
        report.findings.push_back(
            {Severity::Error, passed, 0, 0, CheckText("is no readable file ({1}): the game passes it over", {CheckText::value(why)})});
    }
    report.facts.push_back(CheckText("question file: {1} ({2})", {CheckText::value(shown(path)), how}));
    const auto text = tree->read_text(path);
    if (!text) {
        const auto file = tree->resolve(path);
        report.findings.push_back(
            {Severity::Error, path, 0, 0,
             CheckText("cannot be read ({1}): the theme is not offered",
                       {CheckText::value(file ? platform::why_unreadable(*file) : std::string("no file"))})});
        // The path is returned although nothing could be read, so that check_stray_files() does
        // not call this same file a second question file.
        return path;
    }
    auto result = QuestionFileChecker::check(path, *text);
    // The theme selector lists every theme the theme service found, but only the folders the
    // question bank loaded ever give a question.
    const auto& loaded = questions ? questions->available_themes() : std::vector<std::string>{};
    // Being listed as a theme and being loaded by the question bank are separate matters, so the
    // file can be faultless and its questions still never come up. In that case the count is given
    // as what the file holds, beside an error.
    const bool asked = std::find(loaded.begin(), loaded.end(), folder) != loaded.end();
    if (asked) {
        report.facts.push_back(CheckText("questions: {1} (easy {2}, medium {3}, hard {4})",
                                         {CheckText::value(result.question_count), CheckText::value(result.per_level[0]),
                                          CheckText::value(result.per_level[1]), CheckText::value(result.per_level[2])}));
    } else {
        report.facts.push_back(CheckText("questions: none are ever asked (the file holds {1})",
                                         {CheckText::value(result.question_count)}));
        report.findings.push_back(
            {Severity::Error, folder_path, 0, 0,
             CheckText(search.folder_opened
                           ? "the question bank does not load this folder: the theme can be chosen, but none of its "
                             "questions is ever asked"
                           : "the folder cannot be listed (check its permissions): the theme can be chosen, but none "
                             "of its questions is ever asked")});
    }
    for (auto& f : result.findings) report.findings.push_back(std::move(f));
    // Moved into the report before the fit check, which reads them from there; find_repeats() uses
    // them again once all folders are done.
    report.questions = std::move(result.questions);
    check_question_fit(report);
    return path;
}

void ThemeChecker::check_question_fit(FolderReport& report) const {
    // Measuring text needs the caller's probe; without one, nothing is said about the fit.
    if (!probes_.question_fits) return;
    for (const auto& question : report.questions) {
        if (question.shown_text.empty() || probes_.question_fits(question.shown_text)) continue;
        report.findings.push_back(
            {Severity::Warning, question.file, question.line, question.column,
             CheckText("{1} does not fit above the first answer even at the smallest font: the game cuts off its end",
                       {question.label})});
    }
}

void ThemeChecker::check_assets(const ThemeData& theme, FolderReport& report) {
    const auto* tree = loop_.backend<platform::ResourceTree>();
    const std::string& folder_path = theme.folder_path;
    // Without a decoder an absent image proves nothing, so an existing file is then not called
    // broken and only its name is given.
    const bool can_decode = loop_.backend<platform::ImageLoader>() != nullptr;
    // What the game shows for one picture; empty when a missing picture needs no words.
    auto picture = [&](const std::string& name, const platform::ImageRef& loaded, const CheckText& missing_means) {
        // This does two jobs: it adds an error to the report for a broken picture and returns the
        // words for the fact line. A missing file is no error, as the game has something to show
        // in its place.
        const std::string path = folder_path + name;
        if (!tree->exists(path)) return missing_means;
        if (can_decode && !loaded) {
            const auto file = tree->resolve(path);
            const std::string why = file ? loop_.backend<platform::ImageLoader>()->problem(*file) : std::string();
            report.findings.push_back(
                {Severity::Error, path, 0, 0,
                 why.empty() ? CheckText("exists but does not load as a picture")
                             : CheckText("exists but does not load as a picture: {1}", {CheckText::value(why)})});
            // A bg.png that does not decode gives "broken, so plain colour"; a broken block
            // picture gives no words, only the error above.
            return missing_means.empty() ? missing_means : CheckText("broken, so {1}", {missing_means});
        }
        if (!loaded) return CheckText::value(name);
        return CheckText("{1} ({2} x {3})", {CheckText::value(name), CheckText::value(static_cast<std::size_t>(loaded->width)),
                                             CheckText::value(static_cast<std::size_t>(loaded->height))});
    };
    report.facts.push_back(
        CheckText("frame overlay: {1}", {picture("overlay.png", theme.overlay_texture, "the overlay already shown")}));
    report.facts.push_back(
        CheckText("playfield background: {1}", {picture("bg.png", theme.background_texture, "plain colour")}));
    std::string blocks;
    for (int i = 0; i < ThemeData::BLOCK_TEXTURE_COUNT; ++i) {
        const std::string name = "Block" + std::to_string(i + 1) + ".png";
        // The list may be shorter than the number of blocks, so the index is tested first. The
        // empty picture used instead is a temporary, which the const reference keeps alive to the
        // end of this round.
        const auto& slot = static_cast<std::size_t>(i) < theme.block_textures.size()
                               ? theme.block_textures[static_cast<std::size_t>(i)]
                               : platform::ImageRef();
        // Called for the error it may add; the returned text is not used.
        picture(name, slot, CheckText());
        // Only blocks that exist and were decoded are listed: with 1, 2 and 5 in order, the text
        // is "1 2 5".
        if (tree->exists(folder_path + name) && slot) blocks += (blocks.empty() ? "" : " ") + std::to_string(i + 1);
    }
    report.facts.push_back(CheckText("block textures: {1}", {blocks.empty() ? CheckText("none, the current ones stay")
                                                                            : CheckText::value(blocks)}));
}

void ThemeChecker::check_sounds(const std::string& folder_path, FolderReport& report) {
    const auto* tree = loop_.backend<platform::ResourceTree>();
    std::string own, fallback;
    for (const auto name : kSoundFiles) {
        const std::string path = folder_path + std::string(name);
        // Each sound goes into exactly one of the two lists. A file that exists but does not play
        // still counts as the theme's own and gets an error besides.
        std::string& list = tree->file_exists(path) ? own : fallback;
        list += (list.empty() ? "" : ", ") + std::string(name);
        // Without a probe for sounds the files are only listed, not tried.
        if (!tree->file_exists(path) || (!probes_.sound_decodes && !probes_.sound_problem)) continue;
        const auto file = tree->resolve(path);
        if (!file) continue;
        // Preferred when both probes are set, because it also gives the reason; an empty answer
        // means the sound plays.
        if (probes_.sound_problem) {
            if (const std::string why = probes_.sound_problem(*file); !why.empty()) {
                report.findings.push_back(
                    {Severity::Error, path, 0, 0, CheckText("exists but does not play as MP3: {1}", {CheckText::value(why)})});
            }
        } else if (!probes_.sound_decodes(*file)) {
            report.findings.push_back({Severity::Error, path, 0, 0, "exists but does not play as MP3"});
        }
    }
    report.facts.push_back(CheckText("own sounds: {1}", {own.empty() ? CheckText("none") : CheckText::value(own)}));
    if (!fallback.empty()) report.facts.push_back(CheckText("default sounds: {1}", {CheckText::value(fallback)}));
}

void ThemeChecker::check_skin(const ThemeData& theme, FolderReport& report) {
    const std::string& skin = theme.skin_scene_path;
    report.facts.push_back(CheckText("skin: {1}", {skin.empty() ? CheckText("none") : CheckText::value(shown(skin))}));
    // The fact above is given in any case; building the skin needs the caller's probe.
    if (skin.empty() || !probes_.skin_problems) return;
    for (auto& problem : probes_.skin_problems(skin)) {
        report.findings.push_back({problem.severity, skin, 0, 0, std::move(problem.message)});
    }
}

void ThemeChecker::check_stray_files(const std::string& folder_path, const ThemeData* theme,
                                     const std::string& question_file, FolderReport& report) {
    const auto* tree = loop_.backend<platform::ResourceTree>();
    const auto entries = tree->list(folder_path);
    if (!entries) return;
    const auto names = asset_names();
    for (const auto& entry : *entries) {
        const std::string path = folder_path + entry.name;
        const std::string lower = lower_case(entry.name);
        if (entry.is_folder) {
            // Looks one level down only, and in any spelling of the ending, so "alt/Tiere.JSON" is
            // noticed too. Folders without such a file are passed over in silence.
            if (const auto inner = tree->list(path + "/")) {
                const bool holds_json = std::any_of(inner->begin(), inner->end(), [](const auto& e) {
                    return !e.is_folder && lower_case(e.name).ends_with(".json");
                });
                if (holds_json) {
                    report.findings.push_back({Severity::Warning, path + "/", 0, 0,
                                               "files in sub-folders are never read; move the question file up"});
                }
            }
            continue;
        }
        // The exact ending is tested first, so the test on the lower-case name below catches just
        // the other spellings, such as ".Json".
        if (entry.name.ends_with(".json")) {
            if (path != question_file) {
                report.findings.push_back({Severity::Warning, path, 0, 0,
                                           "a second question file: only one is read, and which one is not fixed"});
            }
            continue;
        }
        if (lower.ends_with(".json")) {
            report.findings.push_back({Severity::Warning, path, 0, 0,
                                       "never read: a question file's name must end in \".json\" in small letters"});
            continue;
        }
        if (entry.name.ends_with(ThemeData::SKIN_SCENE_EXTENSION)) {
            // Without a theme there is no skin in use to compare with, so a skin file is then left
            // unmentioned.
            if (theme && path != theme->skin_scene_path) {
                report.findings.push_back(
                    {Severity::Warning, path, 0, 0,
                     CheckText("not used: the skin of this theme is {1}",
                               {theme->skin_scene_path.empty() ? CheckText("none")
                                                               : CheckText::value(theme->skin_scene_path)})});
            }
            continue;
        }
        const bool exact = std::find(names.begin(), names.end(), entry.name) != names.end();
        if (exact) continue;
        // Both sides are put in lower case, as the expected names hold capitals themselves:
        // "block1.png" is matched to "Block1.png" and warned about. A file like "notes.txt"
        // resembles none of them and is not mentioned.
        const auto near = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return lower_case(n) == lower; });
        if (near != names.end()) {
            report.findings.push_back({Severity::Warning, path, 0, 0,
                                       CheckText("never loaded: the game looks for exactly {1}",
                                                 {CheckText("\"{1}\"", {CheckText::value(*near)})})});
        }
    }
}

}  // namespace game
