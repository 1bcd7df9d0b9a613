#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// A theme as a teacher hands it over in one file: a question file alone, or a zip archive of a
// theme folder (its question file, pictures and sounds, as the own themes folder takes them).
// Says which folder it becomes and which files go into it, or in German why it cannot be one.
class ThemePackage final {
public:
    struct File {
        std::string name;  // a plain file name of the theme folder
        std::string data;
    };

    // The folder name (the theme's name), its files, and what stands against it.
    std::string folder;
    std::vector<File> files;
    std::vector<std::string> errors;  // German sentences; none when the package can be checked
    std::vector<std::string> notes;   // what was left out, in German

    bool ok() const { return errors.empty(); }

    // `file_name` is the picked file's own name (no folder); `bytes` its content.
    // - "x.json": the folder "x" with that one question file.
    // - a zip archive: when every file lies in one top folder, that folder; otherwise the files
    //   at the top make the folder, named after the archive. Files in deeper folders are left
    //   out (the game never reads them), as are hidden files and what macOS adds
    //   ("__MACOSX/", ".DS_Store").
    static ThemePackage from_file(std::string_view file_name, std::string_view bytes);

    // The largest archive or question file taken, and the limits a zip's contents keep.
    static constexpr std::size_t MAX_PICKED_BYTES = 64u << 20;
    static constexpr std::size_t MAX_ENTRIES = 500;
    static constexpr std::size_t MAX_TOTAL_BYTES = 64u << 20;
};

}  // namespace game
