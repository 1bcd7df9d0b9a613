#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The largest file the game reads or hands to a decoder. Every real asset and user file is far
// smaller; the bound keeps a link to a huge file from swallowing the memory.
inline constexpr std::uintmax_t MAX_FILE_BYTES = 32u * 1024u * 1024u;

// True when `file` is a regular file (or a link to one) of at most MAX_FILE_BYTES. Folders,
// pipes, devices and sockets are no files here.
bool is_readable_file(const std::filesystem::path& file);

// The whole content of a regular file of at most MAX_FILE_BYTES; nullopt when it is missing,
// not a regular file, too large or unreadable. It never waits on a pipe or a device.
std::optional<std::string> read_whole_file(const std::filesystem::path& file);

// Why a file cannot be read as a whole file, in words: missing, a folder, a named pipe, a
// device, a loop of links, too large (with the limit), or the system's reason.
std::string why_unreadable(const std::filesystem::path& file);

}  // namespace platform
