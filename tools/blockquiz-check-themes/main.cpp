// blockquiz-check-themes [--strict] [folder]
//
// Tells a content author what the game will do with every theme folder and lists each
// problem with its file and line. Without a folder it checks the program's data and the
// player's own themes; with one, exactly that folder. Exits 1 when there are errors (with --strict, warnings
// too), 2 when the resource folder is not found, 0 otherwise.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/main_loop.h"
#include "platform/io/resource_tree.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sdl/sdl_text_metrics.h"
#include "platform/sdl/sdl_window.h"
#include "quiz/theme_folders.h"
#include "screens/game/question_fit_check.h"
#include "themes/skin_probe.h"
#include "themes/theme_checker.h"

namespace fs = std::filesystem;

namespace {

// What the checker looks at: a resource tree as the game would see it, and the places in words.
struct Target {
    std::unique_ptr<platform::ResourceTree> tree;
    game::CheckText places;
};

using game::CheckText;

bool holds_question_file(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_directory(type_ec) && it->path().filename().string().ends_with(".json")) return true;
    }
    return false;
}

// Without a path: the data folder beside the program and the player's own themes. With one:
// exactly that, be it a data folder, its "resources" folder, a folder of theme folders (such
// as the own themes folder) or a single theme folder.
std::optional<Target> target_of(const std::string& given) {
    const auto program_data = platform::ResourceTree::locate(platform::sdl::executable_dir());
    const fs::path own_path(game::ThemeFolders::OWN_PATH);
    if (given.empty()) {
        if (!program_data) return std::nullopt;
        const fs::path own = platform::sdl::user_data_path() / "themes";
        Target t{std::make_unique<platform::ResourceTree>(*program_data),
                 CheckText("{1} and {2}", {CheckText::value(program_data->string()), CheckText::value(own.string())})};
        t.tree->mount(game::ThemeFolders::OWN_PATH, own);
        return t;
    }
    const fs::path p = fs::absolute(given).lexically_normal();
    std::error_code ec;
    if (fs::is_directory(p / "resources" / "themes", ec)) {
        return Target{std::make_unique<platform::ResourceTree>(p), CheckText::value(p.string())};
    }
    if (p.filename() == "resources" && fs::is_directory(p / "themes", ec)) {
        return Target{std::make_unique<platform::ResourceTree>(p.parent_path()), CheckText::value(p.string())};
    }
    if (!fs::is_directory(p, ec)) return std::nullopt;
    // Theme folders alone: the shipped themes are hidden, the program's data still serves the
    // defaults a skin may use.
    Target t{std::make_unique<platform::ResourceTree>(program_data.value_or(p)), CheckText::value(p.string())};
    t.tree->mount(game::ThemeFolders::SHIPPED_PATH, {});
    const fs::path folder = p.has_filename() ? p : p.parent_path();
    if (holds_question_file(folder)) {
        t.tree->mount((own_path / folder.filename()).string(), folder);
    } else {
        t.tree->mount(game::ThemeFolders::OWN_PATH, folder);
    }
    return t;
}

// A resource path as the author finds it: own themes by their place on disk.
std::string shown_path(const platform::ResourceTree& tree, const std::string& path) {
    if (!path.starts_with(game::ThemeFolders::OWN_PATH)) return path;
    const auto file = tree.resolve(path);
    return file ? file->string() : path;
}

int usage(game::Language language) {
    std::fprintf(stderr, "%s\n", CheckText("usage: blockquiz-check-themes [--strict] [folder]").in(language).c_str());
    return 2;
}

// A count with its noun, singular for one.
CheckText counted(int n, const char* one, const char* many) {
    return CheckText(n == 1 ? one : many, {CheckText::value(static_cast<std::size_t>(n))});
}

}  // namespace

