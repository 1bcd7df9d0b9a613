/*
 * Puts a file mode or an errno value into words for an error message.
 */
#include "platform/io/file_kind.h"

#include <sys/stat.h>

#include <cstring>

namespace platform {

const char* describe_file_kind(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    // Whatever matched nothing above ends here, even a regular file, so callers rule that out
    // first.
    return "is no regular file";
}

std::string describe_error(int error) { return std::strerror(error); }

}  // namespace platform
