/*
 * Turns the raw bytes of a file into UTF-8 text with uniform line ends, and tidies single texts
 * for display. Decoding checks for a byte-order mark first, then lets is_utf8 judge the whole
 * input, and maps byte by byte from Windows-1252 only when that fails. Both of these paths end in
 * unified_line_ends, so later code can split lines at "\n" alone.
 */
#include "quiz/quiz_file_text.h"

#include <array>
#include <cstdint>

namespace game {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five bytes it leaves undefined.
constexpr std::array<std::uint16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes at most three bytes, so it holds for codes up to 0xFFFF; the table and the Latin-1 bytes
// stay below that. The euro sign 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string unified_line_ends(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // "\r\n" is one line end, so its second half is skipped; a lone "\r" still yields
            // "\n".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

bool QuizFileText::is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by sequence length: the smallest code that needs that many bytes. C0 AF decodes
        // to 0x2F, below 0x80, so it is refused as overlong.
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

QuizFileText::Decoded QuizFileText::decode(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return {{}, Encoding::Utf16};
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // One bad sequence anywhere sends the whole file to Windows-1252; pure ASCII passes as UTF-8.
    if (is_utf8(bytes)) return {unified_line_ends(bytes), Encoding::Utf8};
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else if (c < 0xA0) {
            const std::uint16_t code = kWindows1252High[c - 0x80];
            append_utf8(out, code ? code : 0xFFFD);
        } else {
            append_utf8(out, c);  // Latin-1 and Windows-1252 agree from 0xA0 on
        }
    }
    return {unified_line_ends(out), Encoding::Windows1252};
}

std::string QuizFileText::clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool space = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == ' ') {
            space = true;
            continue;
        }
        // A space is held back until the next visible character, so none is written at either end.
        // Bytes from 0x80 on pass unchanged, which keeps multi-byte characters whole.
        if (space && !out.empty()) out += ' ';
        space = false;
        out += ch;
    }
    return out;
}

}  // namespace game
