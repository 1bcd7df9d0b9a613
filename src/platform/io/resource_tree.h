#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One entry of a folder listing.
struct FolderEntry {
    std::string name;
    bool is_folder = false;
};

// The read-only tree the game's content comes from. Paths are relative to its root and use
// "/" ("resources/themes/tiere/tiere.json"); a path that would leave the root finds nothing.
// A folder elsewhere can be mounted under a path of its own, so content the player keeps in
// the user data folder is read through the same tree.
class ResourceTree final {
public:
    explicit ResourceTree(std::filesystem::path root);

    // The data folder: beside the executable (a build: <dir>/data), under the prefix it is
    // installed in (<prefix>/bin and <prefix>/share/blockquiz), or else `fallback` (the
    // installed place compiled in). A data folder holds resources/ and scenes/; nullopt when
    // none does.
    static std::optional<std::filesystem::path> locate(const std::filesystem::path& executable_dir,
                                                       const std::filesystem::path& fallback = {});

    const std::filesystem::path& root() const { return root_; }

    // Makes the folder `folder` appear at the resource path `at` ("user/themes"): every path
    // below `at` is looked up in `folder`, never above it, and `at` shows as a folder in the
    // listing of its parent. An empty `folder` hides what the tree holds at `at`. A later mount
    // at the same path replaces the earlier one.
    void mount(std::string_view at, std::filesystem::path folder);

    // The entries of a folder in the order the file system returns them; nullopt when the
    // folder cannot be opened.
    std::optional<std::vector<FolderEntry>> list(std::string_view folder) const;
    // True when a resource is at `path`: a regular file, or a link to one, of at most
    // MAX_FILE_BYTES (whole_file.h). A folder, pipe or device named like an asset is none.
    bool exists(std::string_view path) const;
    // The same test, for callers that look for a plain file rather than an asset.
    bool file_exists(std::string_view path) const { return exists(path); }
    // The whole file as UTF-8 text; nullopt when it is no resource or cannot be read.
    std::optional<std::string> read_text(std::string_view path) const;
    // The file system path of the resource at `path`, for decoders that open files themselves;
    // nullopt when no resource is there.
    std::optional<std::filesystem::path> asset_file(std::string_view path) const;
    // The file system path of a resource path; nullopt when the path leaves the root.
    std::optional<std::filesystem::path> resolve(std::string_view path) const;

private:
    struct Mount {
        std::filesystem::path at;  // normalised resource path
        std::filesystem::path folder;
    };

    std::filesystem::path root_;
    std::vector<Mount> mounts_;
};

}  // namespace platform
