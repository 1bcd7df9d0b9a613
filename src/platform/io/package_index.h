#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The list of the resource tree's later parts that the browser build writes beside the first
// part ("packages.json"): each package is one file of the site holding the bytes of its files
// one after the other, and is for one resource path (a folder ending in "/", or one file).
//
//   { "packages": [ { "name": "theme-tiere", "file": "packages/theme-tiere.data",
//                     "bytes": 1234, "integrity": "sha256-…", "for": "resources/themes/tiere/",
//                     "after_start": false,
//                     "files": [ { "path": "resources/themes/tiere/bg.png", "offset": 0, "bytes": 1234 } ] } ] }
class PackageIndex final {
public:
    struct File {
        std::string path;
        std::uint64_t offset = 0;
        std::uint64_t bytes = 0;
    };
    struct Package {
        std::string name;
        // The site's file, relative to the page.
        std::string file;
        std::uint64_t bytes = 0;
        // The Subresource Integrity value the browser checks the file against ("sha256-…").
        std::string integrity;
        // The resource path it is for.
        std::string for_path;
        // Fetched as soon as the first frame is drawn, not only when asked for.
        bool after_start = false;
        std::vector<File> files;
    };

    // The index in `text`; nullopt (and the reason in `error`) for anything but a well-formed
    // index: every path relative and inside the tree, every file inside its package's bytes.
    static std::optional<PackageIndex> parse(std::string_view text, std::string* error = nullptr);

    const std::vector<Package>& packages() const { return packages_; }
    // The package for exactly `path`, or nullptr.
    const Package* package_for(std::string_view path) const;

    // Writes the files of `package` from `bytes` (the package file's content) below `root`,
    // making folders as needed; false (and the reason in `error`) when `bytes` is not the
    // package's size or a file cannot be written.
    static bool unpack(const Package& package, std::string_view bytes, const std::filesystem::path& root,
                       std::string* error = nullptr);

private:
    std::vector<Package> packages_;
};

}  // namespace platform
