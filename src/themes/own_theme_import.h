#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ImageLoader;
}

namespace game {

// Takes a theme a teacher picked as one file (ThemePackage) into the own themes folder, after
// the theme checker looked at it exactly as it looks at a folder on the desktop: a theme with
// an error is not taken, and every error and warning comes back in German with its hint. Also
// removes an own theme again. Each change is told to a listener, so a store that keeps the
// folder elsewhere (the browser's) can follow.
class OwnThemeImport final {
public:
    // What the check needs from the running program: its picture decoder and why a sound
    // does not play ("" when it plays; unset: sounds are not test-played).
    struct Probes {
        platform::ImageLoader* images = nullptr;
        std::function<std::string(const std::filesystem::path&)> sound_problem;
    };

    struct Outcome {
        bool installed = false;
        bool replaced = false;      // an own theme of the same folder was there and is replaced
        std::string folder;         // the theme's folder in the own themes folder
        std::vector<std::string> errors;    // why it was not taken, each with its hint
        std::vector<std::string> warnings;  // what the teacher may improve, each with its hint
        std::vector<std::string> notes;     // what was left out of an archive
    };

    // `data_folder` holds the game's resources (the defaults a skin uses); `own_folder` is the
    // own themes folder ("themes" in the user data folder), made when missing.
    OwnThemeImport(std::filesystem::path data_folder, std::filesystem::path own_folder, Probes probes);

    Outcome import(std::string_view file_name, std::string_view bytes);
    // Removes the own theme folder `folder` (a plain folder name); false when there is none.
    bool remove(std::string_view folder);

    // Called with a folder name after it was installed (true) or removed (false).
    void on_changed(std::function<void(const std::string& folder, bool present)> listener) {
        changed_ = std::move(listener);
    }
    const std::filesystem::path& own_folder() const { return own_folder_; }

    // Where a theme waits while it is checked: a hidden folder, never listed as a theme.
    static constexpr std::string_view STAGING_PREFIX = ".neu-";

private:
    // The checker's findings for the theme staged in `staged`, as the folder `folder`.
    void check(const std::filesystem::path& staged, const std::string& folder, Outcome& outcome) const;

    std::filesystem::path data_folder_;
    std::filesystem::path own_folder_;
    Probes probes_;
    std::function<void(const std::string&, bool)> changed_;
};

}  // namespace game
