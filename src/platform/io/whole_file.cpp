/*
 * Reads files whole and judges which ones may be read: regular files of at most MAX_FILE_BYTES,
 * reached directly or through a link. is_readable_file asks by path, while read_whole_file opens
 * first and asks about the open file. why_unreadable is meant for after a failed read: it repeats
 * the checks one by one and words the first that fails.
 */
#include "platform/io/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/io/file_kind.h"

namespace platform {

// stat follows links, so a link to a regular file passes and one to a folder does not.
bool is_readable_file(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return false;
    return S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) <= MAX_FILE_BYTES;
}

std::optional<std::string> read_whole_file(const std::filesystem::path& file) {
    // Opening without waiting: a named pipe with no writer would otherwise block here. The file
    // is then judged by what was opened, so nothing can be swapped in after the test.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) <= MAX_FILE_BYTES) {
        std::string content;
        // The size only saves regrowing the string; the loop reads to the actual end of the file.
        content.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[65536];
        bool failed = false;
        while (true) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                // A signal came before any data was read, so the same read is tried again.
                if (errno == EINTR) continue;
                failed = true;
                break;
            }
            if (n == 0) break;
            // A file that grows while it is read still stops at the bound.
            if (content.size() + static_cast<std::size_t>(n) > MAX_FILE_BYTES) {
                failed = true;
                break;
            }
            content.append(buffer, static_cast<std::size_t>(n));
        }
        // After a failure text stays nullopt, so a partly read file is never returned.
        if (!failed) text = std::move(content);
    }
    ::close(fd);
    return text;
}

std::string why_unreadable(const std::filesystem::path& file) {
    struct stat info {};
    // lstat also finds a link whose target is gone. ENOENT here therefore means that the name
    // itself is missing, and ENOENT from stat below means a link to nothing.
    if (::lstat(file.c_str(), &info) != 0) return errno == ENOENT ? "is missing" : "cannot be read: " + describe_error(errno);
    if (::stat(file.c_str(), &info) != 0) {
        if (errno == ELOOP) return "is a loop of symbolic links";
        if (errno == ENOENT) return "is a symbolic link to nothing";
        return "cannot be read: " + describe_error(errno);
    }
    if (!S_ISREG(info.st_mode)) return describe_file_kind(info.st_mode);
    if (static_cast<std::uintmax_t>(info.st_size) > MAX_FILE_BYTES) {
        // The limit is shown in whole MiB, rounded down: 2621440 bytes would read as 2 MiB.
        return "is too large (" + std::to_string(info.st_size) + " bytes; the limit is " +
               std::to_string(MAX_FILE_BYTES / (1024u * 1024u)) + " MiB)";
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return "cannot be opened: " + describe_error(errno);
    ::close(fd);
    // The file passes the checks and opens now, so the reason lay in the reading itself or has
    // gone since.
    return "cannot be read";
}

}  // namespace platform
