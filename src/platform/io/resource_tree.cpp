/*
 * Turns resource paths into file system paths and serves listings, existence tests and reads from
 * there. Lookups go through resolve, which normalises the path, looks for the deepest mount that
 * holds it and otherwise falls back to the root folder. The list of mounts is the state that mount
 * changes and that resolve and list consult, so a mount shows in the lookups made after it.
 */
#include "platform/io/resource_tree.h"

#include <iterator>
#include <system_error>

#include "platform/io/whole_file.h"

namespace platform {

namespace fs = std::filesystem;

ResourceTree::ResourceTree(fs::path root) : root_(std::move(root)) {}

// Candidates are tried in order and the first that holds both folders wins. An empty
// executable_dir is left out, since "data" alone would be looked up in the working directory.
std::optional<fs::path> ResourceTree::locate(const fs::path& executable_dir, const fs::path& fallback) {
    std::vector<fs::path> candidates;
    if (!executable_dir.empty()) {
        candidates.push_back(executable_dir / "data");
        candidates.push_back(executable_dir / ".." / "share" / "blockquiz");
    }
    if (!fallback.empty()) candidates.push_back(fallback);
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_directory(c / "resources", ec) && fs::is_directory(c / "scenes", ec)) {
            // Resolves the ".." of a candidate such as "/usr/bin/../share/blockquiz" to
            // "/usr/share/blockquiz"; when the file system cannot do it, the path is tidied as
            // text only.
            fs::path found = fs::weakly_canonical(c, ec);
            return ec ? c.lexically_normal() : found;
        }
    }
    return std::nullopt;
}

namespace {

// The normalised form of a resource path; nullopt when it is absolute or climbs out of the root.
std::optional<fs::path> normalised(std::string_view path) {
    // This works on the text alone: "a/../b" becomes "b", while "a/../../b" becomes "../b" and is
    // refused below.
    fs::path relative = fs::path(std::string(path)).lexically_normal();
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    // "a/.." normalises to ".", so the root gets one form here, the empty path.
    if (relative == ".") relative.clear();
    return relative;
}

}  // namespace

void ResourceTree::mount(std::string_view at, fs::path folder) {
    auto place = normalised(at);
    // A trailing slash leaves an empty last element. Kept in a mount, it would have to match an
    // element too, and "user/themes/x" would not be found below "user/themes/".
    if (place && !place->empty() && !place->has_filename()) place = place->parent_path();
    // A refused path and the root itself are ignored without a report.
    if (!place || place->empty()) return;
    std::erase_if(mounts_, [&](const Mount& m) { return m.at == *place; });
    mounts_.push_back({std::move(*place), std::move(folder)});
}

std::optional<fs::path> ResourceTree::resolve(std::string_view path) const {
    const auto relative = normalised(path);
    if (!relative) return std::nullopt;
    // The deepest mount that holds the path wins, so a folder mounted inside another mount shows.
    const Mount* best = nullptr;
    // Mount paths are never empty, so a match has a depth of at least 1. With mounts at "user" and
    // "user/themes", the path "user/themes/a.json" matches at depths 1 and 2, and the second wins.
    // Whole elements are compared, so "user/themes2" is not below "user/themes".
    std::size_t best_depth = 0;
    for (const auto& m : mounts_) {
        auto part = relative->begin();
        std::size_t depth = 0;
        bool below = true;
        for (const auto& want : m.at) {
            if (part == relative->end() || *part != want) {
                below = false;
                break;
            }
            ++part;
            ++depth;
        }
        if (below && depth > best_depth) {
            best = &m;
            best_depth = depth;
        }
    }
    if (best) {
        // A hidden path ends here and does not fall back to the root folder.
        if (best->folder.empty()) return std::nullopt;
        auto part = relative->begin();
        // Skips the elements the mount stands for: with "user/themes" mounted from "/d",
        // "user/themes/a/b.png" becomes "/d/a/b.png".
        std::advance(part, static_cast<std::ptrdiff_t>(best_depth));
        fs::path inside = best->folder;
        for (; part != relative->end(); ++part) inside /= *part;
        return inside;
    }
    if (relative->empty()) return root_;
    return root_ / *relative;
}

std::optional<std::vector<FolderEntry>> ResourceTree::list(std::string_view folder) const {
    const auto dir = resolve(folder);
    if (!dir) return std::nullopt;
    // A mount shows in the listing of the folder it is mounted in, as a folder, even where
    // that folder has no place on disk.
    std::vector<FolderEntry> mounted;
    if (auto place = normalised(folder)) {
        if (!place->empty() && !place->has_filename()) place = place->parent_path();
        for (const auto& m : mounts_) {
            // Only direct children count: a mount at "user/themes" shows in "user", not in the
            // root's listing.
            if (m.at.parent_path() == *place) mounted.push_back({m.at.filename().string(), true});
        }
    }
    std::error_code ec;
    fs::directory_iterator it(*dir, ec);
    if (ec) return mounted.empty() ? std::nullopt : std::optional(mounted);
    std::vector<FolderEntry> entries;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        // A separate error code keeps an entry whose type cannot be read from ending the walk; it
        // is listed as no folder.
        std::error_code type_ec;
        entries.push_back({it->path().filename().string(), it->is_directory(type_ec)});
    }
    for (auto& m : mounted) {
        const auto same = [&](const FolderEntry& e) { return e.name == m.name; };
        // The mount takes the place of a disk entry of the same name, so the name is listed once.
        std::erase_if(entries, same);
        entries.push_back(std::move(m));
    }
    return entries;
}

bool ResourceTree::exists(std::string_view path) const {
    const auto p = resolve(path);
    return p && is_readable_file(*p);
}

std::optional<fs::path> ResourceTree::asset_file(std::string_view path) const {
    auto p = resolve(path);
    // The test holds for this moment only; the caller opens the file later and must still handle a
    // failure.
    if (!p || !is_readable_file(*p)) return std::nullopt;
    return p;
}

std::optional<std::string> ResourceTree::read_text(std::string_view path) const {
    const auto p = resolve(path);
    if (!p) return std::nullopt;
    return read_whole_file(*p);
}

}  // namespace platform
