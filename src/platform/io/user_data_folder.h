#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The per-user folder where the game keeps its files. Names are plain file names; a name
// with a folder part or ".." is refused. Every write replaces the file whole and atomically:
// a failed write leaves the old file as it was.
class UserDataFolder final {
public:
    explicit UserDataFolder(std::filesystem::path folder);

    const std::filesystem::path& path() const { return folder_; }

    bool exists(std::string_view name) const;
    // The whole file; nullopt when it is missing or cannot be read.
    std::optional<std::string> read_text(std::string_view name) const;
    // Writes through a temporary file in the same folder renamed over the old one.
    bool write_text(std::string_view name, std::string_view text) const;
    bool remove(std::string_view name) const;

    // Called with the file's name after each write or removal that succeeded, so a store that
    // keeps the folder elsewhere (the browser's IndexedDB) can copy the change there.
    void set_change_listener(std::function<void(std::string_view name)> listener) { listener_ = std::move(listener); }

private:
    std::optional<std::filesystem::path> file(std::string_view name) const;

    std::filesystem::path folder_;
    std::function<void(std::string_view)> listener_;
};

}  // namespace platform
