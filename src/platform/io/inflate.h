#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Decodes a raw DEFLATE stream (RFC 1951, as a zip archive stores its entries), never writing
// more than a given number of bytes: a stream that would unpack to more stops as TooLong as
// soon as it passes the bound, so a small archive cannot blow up in memory.
class Inflate final {
public:
    enum class Outcome {
        Done,       // the final block ended; `output` holds everything
        TooLong,    // the stream would give more than the bound allows
        Malformed,  // a fault in the stream: a bad block type, code or distance, or cut short
    };
    struct Result {
        Outcome outcome = Outcome::Malformed;
        std::string output;
        // Bytes of the input the stream took, up to its final block's end.
        std::size_t used = 0;
    };

    Inflate() = delete;

    static Result decode(std::string_view stream, std::size_t max_output);
};

// The CRC-32 of `bytes` as zip archives and PNG files carry it.
std::uint32_t crc32_of(std::string_view bytes);

}  // namespace platform
