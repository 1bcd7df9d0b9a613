/*
 * Reads, replaces, renames and removes files of one folder through POSIX calls and
 * std::filesystem. Names given by callers pass through file(), which refuses those that are not
 * plain. write_text replaces a file and then tells one of the two listeners how it went; it takes
 * no lock itself. update_text puts a FolderLock around reading, changing and writing, so changes
 * that depend on the old content belong there.
 */
#include "platform/io/user_data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "platform/io/file_replace.h"
#include "platform/io/whole_file.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Holds the folder's advisory lock for as long as it lives. Waiting is bounded: a lock that a
// hung network file system or a stuck copy never gives back must not freeze the game, which
// then saves without it, as it always did.
class FolderLock final {
public:
    explicit FolderLock(const fs::path& file) {
        // O_NOFOLLOW refuses a symbolic link in the lock's place and O_NONBLOCK keeps a pipe from
        // blocking the open. O_CLOEXEC matters for the lock itself: a started program that
        // inherited the descriptor would keep the lock held after it is closed here.
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd_ < 0) return;
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            release();
            return;
        }
        // The steady clock keeps the limit right when the system time is changed.
        const auto give_up = std::chrono::steady_clock::now() + MAX_WAIT;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            // A lock held elsewhere or a signal leads to another try, any other error ends the
            // wait at once. With 2 ms pauses in 3 s there are at most about 1500 tries.
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= give_up) {
                release();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    static constexpr auto MAX_WAIT = std::chrono::seconds(3);
    void release() {
        if (fd_ >= 0) ::close(fd_);  // closing drops the lock
        // Marks the descriptor as gone, so the destructor does not close it again after a failed
        // wait, when the number may belong to another file.
        fd_ = -1;
    }
    int fd_ = -1;
};

}  // namespace

UserDataFolder::UserDataFolder(fs::path folder) : folder_(std::move(folder)) {}

std::optional<fs::path> UserDataFolder::file(std::string_view name) const {
    // The zero character is refused because system calls end a path there: "a\0b" would reach the
    // file "a".
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return folder_ / std::string(name);
}

bool UserDataFolder::exists(std::string_view name) const {
    const auto p = file(name);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

std::optional<std::string> UserDataFolder::read_text(std::string_view name) const {
    const auto p = file(name);
    if (!p) return std::nullopt;
    return read_whole_file(*p);
}

bool UserDataFolder::too_large(std::string_view name) const {
    const auto p = file(name);
    struct stat info {};
    // A file of exactly MAX_FILE_BYTES is not too large, which matches the bound in
    // read_whole_file.
    return p && ::stat(p->c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uintmax_t>(info.st_size) > MAX_FILE_BYTES;
}

std::string UserDataFolder::temp_name_for(std::string_view name) { return temp_file_name(name); }

bool UserDataFolder::write_text(std::string_view name, std::string_view text) const {
    const auto target = file(name);
    if (!target) return false;
    std::error_code ec;
    // An error is not handled here: without the folder, the write below fails and reports it.
    fs::create_directories(folder_, ec);
    if (const auto error = replace_file(*target, text, folder_ / temp_name_for(name))) {
        if (failure_listener_) failure_listener_(*error);
        return false;
    }
    if (listener_) listener_(name);
    return true;
}

bool UserDataFolder::update_text(
    std::string_view name,
    const std::function<std::optional<std::string>(const std::optional<std::string>&)>& change) const {
    // Checked first, so a refused name creates neither the folder nor the lock file.
    if (!file(name)) return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Held until the return, so also while change and the listeners run. flock ties a lock to one
    // opening of the file, so a nested update_text on this folder would wait out MAX_WAIT and then
    // go on without the lock.
    const FolderLock lock(folder_ / std::string(LOCK_NAME));
    const auto text = change(read_text(name));
    return text && write_text(name, *text);
}

bool UserDataFolder::remove(std::string_view name) const {
    const auto p = file(name);
    std::error_code ec;
    // fs::remove also returns false when there was no file, so the listener hears only of real
    // removals.
    if (!p || !fs::remove(*p, ec)) return false;
    if (listener_) listener_(name);
    return true;
}

bool UserDataFolder::rename(std::string_view from, std::string_view to) const {
    const auto source = file(from);
    const auto target = file(to);
    if (!source || !target || ::rename(source->c_str(), target->c_str()) != 0) return false;
    // Both names have changed, one gone and one with new content, so a copy kept elsewhere needs
    // to hear of both.
    if (listener_) {
        listener_(from);
        listener_(to);
    }
    return true;
}

int UserDataFolder::remove_stale_temp_files() const {
    std::error_code ec;
    int removed = 0;
    // A folder that cannot be opened sets ec and gives 0; an error on the way ends the walk with
    // the count so far.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!dead_writer_of(name)) continue;
        // Only plain files: whatever else carries the name is not ours.
        struct stat info {};
        // lstat looks at the entry itself, so a symbolic link is skipped, whatever it leads to.
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace platform
