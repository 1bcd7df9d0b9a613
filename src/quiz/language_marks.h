#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Words of another language inside a question or an answer are marked for the voice that reads
// them aloud: "[en:apple]" is shown as "apple" and read with the English voice. A mark is "[",
// a language code (two or three small letters, optionally "-" and a region such as "en-us"),
// ":", the words (anything but brackets, not only spaces) and "]". Anything else in brackets
// is no mark and stays as written.

// One stretch of text in one language.
struct LanguageRun {
    std::string language;
    std::string text;
    bool operator==(const LanguageRun&) const = default;
};

// The text as the player sees it: every mark replaced by its words.
std::string without_language_marks(std::string_view text);

// The text in stretches of one language each, in order; text outside marks is in `language`.
// Punctuation and spaces between stretches go with the stretch before them, so every stretch
// has words to say; neighbouring stretches of one language are joined. Empty when the text
// has nothing to say.
std::vector<LanguageRun> language_runs(std::string_view text, std::string_view language);

// The byte offsets of the "[" in `text` that begin no mark (for the theme checker).
std::vector<std::size_t> stray_language_brackets(std::string_view text);

}  // namespace game
