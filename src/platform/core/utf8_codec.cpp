/*
 * Converts between UTF-8 bytes and code points. next_point() takes the sequence length and the
 * allowed second byte from the lead byte, then gathers six bits from each byte that follows;
 * append() does the reverse.
 */
#include "platform/core/utf8_codec.h"

namespace platform::utf8 {

namespace {
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

char32_t next_point(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t point = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) {
        // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, point = lead & 0x0F;
        // A smaller second byte would encode a point below 0x800, which fits in two bytes.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, point = lead & 0x07;
        // The same rule for points below 0x10000; the 0xF4 limit stops at 0x10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++at;
        return REPLACEMENT;
    }
    if (at + length > text.size()) {
        ++at;
        return REPLACEMENT;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (!continuation(c) || (i == 1 && (c < low || c > high))) {
            // Only the lead is skipped, so a valid character right after a broken sequence is
            // still decoded.
            ++at;
            return REPLACEMENT;
        }
        // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        point = (point << 6) | (c & 0x3F);
    }
    at += length;
    return point;
}

void append(std::string& out, char32_t p) {
    if (p > 0x10FFFF || (p >= 0xD800 && p <= 0xDFFF)) p = REPLACEMENT;
    if (p < 0x80) {
        out += static_cast<char>(p);
    } else if (p < 0x800) {
        out += static_cast<char>(0xC0 | (p >> 6));
        out += static_cast<char>(0x80 | (p & 0x3F));
    } else if (p < 0x10000) {
        out += static_cast<char>(0xE0 | (p >> 12));
        out += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (p & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (p >> 18));
        out += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (p & 0x3F));
    }
}

}  // namespace platform::utf8
