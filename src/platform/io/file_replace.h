#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What went wrong, as "<path>: <reason>" for a log or a terminal.
using WriteError = std::string;

// Replaces `target` with `bytes`: written into `temp` (a new file in the same folder), flushed
// to the disk, closed and renamed over the target, every step checked. Nothing is opened that
// is not a fresh regular file, so a pipe, a device or a link in the way never blocks or
// receives the data; a target that is a pipe, device, socket or folder is refused. On any
// failure the temporary file is removed, the target stays as it was and the error is returned.
[[nodiscard]] std::optional<WriteError> replace_file(const std::filesystem::path& target, std::string_view bytes,
                                                     const std::filesystem::path& temp);
// The same through "<target>.tmp-<pid>" beside the target.
[[nodiscard]] std::optional<WriteError> replace_file(const std::filesystem::path& target, std::string_view bytes);

// The temporary name this process writes `name` through: one per process, so two copies of
// the program saving at once never write into the same file.
std::string temp_file_name(std::string_view name);
// When `file_name` is a temporary file of a process that no longer runs (the program's own
// pattern "<name>.tmp-<pid>" only), that process's id; otherwise nothing.
std::optional<long> dead_writer_of(std::string_view file_name);

}  // namespace platform
