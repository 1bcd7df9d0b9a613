#include "platform/io/user_data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/io/whole_file.h"

namespace platform {

namespace fs = std::filesystem;

UserDataFolder::UserDataFolder(fs::path folder) : folder_(std::move(folder)) {}

std::optional<fs::path> UserDataFolder::file(std::string_view name) const {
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

namespace {
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

bool UserDataFolder::write_text(std::string_view name, std::string_view text) const {
    const auto target = file(name);
    if (!target) return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    fs::path temp = *target;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data must be on disk before the rename makes it the file, or a crash could leave an
    // empty file where the old one was.
    const bool written = write_all(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, *target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    if (listener_) listener_(name);
    return true;
}

bool UserDataFolder::remove(std::string_view name) const {
    const auto p = file(name);
    std::error_code ec;
    if (!p || !fs::remove(*p, ec)) return false;
    if (listener_) listener_(name);
    return true;
}

}  // namespace platform
