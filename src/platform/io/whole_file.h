#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The whole content of a plain file; nullopt when it is missing, not a plain file or unreadable.
std::optional<std::string> read_whole_file(const std::filesystem::path& file);

}  // namespace platform
