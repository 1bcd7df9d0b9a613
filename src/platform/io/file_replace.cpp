#include "platform/io/file_replace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/io/file_kind.h"
#include "platform/io/whole_file.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

WriteError error_at(const fs::path& path, const std::string& why) { return path.string() + ": " + why; }

bool write_all(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Opens `temp` as a new regular file, never through a link or into a pipe. A leftover of an
// earlier process with the same id is removed first.
int open_fresh(const fs::path& temp, int& error) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(temp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST) {
        struct stat info {};
        if (::lstat(temp.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ::unlink(temp.c_str());
        fd = ::open(temp.c_str(), flags, 0644);
    }
    if (fd < 0) error = errno;
    return fd;
}

// The rename is on disk only once its folder is; file systems that cannot sync a folder say so
// with EINVAL, which is no failure of the write.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string temp_file_name(std::string_view name) { return std::string(name) + ".tmp-" + std::to_string(::getpid()); }

std::optional<long> dead_writer_of(std::string_view file_name) {
    const auto mark = file_name.rfind(".tmp-");
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    const std::string_view digits = file_name.substr(mark + 5);
    if (digits.empty() || digits.size() > 10 || digits.front() == '0') return std::nullopt;
    long pid = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    if (pid == static_cast<long>(::getpid())) return std::nullopt;  // our own, possibly being written
    // A process that exists (ours or another user's) may still be writing.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) return std::nullopt;
    return pid;
}

std::optional<WriteError> replace_file(const fs::path& target, std::string_view bytes, const fs::path& temp) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        return error_at(target, describe_file_kind(info.st_mode));
    }
    int error = 0;
    const int fd = open_fresh(temp, error);
    if (fd < 0) return error_at(temp, "cannot be created: " + describe_error(error));
    // The data must be on the disk before the rename makes it the file, or a crash could leave
    // an empty file where the old one was; a full disk often shows only at the flush or close.
    std::optional<WriteError> failed;
    if (!write_all(fd, bytes, error)) {
        failed = error_at(target, "cannot be written: " + describe_error(error));
    } else if (::fsync(fd) != 0) {
        failed = error_at(target, "cannot be flushed to the disk: " + describe_error(errno));
    }
    if (::close(fd) != 0 && !failed) failed = error_at(target, "cannot be closed: " + describe_error(errno));
    if (!failed && ::rename(temp.c_str(), target.c_str()) != 0) {
        failed = error_at(target, "cannot replace the old file: " + describe_error(errno));
    }
    if (failed) {
        ::unlink(temp.c_str());
        return failed;
    }
    sync_folder(target.parent_path());
    return std::nullopt;
}

std::optional<WriteError> replace_file(const fs::path& target, std::string_view bytes) {
    return replace_file(target, bytes, target.parent_path() / temp_file_name(target.filename().string()));
}

}  // namespace platform