int main(int argc, char** argv) {
    const game::Language language = CheckText::language_of_environment();
    const auto say = [&](const CheckText& text) { return text.in(language); };
    bool strict = false;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--strict") {
            strict = true;
        } else if (arg == "--help" || arg == "-h" || (arg.starts_with("-") && arg.size() > 1) || !folder.empty()) {
            return usage(language);
        } else {
            folder = arg;
        }
    }
    auto target = target_of(folder);
    if (!target) {
        const CheckText message = folder.empty()
                                      ? CheckText("no resources/themes/ in the data folder beside the program")
                                      : CheckText("no folder {1}", {CheckText::value(folder)});
        std::fprintf(stderr, "blockquiz-check-themes: %s\n", say(message).c_str());
        return 2;
    }

    platform::ManualClock clock;
    platform::MainLoop loop(clock, 1);
    // Problems are reported below with their files; what the services would log adds nothing.
    loop.log().set_sink([](platform::LogLevel, std::string_view) {});
    const auto& tree = loop.attach(std::move(target->tree));
    auto& images = loop.attach<platform::ImageLoader>(std::make_unique<platform::sdl::SdlImageLoader>());
    const game::SkinProbe skin_probe(tree, &images);
    std::unique_ptr<platform::sdl::SdlMixer> mixer = platform::sdl::SdlMixer::open();

    game::ThemeChecker::Probes probes;
    probes.skin_problems = [&](const std::string& path) { return skin_probe(path); };
    probes.shown_path = [&](const std::string& path) { return shown_path(tree, path); };
    if (mixer) {
        probes.sound_problem = [&](const fs::path& file) { return mixer->problem(file); };
    } else {
        std::printf("%s\n", say("note: no sound device, so sounds are not test-decoded").c_str());
    }
    // Questions are measured with the program's own screen description and fonts, whatever
    // folder is checked, in a loop of their own.
    platform::MainLoop measuring(clock, 1);
    measuring.log().set_sink([](platform::LogLevel, std::string_view) {});
    std::shared_ptr<platform::sdl::FontLibrary> fonts;
    std::unique_ptr<game::QuestionFitCheck> fit;
    if (const auto program_data = platform::ResourceTree::locate(platform::sdl::executable_dir())) {
        const auto& program_tree = measuring.attach(std::make_unique<platform::ResourceTree>(*program_data));
        fonts = std::make_shared<platform::sdl::FontLibrary>(program_tree);
        measuring.attach<platform::TextMetrics>(std::make_unique<platform::sdl::SdlTextMetrics>(fonts));
        fit = game::QuestionFitCheck::open(measuring);
    }
    if (fit && fonts->font(fit->font(), game::QuestionTextFit::FONT_FLOOR, 0)) {
        probes.question_fits = [&](const std::string& text) { return fit->fits(text); };
    } else {
        std::printf("%s\n", say("note: without the game's font, question lengths are not measured").c_str());
    }
    game::ThemeChecker checker(loop, probes);
    const auto reports = checker.check_all();

    int errors = 0, warnings = 0, themes = 0;
    for (const auto& report : reports) {
        themes += report.is_theme ? 1 : 0;
        const std::string name = report.own ? shown_path(tree, report.path) : report.folder;
        const CheckText heading = report.is_theme ? CheckText::value(name) : CheckText("{1} (not a theme)", {CheckText::value(name)});
        std::printf("%s\n", say(heading).c_str());
        for (const auto& fact : report.facts) std::printf("  %s\n", say(fact).c_str());
        for (auto finding : report.findings) {
            const bool is_error = finding.severity == game::CheckFinding::Severity::Error;
            (is_error ? errors : warnings) += 1;
            finding.file = shown_path(tree, finding.file);
            std::printf("  %s\n", finding.to_text(language).c_str());
            if (const std::string hint = finding.text.hint(language); !hint.empty()) {
                std::printf("      %s: %s\n", say("hint").c_str(), hint.c_str());
            }
        }
    }
    std::printf("%s\n", say(CheckText("{1} checked in {2}: {3}, {4}",
                                      {counted(themes, "{1} theme", "{1} themes"), target->places,
                                       counted(errors, "{1} error", "{1} errors"),
                                       counted(warnings, "{1} warning", "{1} warnings")}))
                            .c_str());
    if (themes == 0) std::printf("%s\n", say("no theme found: the game would have no questions").c_str());
    return errors > 0 || (strict && warnings > 0) || themes == 0 ? 1 : 0;
}
