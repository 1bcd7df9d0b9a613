#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// What a file that is not a regular one is, for a message ("is a named pipe, not a file").
const char* describe_file_kind(mode_t mode);

// The system's words for an error number (errno).
std::string describe_error(int error);

}  // namespace platform
