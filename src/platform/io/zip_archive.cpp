/*
 * Unpacks a zip archive from memory in two passes. The end record, searched for from the archive's
 * tail, gives the place of the central directory; the first pass walks that directory and checks
 * names, flags, methods and declared sizes. The second pass goes through the local header of each
 * accepted file to its data, unpacks it and compares the CRC. Both passes read fields through
 * Record, which checks no ranges itself, so the range has to be proved before each read.
 */
#include "platform/io/zip_archive.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>

#include "platform/core/utf8_codec.h"
#include "platform/io/inflate.h"

namespace platform {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
// Sizes of the fixed part of each record; name, extra field and comment have their own lengths and
// come after it.
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
// The comment length is a 16-bit field, so the end record can start no more than 22 + 65535 bytes
// before the archive's end.
constexpr std::size_t kMaxComment = 0xffff;
constexpr std::uint16_t kFlagEncrypted = 1u << 0;
constexpr std::uint16_t kFlagStrongEncryption = 1u << 6;
constexpr std::uint16_t kFlagUtf8 = 1u << 11;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

// The upper half of code page 437, which zip tools without UTF-8 wrote names in.
constexpr std::array<char16_t, 128> kCodePage437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0};

// Little-endian fields of a record at a checked place of the archive.
class Record {
public:
    // The view borrows the archive's bytes and runs on to the archive's end, not to the record's.
    // substr throws when `at` lies past the end.
    Record(std::string_view archive, std::size_t at) : bytes_(archive.substr(at)) {}
    // The low byte comes first: the bytes 50 4b read as 0x4b50.
    std::uint16_t u16(std::size_t offset) const { return static_cast<std::uint16_t>(byte(offset) | (byte(offset + 1) << 8)); }
    std::uint32_t u32(std::size_t offset) const {
        // The upper half is widened to 32 unsigned bits before the shift; as a plain 16-bit value
        // it would be promoted to int, and 0x8000 or more would be shifted into the sign bit.
        return static_cast<std::uint32_t>(u16(offset)) | (static_cast<std::uint32_t>(u16(offset + 2)) << 16);
    }
    std::string_view text(std::size_t offset, std::size_t length) const { return bytes_.substr(offset, length); }

private:
    // The cast keeps a byte such as 0xff from becoming a negative char, whose sign bits would
    // spoil the other half of u16. The index itself is not checked.
    unsigned byte(std::size_t offset) const { return static_cast<std::uint8_t>(bytes_[offset]); }
    std::string_view bytes_;
};

bool is_valid_utf8(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        // A replacement character counts as a decoding error unless the text really spells one out
        // as EF BF BD. That is why the bytes that next_point stepped over are compared as well.
        if (utf8::next_point(text, at) == utf8::REPLACEMENT && text.substr(start, at - start) != kReplacement) return false;
    }
    return true;
}

std::string from_code_page_437(std::string_view raw) {
    std::string out;
    for (const char c : raw) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80) out.push_back(c);
        else utf8::append(out, kCodePage437[b - 0x80]);
    }
    return out;
}

// The entry's name as a relative path with "/" between its parts and a "/" at the end for a
// folder, or nullopt when it could reach outside the folder it is unpacked into.
std::optional<std::string> safe_path(std::string name) {
    // This comes first so that the checks below meet one kind of separator: "..\x" turns into
    // "../x" and is refused for its ".." part.
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.front() == '/') return std::nullopt;
    for (const char c : name) {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative and pass for
        // control characters.
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x20 || b == 0x7f) return std::nullopt;
    }
    // A drive letter ("C:"), as an archive made on Windows might carry.
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;
    // One trailing slash is left out of the walk, or "a/b/" would be refused for an empty last
    // part; "a//b" still is. The returned name keeps the slash, by which read() knows a folder.
    const bool folder = name.back() == '/';
    std::string_view rest(name.data(), name.size() - (folder ? 1 : 0));
    while (true) {
        const std::size_t slash = rest.find('/');
        // When no slash is left, `slash` is npos and `part` is the whole rest, so the last part is
        // tested too before the loop ends.
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return name;
}

