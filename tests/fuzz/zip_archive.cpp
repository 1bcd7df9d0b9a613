// A zip archive as "Eigenes Thema laden" meets one picked from a device, and the DEFLATE
// decoder under it. Whatever the bytes: the reader keeps its limits, every path it gives is
// safe to unpack below a folder, no two are the same; and the decoder agrees with zlib on
// every stream either of them takes whole.

#include <zlib.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "fuzz_support.h"
#include "platform/io/inflate.h"
#include "platform/io/zip_archive.h"

namespace {

constexpr std::size_t kBound = 1u << 20;

// zlib's reading of a raw stream, or nothing when it does not end within the bound.
std::optional<std::string> zlib_inflate(std::string_view stream) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return std::nullopt;
    std::string out(kBound + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    if (status != Z_STREAM_END || out.size() > kBound) return std::nullopt;
    return out;
}

bool safe(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find('\\') != std::string::npos) return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const platform::ZipArchive::Limits limits{16, 1u << 16, 1u << 17};
    const auto archive = platform::ZipArchive::read(bytes, limits);
    FUZZ_CHECK(archive.ok() || archive.files.empty());
    FUZZ_CHECK(archive.files.size() <= limits.max_entries);
    std::size_t total = 0;
    std::set<std::string> paths;
    for (const auto& file : archive.files) {
        FUZZ_CHECK(safe(file.path));
        FUZZ_CHECK(paths.insert(file.path).second);
        FUZZ_CHECK(file.data.size() <= limits.max_file_size);
        total += file.data.size();
    }
    FUZZ_CHECK(total <= limits.max_total_size);

    const auto ours = platform::Inflate::decode(bytes, kBound);
    FUZZ_CHECK(ours.output.size() <= kBound);
    const auto theirs = zlib_inflate(bytes);
    if (ours.outcome == platform::Inflate::Outcome::Done) {
        FUZZ_CHECK(theirs && *theirs == ours.output);
    }
    if (theirs) FUZZ_CHECK(ours.outcome == platform::Inflate::Outcome::Done && ours.output == *theirs);
    return 0;
}
