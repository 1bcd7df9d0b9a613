/*
 * Measures UTF-8 code points from the bit patterns of lead and continuation bytes; count steps
 * through the text with point_length.
 */
#include "platform/draw/utf8.h"

namespace platform::utf8 {

namespace {
bool is_continuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }
}  // namespace

std::size_t point_length(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t expected = 1;
    if ((lead & 0xE0u) == 0xC0u) {
        expected = 2;
    } else if ((lead & 0xF0u) == 0xE0u) {
        expected = 3;
    } else if ((lead & 0xF8u) == 0xF0u) {
        expected = 4;
    }
    std::size_t length = 1;
    // A cut sequence ends at its last fitting byte: E2 82 followed by 'A' has length 2.
    while (length < expected && at + length < text.size() &&
           is_continuation(static_cast<unsigned char>(text[at + length]))) {
        ++length;
    }
    return length;
}

std::size_t count(std::string_view text) {
    std::size_t points = 0;
    // Inside the text point_length is at least 1, so the loop ends.
    for (std::size_t at = 0; at < text.size(); at += point_length(text, at)) ++points;
    return points;
}

}  // namespace platform::utf8