ZipArchive::Result refused(ZipArchive::Problem problem, std::string where = {}) {
    ZipArchive::Result result;
    result.problem = problem;
    result.where = std::move(where);
    return result;
}

// Where the end record starts, or nullopt: the last one whose comment fits the archive.
std::optional<std::size_t> find_end_record(std::string_view archive) {
    if (archive.size() < kEndSize) return std::nullopt;
    // The size is compared before kMaxComment is subtracted, as the unsigned difference would wrap
    // for a short archive. With 100 bytes `lowest` is 0; with 100000 it is 99978 - 65535 = 34443.
    const std::size_t lowest = archive.size() - kEndSize > kMaxComment ? archive.size() - kEndSize - kMaxComment : 0;
    // `at` starts one too high because the condition lowers it before the body runs. The first
    // place tried is size - 22 and the last is `lowest`, even when that is 0.
    for (std::size_t at = archive.size() - kEndSize + 1; at-- > lowest;) {
        const Record end(archive, at);
        // The signature may turn up by chance in other bytes, so the comment length at offset 20
        // must also fit. Bytes after the comment are tolerated.
        if (end.u32(0) == kEndSignature && at + kEndSize + end.u16(20) <= archive.size()) return at;
    }
    return std::nullopt;
}

}  // namespace

bool ZipArchive::looks_like_zip(std::string_view bytes) {
    // The length test has to come first, since u32(0) reads four bytes unchecked.
    return bytes.size() >= 4 && (Record(bytes, 0).u32(0) == kLocalSignature || Record(bytes, 0).u32(0) == kEndSignature);
}

