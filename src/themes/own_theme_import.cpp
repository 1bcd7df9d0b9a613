/*
 * Installs a theme from the bytes of one file and removes installed ones. An import unpacks the
 * package, writes its files to a staging folder, has them checked there and then renames that
 * folder to its final name; until the check has passed, an installed theme of that name is left
 * alone. Whatever stops an import ends up in Outcome::errors, and the staging folder is deleted.
 * The listener hears of a change once the folder is in place or gone.
 */
#include "themes/own_theme_import.h"

#include <fstream>
#include <system_error>

#include "platform/core/clock.h"
#include "platform/core/main_loop.h"
#include "platform/draw/image.h"
#include "platform/io/resource_tree.h"
#include "quiz/theme_folders.h"
#include "themes/skin_probe.h"
#include "themes/theme_checker.h"
#include "themes/theme_package.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The program's picture decoder, lent to the checker's own loop.
class LentImages final : public platform::ImageLoader {
public:
    explicit LentImages(platform::ImageLoader& images) : images_(images) {}
    platform::ImageRef load(const fs::path& file) override { return images_.load(file); }
    std::string problem(const fs::path& file) override { return images_.problem(file); }

private:
    // Not owned: the checker's loop takes this wrapper by unique_ptr and destroys it, while the
    // program's decoder lives on. The decoder has to outlive the check.
    platform::ImageLoader& images_;
};

// A plain folder name: one part, not hidden, nothing that leads elsewhere.
bool is_plain_folder_name(std::string_view name) {
    // "tiere" passes; "..", ".neu-tiere" and "a/b" do not. The empty name matters too: joined to
    // the own folder it would name that folder itself, and remove() would delete every theme.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool write_file(const fs::path& file, std::string_view data) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closed before the test, because buffered bytes may reach the disk only now and a full disk
    // shows only then. A failed open or write leaves its mark on the stream as well, so the one
    // test below covers all three.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

OwnThemeImport::OwnThemeImport(fs::path data_folder, fs::path own_folder, Probes probes)
    : data_folder_(std::move(data_folder)), own_folder_(std::move(own_folder)), probes_(std::move(probes)) {}

OwnThemeImport::Outcome OwnThemeImport::import(std::string_view file_name, std::string_view bytes) {
    Outcome outcome;
    ThemePackage package = ThemePackage::from_file(file_name, bytes);
    outcome.folder = package.folder;
    outcome.notes = package.notes;
    if (!package.ok()) {
        outcome.errors = package.errors;
        return outcome;
    }
    std::error_code ec;
    const fs::path staged = own_folder_ / (std::string(STAGING_PREFIX) + package.folder);
    // Files left by an interrupted import would otherwise be checked and installed along with the
    // new ones.
    fs::remove_all(staged, ec);
    fs::create_directories(staged, ec);
    bool written = !ec;
    // The && stops the writing at the first file that fails.
    for (const auto& file : package.files) written = written && write_file(staged / file.name, file.data);
    if (!written) {
        fs::remove_all(staged, ec);
        outcome.errors.push_back("Das Thema ließ sich nicht speichern: Der Speicher ist voll oder gesperrt.");
        return outcome;
    }
    check(staged, package.folder, outcome);
    // Warnings do not hold a theme back; they travel in the outcome beside installed = true.
    if (!outcome.errors.empty()) {
        fs::remove_all(staged, ec);
        return outcome;
    }
    const fs::path target = own_folder_ / package.folder;
    // Asked before the old folder is deleted; afterwards the answer would be no every time.
    outcome.replaced = fs::exists(target, ec);
    // A directory cannot be renamed onto one that still holds files, so the old theme goes first.
    fs::remove_all(target, ec);
    fs::rename(staged, target, ec);
    if (ec) {
        fs::remove_all(staged, ec);
        outcome.errors.push_back("Das Thema ließ sich nicht speichern.");
        return outcome;
    }
    outcome.installed = true;
    if (changed_) changed_(package.folder, true);
    return outcome;
}

bool OwnThemeImport::remove(std::string_view folder) {
    if (!is_plain_folder_name(folder)) return false;
    const fs::path target = own_folder_ / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(target, ec)) return false;
    fs::remove_all(target, ec);
    if (ec) return false;
    if (changed_) changed_(std::string(folder), false);
    return true;
}

void OwnThemeImport::check(const fs::path& staged, const std::string& folder, Outcome& outcome) const {
    // The checker runs the game's own services, in a loop of its own: the theme is checked
    // alone, by the rules and limits the game reads it with, and the running game is untouched.
    platform::ManualClock clock;
    platform::MainLoop loop(clock, 1);
    loop.log().set_sink([](platform::LogLevel, std::string_view) {});
    auto tree = std::make_unique<platform::ResourceTree>(data_folder_);
    tree->mount(ThemeFolders::SHIPPED_PATH, {});
    const std::string own_path = std::string(ThemeFolders::OWN_PATH) + folder;
    // Mounted under its final name, so the findings speak of "tiere" and not of ".neu-tiere".
    tree->mount(own_path, staged);
    const platform::ResourceTree& resources = loop.attach(std::move(tree));
    platform::ImageLoader* images = nullptr;
    // Without a decoder images stays null, and the loop has no picture backend.
    if (probes_.images) images = &loop.attach<platform::ImageLoader>(std::make_unique<LentImages>(*probes_.images));
    const SkinProbe skin_probe(resources, images);

    ThemeChecker::Probes probes;
    probes.skin_problems = [&](const std::string& path) { return skin_probe(path); };
    probes.sound_problem = probes_.sound_problem;
    ThemeChecker checker(loop, probes);
    const auto reports = checker.check_all();
    const std::string shown_prefix = std::string(ThemeFolders::OWN_PATH);
    for (const auto& report : reports) {
        for (auto finding : report.findings) {
            // Named as the teacher knows the file: "tiere/tiere.json", not where it waits.
            if (finding.file.starts_with(shown_prefix)) finding.file.erase(0, shown_prefix.size());
            std::string text = finding.to_text(Language::German);
            if (const std::string hint = finding.text.hint(Language::German); !hint.empty()) text += "\nTipp: " + hint;
            (finding.severity == CheckFinding::Severity::Error ? outcome.errors : outcome.warnings).push_back(text);
        }
    }
    // ThemeChecker reports a folder without a question file with a mere warning, which would let
    // the import go on. This turns it into an error, unless another error already explains the
    // refusal.
    if (reports.empty() || !reports.front().is_theme) {
        if (outcome.errors.empty()) outcome.errors.push_back("Das Spiel findet in der Datei kein Thema.");
    }
}

}  // namespace game
