#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Writes small zip archives for tests, entry by entry, as an ordinary zip tool would, with
// a way to make each field lie: what a hostile or damaged archive looks like.
class ZipBuilder {
public:
    enum class Method { Stored, Deflated };
    struct Entry {
        std::string name;  // raw bytes, as the archive carries them
        std::string data;
        Method method = Method::Deflated;
        std::uint16_t flags = 1u << 11;  // names in UTF-8
        std::optional<std::uint32_t> declared_size;  // the size the directory states, if not the true one
        std::optional<std::uint32_t> crc;            // the checksum it states, if not the true one
        std::optional<std::uint16_t> method_code;    // the method it states, if not the one used
    };

    ZipBuilder& add(std::string name, std::string data, Method method = Method::Deflated);
    ZipBuilder& add(Entry entry);
    // The archive: local headers and data, the central directory, the end record.
    std::string bytes() const;

    // `data` compressed as a raw DEFLATE stream by zlib at its best level.
    static std::string deflate(std::string_view data);

private:
    std::vector<Entry> entries_;
};

}  // namespace testing_support
