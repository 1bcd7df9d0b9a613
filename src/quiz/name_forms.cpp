/*
 * Changes letter case and builds readable theme names by walking UTF-8 text one Glyph at a time.
 * glyph_at reads and classifies a character, to_lower and to_upper change it in place, and its
 * bytes are appended to the result. Bytes that are neither ASCII letters nor part of a 0xC3 pair
 * are copied singly and unchanged, so longer characters come out whole.
 */
#include "quiz/name_forms.h"

#include <cstddef>

namespace game {

namespace {

// Latin-1 letters in UTF-8 are 0xC3 followed by 0x80..0x9E (upper) or 0xA0..0xBE (lower);
// 0x97 and 0xB7 are the multiplication and division signs, and ß (0x9F) has no upper form.
constexpr unsigned char kLatin1Lead = 0xC3;

bool latin1_upper(unsigned char second) { return second >= 0x80 && second <= 0x9E && second != 0x97 && second != 0x9F; }
// ÿ (0xBF) is left out: its capital is not in this block, and subtracting 0x20 would give ß.
bool latin1_lower(unsigned char second) { return second >= 0xA0 && second <= 0xBE && second != 0xB7; }

// One character of the text: its bytes and what kind of letter it is.
struct Glyph {
    std::string bytes;
    bool upper = false;
    bool lower = false;
};

// Needs i < text.size() and moves `i` past the character, which is why the callers' loops have no
// step of their own.
Glyph glyph_at(std::string_view text, std::size_t& i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == kLatin1Lead && i + 1 < text.size()) {
        const auto second = static_cast<unsigned char>(text[i + 1]);
        Glyph g{std::string(text.substr(i, 2)), latin1_upper(second), latin1_lower(second) || second == 0x9F};
        i += 2;
        return g;
    }
    ++i;
    return {std::string(1, static_cast<char>(c)), c >= 'A' && c <= 'Z', c >= 'a' && c <= 'z'};
}

void to_lower(Glyph& g) {
    if (!g.upper) return;
    if (g.bytes.size() == 2) {
        // The two cases lie 0x20 apart in the second byte: Ä is 0xC3 0x84, ä is 0xC3 0xA4.
        g.bytes[1] = static_cast<char>(static_cast<unsigned char>(g.bytes[1]) + 0x20);
    } else {
        g.bytes[0] = static_cast<char>(g.bytes[0] - 'A' + 'a');
    }
    g.upper = false;
    g.lower = true;
}

void to_upper(Glyph& g) {
    if (!g.lower) return;
    if (g.bytes.size() == 2) {
        const auto second = static_cast<unsigned char>(g.bytes[1]);
        // ß counts as lower case, but 0x9F - 0x20 is 0x7F, which would break the UTF-8 pair.
        if (second == 0x9F) return;  // ß stays as it is
        g.bytes[1] = static_cast<char>(second - 0x20);
    } else {
        g.bytes[0] = static_cast<char>(g.bytes[0] - 'a' + 'A');
    }
    g.lower = false;
    g.upper = true;
}

template <class Change>
std::string map_glyphs(std::string_view text, Change change) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        Glyph g = glyph_at(text, i);
        change(g);
        out += g.bytes;
    }
    return out;
}

}  // namespace

std::string lower_case(std::string_view text) { return map_glyphs(text, to_lower); }

std::string upper_case(std::string_view text) { return map_glyphs(text, to_upper); }

std::string capitalised_form(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 4);
    bool previous_lower = false;
    bool word_start = true;
    for (std::size_t i = 0; i < name.size();) {
        Glyph g = glyph_at(name, i);
        if (g.bytes == "_" || g.bytes == " ") {
            out += ' ';
            previous_lower = false;
            word_start = true;
            continue;
        }
        if (g.upper && previous_lower) {
            out += ' ';
            word_start = true;
        }
        const bool is_letter = g.upper || g.lower;
        // Must be noted before to_lower changes the glyph; otherwise every capital would count as
        // lower case and "WELT" would be split at each letter.
        previous_lower = g.lower;
        if (is_letter && word_start) {
            to_lower(g);
            to_upper(g);
        } else {
            to_lower(g);
        }
        // A digit also uses up the word start, so "3tiere" stays "3tiere".
        word_start = false;
        out += g.bytes;
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = out.find_last_not_of(' ');
    return out.substr(first, last - first + 1);
}

// The capitals are needed to find the words, so lowering comes last: "TierWelt" and "tier_welt"
// share the key "tier welt".
std::string theme_key(std::string_view folder_name) { return lower_case(capitalised_form(folder_name)); }

}  // namespace game
