/*
 * Builds a zip archive in memory from a list of entries. Adding only stores an entry; bytes() then
 * compresses each one and writes two strings side by side, the archive with local headers and
 * data, and the central directory, which is appended at the end with the end record. Overrides in
 * an entry change what the headers state, never the data itself.
 */
#include "support/zip_builder.h"

#include <zlib.h>

#include <stdexcept>

namespace testing_support {

namespace {

// Zip fields are little-endian whatever the host: 0x04034b50 through put32 comes out as the bytes
// 50 4b 03 04. Higher bits are dropped.
void put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xffu));
    out.push_back(static_cast<char>((value >> 8) & 0xffu));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xffffu);
    put16(out, value >> 16);
}

std::uint32_t crc_of(std::string_view data) {
    return static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

}  // namespace

ZipBuilder& ZipBuilder::add(std::string name, std::string data, Method method) {
    Entry entry;
    entry.name = std::move(name);
    entry.data = std::move(data);
    entry.method = method;
    return add(std::move(entry));
}

ZipBuilder& ZipBuilder::add(Entry entry) {
    entries_.push_back(std::move(entry));
    return *this;
}

std::string ZipBuilder::deflate(std::string_view data) {
    z_stream stream{};
    // Negative window bits: a raw stream without zlib's header, as zip stores it.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // deflateBound gives the worst-case size, so a single call with Z_FINISH can complete the
    // stream; the string is cut to the real length afterwards.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = ::deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Checked only after deflateEnd, so the stream's memory is released before the throw.
    if (status != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    return out;
}

std::string ZipBuilder::bytes() const {
    std::string archive, directory;
    for (const Entry& entry : entries_) {
        const std::string packed = entry.method == Method::Deflated ? deflate(entry.data) : entry.data;
        // The override changes only the stated code; `packed` still follows entry.method.
        const std::uint16_t method = entry.method_code.value_or(entry.method == Method::Deflated ? 8 : 0);
        const std::uint32_t crc = entry.crc.value_or(crc_of(entry.data));
        const std::uint32_t size = entry.declared_size.value_or(static_cast<std::uint32_t>(entry.data.size()));
        // Taken before the local header is appended, because the directory must point at that
        // header's start. A stored two-byte entry named "a" takes 30 + 1 + 2 bytes, so the next
        // one starts at 33.
        const auto local_at = static_cast<std::uint32_t>(archive.size());
        // Both headers share these fields, so an overridden value is the same in both places.
        const auto header = [&](std::string& out, bool central) {
            put32(out, central ? 0x02014b50u : 0x04034b50u);
            if (central) put16(out, 20);  // made by
            put16(out, 20);               // needed to extract
            put16(out, entry.flags);
            put16(out, method);
            put32(out, 0);  // time and date
            put32(out, crc);
            put32(out, static_cast<std::uint32_t>(packed.size()));
            put32(out, size);
            put16(out, static_cast<std::uint32_t>(entry.name.size()));
            put16(out, 0);  // extra field
            if (central) {
                put16(out, 0);  // comment
                put16(out, 0);  // disk
                put16(out, 0);  // internal attributes
                put32(out, 0);  // external attributes
                put32(out, local_at);
            }
            out += entry.name;
        };
        header(archive, false);
        archive += packed;
        header(directory, true);
    }
    // The offset must be read before the directory is appended, or it would point past it.
    const auto directory_at = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    put32(archive, 0x06054b50u);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, static_cast<std::uint32_t>(entries_.size()));
    put16(archive, static_cast<std::uint32_t>(entries_.size()));
    put32(archive, static_cast<std::uint32_t>(directory.size()));
    put32(archive, directory_at);
    put16(archive, 0);
    return archive;
}

}  // namespace testing_support
