/*
 * Reads a JSON index of packages and unpacks a package's bytes into a folder. Parsing checks paths
 * and byte ranges and gives up at the first fault, so an index comes back only when the whole list
 * passed. Unpacking relies on those checks: it compares just the total length, then cuts each file
 * out of the bytes and writes it below the root. Failures put their reason in a string the caller
 * may leave out.
 */
#include "platform/io/package_index.h"

#include <limits>
#include <system_error>

#include "platform/io/file_replace.h"
#include "platform/io/json.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

void say(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// A path of the resource tree as the build writes them: "/"-separated names, none empty, "."
// or "..", no backslash or NUL, so it never leaves the folder it is unpacked into. A folder
// ends in "/" when `folder` allows it.
bool is_tree_path(std::string_view path, bool folder) {
    if (path.empty() || path.front() == '/') return false;
    if (path.back() == '/') {
        if (!folder) return false;
        // One trailing slash goes, so "a/" is checked as "a", while "a//" leaves an empty last
        // name and is refused.
        path.remove_suffix(1);
        if (path.empty()) return false;
    }
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (name.empty() || name == "." || name == "..") return false;
        // The length is given because the literal would otherwise end at its NUL.
        if (name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

// A whole number of bytes that fits the platform's sizes, into `out`; false for anything else.
bool byte_count(const Json& object, const char* key, std::uint64_t& out) {
    const auto it = object.find(key);
    // Negative numbers and fractions are refused, 3.0 included, as the parser does not store them
    // as unsigned.
    if (it == object.end() || !it->is_number_unsigned()) return false;
    out = it->get<std::uint64_t>();
    return out <= std::numeric_limits<std::size_t>::max();
}

std::optional<PackageIndex::Package> read_package(const Json& entry, std::string* error) {
    if (!entry.is_object()) {
        say(error, "a package is not an object");
        return std::nullopt;
    }
    PackageIndex::Package package;
    package.name = json_string(entry, "name");
    package.file = json_string(entry, "file");
    package.integrity = json_string(entry, "integrity");
    package.for_path = json_string(entry, "for");
    package.after_start = json_bool(entry, "after_start", false);
    // A missing or mistyped text member reads as empty and fails here, while `integrity` and
    // `after_start` may be left out.
    if (package.name.empty() || !is_tree_path(package.file, false) || !is_tree_path(package.for_path, true) ||
        !byte_count(entry, "bytes", package.bytes)) {
        say(error, "package \"" + package.name + "\" lacks its name, file, size or path");
        return std::nullopt;
    }
    const auto files = entry.find("files");
    if (files == entry.end() || !files->is_array()) {
        say(error, "package \"" + package.name + "\" has no list of files");
        return std::nullopt;
    }
    for (const Json& item : *files) {
        // The offset is compared first, so the subtraction cannot go below zero: in a package of
        // 100 bytes, offset 90 leaves room for 10, and a file of 20 is refused.
        PackageIndex::File file;
        // Checked without adding, so no sum can wrap around.
        const bool sound = item.is_object() && is_tree_path(file.path = json_string(item, "path"), false) &&
                           byte_count(item, "offset", file.offset) && byte_count(item, "bytes", file.bytes) &&
                           file.offset <= package.bytes && file.bytes <= package.bytes - file.offset;
        if (!sound) {
            say(error, "package \"" + package.name + "\" has a file outside the tree or its bytes");
            return std::nullopt;
        }
        package.files.push_back(std::move(file));
    }
    return package;
}

}  // namespace

std::optional<PackageIndex> PackageIndex::parse(std::string_view text, std::string* error) {
    const Json document = parse_json(text);
    const auto list = document.is_object() ? document.find("packages") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        say(error, "not an index of packages");
        return std::nullopt;
    }
    PackageIndex index;
    for (const Json& entry : *list) {
        auto package = read_package(entry, error);
        if (!package) return std::nullopt;
        // Keeps `for_path` unique, so package_for() has one answer. The match is on the exact
        // text: "maps" and "maps/" count as two.
        if (index.package_for(package->for_path)) {
            say(error, "two packages are for " + package->for_path);
            return std::nullopt;
        }
        index.packages_.push_back(std::move(*package));
    }
    return index;
}

// The pointer refers into `packages_`, so it must not outlive the index.
const PackageIndex::Package* PackageIndex::package_for(std::string_view path) const {
    for (const Package& package : packages_) {
        if (package.for_path == path) return &package;
    }
    return nullptr;
}

bool PackageIndex::unpack(const Package& package, std::string_view bytes, const fs::path& root, std::string* error) {
    // parse() checked each file's range against `package.bytes`, so equal lengths keep every
    // substr below in range and its casts lossless.
    if (bytes.size() != package.bytes) {
        say(error, package.file + " holds " + std::to_string(bytes.size()) + " bytes, not " +
                       std::to_string(package.bytes));
        return false;
    }
    // Files are written in index order, and a failure leaves those already written in place.
    for (const File& file : package.files) {
        const fs::path target = root / fs::path(file.path);
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        // The error code decides, as create_directories also returns false for a folder that
        // already exists.
        if (ec) {
            say(error, target.parent_path().string() + ": " + ec.message());
            return false;
        }
        const auto failed = replace_file(
            target, bytes.substr(static_cast<std::size_t>(file.offset), static_cast<std::size_t>(file.bytes)));
        if (failed) {
            say(error, *failed);
            return false;
        }
    }
    return true;
}

}  // namespace platform
