#include "storage/player_name.h"

#include <cstdint>

namespace game {

namespace {

// One decoded character: its bytes and its code point, or nothing for a broken sequence.
struct Character {
    std::size_t length = 1;
    std::uint32_t code_point = 0;
    bool valid = false;
};

bool is_continuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

Character character_at(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80u) return {1, lead, true};
    std::size_t expected = 0;
    std::uint32_t point = 0;
    std::uint32_t smallest = 0;
    if (lead >= 0xC2u && lead <= 0xDFu) {
        expected = 2, point = lead & 0x1Fu, smallest = 0x80u;
    } else if ((lead & 0xF0u) == 0xE0u) {
        expected = 3, point = lead & 0x0Fu, smallest = 0x800u;
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        expected = 4, point = lead & 0x07u, smallest = 0x10000u;
    } else {
        return {};  // a stray continuation byte or a lead byte no text uses
    }
    std::size_t length = 1;
    while (length < expected && at + length < text.size() &&
           is_continuation(static_cast<unsigned char>(text[at + length]))) {
        point = (point << 6) | (static_cast<unsigned char>(text[at + length]) & 0x3Fu);
        ++length;
    }
    // A cut sequence is dropped whole; what follows it is read afresh.
    if (length < expected) return {length, 0, false};
    const bool overlong = point < smallest;
    const bool surrogate = point >= 0xD800u && point <= 0xDFFFu;
    if (overlong || surrogate || point > 0x10FFFFu) return {length, 0, false};
    return {length, point, true};
}

// Characters that would break a one-line label: C0 and C1 controls, DEL, the line and
// paragraph separators, and the byte order mark.
bool breaks_a_line(std::uint32_t point) {
    return point < 0x20u || (point >= 0x7Fu && point <= 0x9Fu) || point == 0x2028u || point == 0x2029u ||
           point == 0xFEFFu;
}

// The name entry trims every byte up to the space from both ends.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string clean_player_name(std::string_view name) {
    std::string kept;
    std::size_t characters = 0;
    bool leading = true;
    // Reading stops once the name is full, so a huge name costs no more than a short one.
    // Spaces at the end count until they are cut afterwards, as in the name entry.
    for (std::size_t at = 0; at < name.size() && characters < MAX_PLAYER_NAME_CHARACTERS;) {
        const Character c = character_at(name, at);
        const std::string_view bytes = name.substr(at, c.length);
        at += c.length;
        if (!c.valid || breaks_a_line(c.code_point)) continue;
        if (leading && c.code_point == ' ') continue;
        leading = false;
        kept.append(bytes);
        ++characters;
    }
    return std::string(trimmed(kept));
}

}  // namespace game