ZipArchive::Result ZipArchive::read(std::string_view archive, const Limits& limits) {
    const auto end_at = find_end_record(archive);
    if (!end_at) return refused(Problem::NotAZip);
    const Record end(archive, *end_at);
    const std::uint16_t disk = end.u16(4), directory_disk = end.u16(6);
    const std::uint16_t entries_here = end.u16(8), entries = end.u16(10);
    const std::uint32_t directory_size = end.u32(12), directory_at = end.u32(16);
    // ZIP64 fills the fields that it keeps elsewhere with ones, so these values are markers and
    // not real counts or places.
    if (entries == 0xffff || directory_size == 0xffffffffu || directory_at == 0xffffffffu) {
        return refused(Problem::Unsupported);  // ZIP64
    }
    if (disk != 0 || directory_disk != 0 || entries_here != entries) return refused(Problem::Unsupported);
    if (entries > limits.max_entries) return refused(Problem::TooManyEntries);
    // `directory_at` is tested first so that the difference cannot drop below zero. With the end
    // record at 1000 and the directory at 900, at most 100 bytes of directory fit.
    if (directory_at > *end_at || directory_size > *end_at - directory_at) return refused(Problem::Truncated);

    // First every entry of the directory, its name and sizes checked, before anything unpacks.
    struct Entry {
        std::string path;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint32_t packed = 0;
        std::uint32_t size = 0;
        std::uint32_t local_at = 0;
    };
    std::vector<Entry> files;
    std::set<std::string> seen;
    std::size_t total = 0;
    std::size_t at = directory_at;
    const std::size_t directory_end = directory_at + directory_size;
    for (std::size_t i = 0; i < entries; ++i) {
        // The entry count is only the archive's claim; the directory may run out earlier, so the
        // fixed part must fit before a field is read.
        if (directory_end - at < kCentralSize) return refused(Problem::Truncated);
        const Record central(archive, at);
        if (central.u32(0) != kCentralSignature) return refused(Problem::Truncated);
        const std::uint16_t flags = central.u16(8);
        Entry entry;
        entry.method = central.u16(10);
        entry.crc = central.u32(16);
        entry.packed = central.u32(20);
        entry.size = central.u32(24);
        const std::size_t name_length = central.u16(28);
        const std::size_t record_length = kCentralSize + name_length + central.u16(30) + central.u16(32);
        entry.local_at = central.u32(42);
        // The three variable lengths come from the record itself, so the whole record must fit
        // before the name is cut out of it.
        if (directory_end - at < record_length) return refused(Problem::Truncated);
        const std::string_view raw_name = central.text(kCentralSize, name_length);
        at += record_length;

        std::string name;
        // The bytes decide before the flag does: a valid UTF-8 name is taken as such even when
        // unmarked. In the refusal below, code page 437 only serves to make the bad name
        // printable.
        if (is_valid_utf8(raw_name)) {
            name = std::string(raw_name);
        } else if (flags & kFlagUtf8) {
            return refused(Problem::BadName, from_code_page_437(raw_name));
        } else {
            name = from_code_page_437(raw_name);
        }
        const auto path = safe_path(name);
        if (!path) return refused(Problem::UnsafeName, name);
        if (entry.packed == 0xffffffffu || entry.size == 0xffffffffu || entry.local_at == 0xffffffffu) {
            return refused(Problem::Unsupported, *path);
        }
        if (flags & (kFlagEncrypted | kFlagStrongEncryption)) return refused(Problem::Encrypted, *path);
        // Skipped folders still count towards max_entries, which was compared with the end
        // record's count.
        if (path->back() == '/') continue;  // a folder: its files name it
        if (entry.method != kStored && entry.method != kDeflated) return refused(Problem::Unsupported, *path);
        if (entry.size > limits.max_file_size) return refused(Problem::FileTooLarge, *path);
        total += entry.size;
        // With the default limits two files of 32 MiB pass, and one more byte is refused.
        if (total > limits.max_total_size) return refused(Problem::TotalTooLarge, *path);
        // The cleaned path is compared, so "a\b" and "a/b" are duplicates; names that differ only
        // in case are not.
        if (!seen.insert(*path).second) return refused(Problem::DuplicateName, *path);
        entry.path = *path;
        files.push_back(std::move(entry));
    }

    Result result;
    for (const Entry& entry : files) {
        // The entry's own header: its name and extra field may differ from the directory's.
        if (entry.local_at > directory_at || directory_at - entry.local_at < kLocalSize) {
            return refused(Problem::Truncated, entry.path);
        }
        const Record local(archive, entry.local_at);
        if (local.u32(0) != kLocalSignature) return refused(Problem::Truncated, entry.path);
        // Example: a header at 0 with a name of 5 bytes and no extra field puts the data at 0 + 30
        // + 5 = 35.
        const std::size_t data_at = std::size_t{entry.local_at} + kLocalSize + local.u16(26) + local.u16(28);
        // File data has to end before the directory starts, which also keeps the substr below
        // within the archive.
        if (data_at > directory_at || directory_at - data_at < entry.packed) return refused(Problem::Truncated, entry.path);
        const std::string_view packed = archive.substr(data_at, entry.packed);
        File file{entry.path, {}};
        if (entry.method == kStored) {
            if (entry.packed != entry.size) return refused(Problem::Damaged, entry.path);
            file.data = std::string(packed);
        } else {
            // One byte past the declared size tells a stream that gives more than it says.
            auto unpacked = Inflate::decode(packed, std::size_t{entry.size} + 1);
            // For a declared size of 10 the bound passed is 11, so a stream that yields 9 or 11
            // bytes fails the size test.
            if (unpacked.outcome != Inflate::Outcome::Done || unpacked.output.size() != entry.size) {
                return refused(Problem::Damaged, entry.path);
            }
            file.data = std::move(unpacked.output);
        }
        // The checksum covers the unpacked bytes and is compared with the directory's value; the
        // one in the local header is not read.
        if (crc32_of(file.data) != entry.crc) return refused(Problem::Damaged, entry.path);
        result.files.push_back(std::move(file));
    }
    return result;
}

}  // namespace platform
