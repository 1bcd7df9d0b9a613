/*
 * Builds a question's key from its theme plus its id or, without a usable id, a hash of its
 * wording. An id that is a fraction or an empty text falls back to the hash, so rewording such a
 * question changes its key.
 */
#include "quiz/question_key.h"

#include <cstdint>
#include <cstdio>

namespace game {

namespace {

// FNV-1a, 64 bits: short, stable everywhere, and plenty for the questions of one theme.
std::uint64_t text_hash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, giving
        // other hashes there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace

std::string question_key(const platform::Json& question) {
    const std::string theme = platform::json_string(question, "_theme");
    const auto id = question.is_object() ? question.find("id") : question.end();
    if (id != question.end()) {
        if (id->is_number_integer()) return theme + "/id:" + platform::write_json(*id);
        if (id->is_string() && !id->get_ref<const std::string&>().empty()) return theme + "/id:" + id->get<std::string>();
    }
    const auto text = question.is_object() ? question.find("question") : question.end();
    const std::string wording =
        text == question.end() ? std::string() : (text->is_string() ? text->get<std::string>() : platform::write_json(*text));
    // Sixteen hex digits and the terminating null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(text_hash(wording)));
    return theme + "/text:" + hex;
}

}  // namespace game
