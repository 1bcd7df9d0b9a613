#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads a zip archive held in memory, as a player picks one from the device: its files with
// their folder paths, stored or deflated. Made for archives from anywhere: it refuses rather
// than guesses, and nothing in an archive makes it write outside the bounds it is given.
// - Names are relative paths of safe parts: no absolute path, drive letter, "." or "..", no
//   control character; "\" counts as "/". Names are UTF-8, or when the archive does not mark
//   them so and they are not valid UTF-8, the DOS code page 437 that old zip tools wrote.
// - The entry count, each file's size and the sum of all sizes are capped, checked against
//   what the archive declares before anything is unpacked, and again while unpacking, so a
//   small archive that unpacks to gigabytes stops at the cap.
// - Every file's CRC-32 is checked. Encrypted entries, ZIP64, archives split over several
//   disks and compression methods other than stored and deflate are refused by name.
class ZipArchive final {
public:
    struct Limits {
        std::size_t max_entries = 500;
        std::size_t max_file_size = 32u << 20;
        std::size_t max_total_size = 64u << 20;
    };

    enum class Problem {
        None,
        NotAZip,          // no end record: not a zip archive at all
        Truncated,        // a record or a file's data reaches past the end
        Unsupported,      // ZIP64, several disks, or an unknown compression method
        Encrypted,        // a file is protected by a password
        TooManyEntries,   // more entries than max_entries
        FileTooLarge,     // a file larger than max_file_size
        TotalTooLarge,    // all files together larger than max_total_size
        UnsafeName,       // an absolute path, "..", a control character or an empty name
        BadName,          // a name marked as UTF-8 that is not
        DuplicateName,    // two files with the same path
        Damaged,          // a file's data does not unpack to what the archive says
    };

    struct File {
        std::string path;  // "tiere/bg.png": parts joined by "/"
        std::string data;
    };

    struct Result {
        std::vector<File> files;  // folder entries are left out
        Problem problem = Problem::None;
        std::string where;  // the name of the entry the problem is in, when one is
        bool ok() const { return problem == Problem::None; }
    };

    ZipArchive() = delete;

    // Every file of the archive, or the first problem met and nothing.
    static Result read(std::string_view archive, const Limits& limits);
    static Result read(std::string_view archive) { return read(archive, Limits{}); }
    // Whether `bytes` begin like a zip archive (a file or an empty archive's end record).
    static bool looks_like_zip(std::string_view bytes);
};

}  // namespace platform
