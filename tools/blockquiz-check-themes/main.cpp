// blockquiz-check-themes [--strict] [resource-folder]
//
// Tells a content author what the game will do with every theme folder and lists each
// problem with its file and line. Exits 1 when there are errors (with --strict, warnings
// too), 2 when the resource folder is not found, 0 otherwise.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/main_loop.h"
#include "platform/io/resource_tree.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sdl/sdl_window.h"
#include "skin_probe.h"
#include "themes/theme_checker.h"

namespace fs = std::filesystem;

namespace {

// Accepts the data folder itself or its "resources" folder.
std::optional<fs::path> data_root(const std::string& given) {
    if (given.empty()) return platform::ResourceTree::locate(platform::sdl::executable_dir());
    const fs::path p(given);
    std::error_code ec;
    if (fs::is_directory(p / "resources" / "themes", ec)) return p;
    if (p.filename() == "resources" && fs::is_directory(p / "themes", ec)) return p.parent_path();
    return std::nullopt;
}

int usage() {
    std::fprintf(stderr, "usage: blockquiz-check-themes [--strict] [resource-folder]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool strict = false;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--strict") {
            strict = true;
        } else if (arg == "--help" || arg == "-h" || (arg.starts_with("-") && arg.size() > 1) || !folder.empty()) {
            return usage();
        } else {
            folder = arg;
        }
    }
    const auto root = data_root(folder);
    if (!root) {
        std::fprintf(stderr, "blockquiz-check-themes: no resources/themes/ in %s\n",
                     folder.empty() ? "the data folder beside the program" : folder.c_str());
        return 2;
    }

    platform::ManualClock clock;
    platform::MainLoop loop(clock, 1);
    // Problems are reported below with their files; what the services would log adds nothing.
    loop.log().set_sink([](platform::LogLevel, std::string_view) {});
    const auto& tree = loop.attach(std::make_unique<platform::ResourceTree>(*root));
    auto& images = loop.attach<platform::ImageLoader>(std::make_unique<platform::sdl::SdlImageLoader>());
    const SkinProbe skin_probe(tree, &images);
    std::unique_ptr<platform::sdl::SdlMixer> mixer = platform::sdl::SdlMixer::open();

    game::ThemeChecker::Probes probes;
    probes.skin_problems = [&](const std::string& path) { return skin_probe(path); };
    if (mixer) {
        probes.sound_problem = [&](const fs::path& file) { return mixer->problem(file); };
    } else {
        std::printf("note: no sound device, so sounds are not test-decoded\n");
    }
    game::ThemeChecker checker(loop, probes);
    const auto reports = checker.check_all();

    int errors = 0, warnings = 0, themes = 0;
    for (const auto& report : reports) {
        themes += report.is_theme ? 1 : 0;
        std::printf("%s%s\n", report.folder.c_str(), report.is_theme ? "" : " (not a theme)");
        for (const auto& fact : report.facts) std::printf("  %s\n", fact.c_str());
        for (const auto& finding : report.findings) {
            const bool is_error = finding.severity == game::CheckFinding::Severity::Error;
            (is_error ? errors : warnings) += 1;
            std::printf("  %s\n", finding.to_text().c_str());
        }
    }
    std::printf("%d theme%s checked in %s: %d error%s, %d warning%s\n", themes, themes == 1 ? "" : "s",
                root->c_str(), errors, errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
    if (themes == 0) std::printf("no theme found: the game would have no questions\n");
    return errors > 0 || (strict && warnings > 0) || themes == 0 ? 1 : 0;
}
