#include "platform/io/resource_tree.h"

#include <system_error>

#include "platform/io/whole_file.h"

namespace platform {

namespace fs = std::filesystem;

ResourceTree::ResourceTree(fs::path root) : root_(std::move(root)) {}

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
            fs::path found = fs::weakly_canonical(c, ec);
            return ec ? c.lexically_normal() : found;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> ResourceTree::resolve(std::string_view path) const {
    fs::path relative = fs::path(std::string(path)).lexically_normal();
    if (relative.is_absolute()) return std::nullopt;
    // Reject anything that climbs out of the root.
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    if (relative.empty() || relative == ".") return root_;
    return root_ / relative;
}

std::optional<std::vector<FolderEntry>> ResourceTree::list(std::string_view folder) const {
    const auto dir = resolve(folder);
    if (!dir) return std::nullopt;
    std::error_code ec;
    fs::directory_iterator it(*dir, ec);
    if (ec) return std::nullopt;
    std::vector<FolderEntry> entries;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code type_ec;
        entries.push_back({it->path().filename().string(), it->is_directory(type_ec)});
    }
    return entries;
}

bool ResourceTree::exists(std::string_view path) const {
    const auto p = resolve(path);
    return p && is_readable_file(*p);
}

std::optional<fs::path> ResourceTree::asset_file(std::string_view path) const {
    auto p = resolve(path);
    if (!p || !is_readable_file(*p)) return std::nullopt;
    return p;
}

std::optional<std::string> ResourceTree::read_text(std::string_view path) const {
    const auto p = resolve(path);
    if (!p) return std::nullopt;
    return read_whole_file(*p);
}

}  // namespace platform
