#pragma once

#include <string>
#include <string_view>

namespace game {

// The text of a teacher's quiz file, whatever program saved it: UTF-8 with or without a
// byte-order mark, or Windows-1252 (what spreadsheet programs on Windows write as "CSV").
class QuizFileText final {
public:
    QuizFileText() = delete;

    enum class Encoding { Utf8, Windows1252, Utf16 };
    struct Decoded {
        std::string text;  // UTF-8, lines ending in "\n" alone; empty for UTF-16
        Encoding encoding = Encoding::Utf8;
    };

    // The file's bytes as UTF-8 text: valid UTF-8 stays, anything else is read as Windows-1252.
    // UTF-16 (a byte-order mark of it) is not read.
    static Decoded decode(std::string_view bytes);
    // Whether `text` is valid UTF-8 (no overlong forms, no surrogates, nothing beyond U+10FFFF).
    static bool is_utf8(std::string_view text);
    // A text as it goes on screen: control characters and runs of white space become one space,
    // and none are left at either end.
    static std::string clean(std::string_view text);
};

}  // namespace game
