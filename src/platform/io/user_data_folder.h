#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The per-user folder where the game keeps its files. Names are plain file names; a name
// with a folder part or ".." is refused. Every write replaces the file whole and atomically:
// a failed write leaves the old file as it was, and is told to the failure listener.
class UserDataFolder final {
public:
    explicit UserDataFolder(std::filesystem::path folder);

    const std::filesystem::path& path() const { return folder_; }

    bool exists(std::string_view name) const;
    // The whole file; nullopt when it is missing or cannot be read.
    std::optional<std::string> read_text(std::string_view name) const;
    // True when the file is there but larger than any file the game reads.
    bool too_large(std::string_view name) const;
    // Writes through a temporary file in the same folder renamed over the old one.
    bool write_text(std::string_view name, std::string_view text) const;
    // Reads the file, hands its text (nullopt when missing or unreadable) to `change` and
    // writes what it returns (nothing when it returns nullopt), all while holding the folder's
    // lock, so a second copy of the program saving at the same moment waits and then works on
    // this one's result. Returns whether a write was made and succeeded.
    bool update_text(std::string_view name,
                     const std::function<std::optional<std::string>(const std::optional<std::string>&)>& change) const;
    // The temporary file a write of `name` goes through: one per process, so two copies of the
    // program saving at once never write into the same one.
    static std::string temp_name_for(std::string_view name);
    // The file that serialises writers of this folder.
    static constexpr std::string_view LOCK_NAME = ".blockquiz.lock";
    bool remove(std::string_view name) const;
    // Moves a file to another name in the folder, replacing what is there.
    bool rename(std::string_view from, std::string_view to) const;
    // Removes the temporary files that writers killed before their rename left behind: only
    // files of this program's pattern, of processes that no longer run, in this folder.
    // Returns how many were removed.
    int remove_stale_temp_files() const;

    // Called with the file's name after each write or removal that succeeded, so a store that
    // keeps the folder elsewhere (the browser's IndexedDB) can copy the change there.
    void set_change_listener(std::function<void(std::string_view name)> listener) { listener_ = std::move(listener); }
    // Called with "<path>: <reason>" after each write that failed.
    void set_failure_listener(std::function<void(const std::string& error)> listener) {
        failure_listener_ = std::move(listener);
    }

private:
    std::optional<std::filesystem::path> file(std::string_view name) const;

    std::filesystem::path folder_;
    std::function<void(std::string_view)> listener_;
    std::function<void(const std::string&)> failure_listener_;
};

}  // namespace platform
