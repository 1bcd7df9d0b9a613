#pragma once

#include <string_view>

#include "quiz/imported_quiz.h"

namespace game {

// Reads the GIFT format of learning platforms. Of its question kinds the game takes multiple
// choice: "Frage {=richtig ~falsch ~falsch}", with an optional title "::Titel::", a format mark
// such as "[html]", feedback after "#", weights such as "~%100%" (100 counts as correct) and
// the escapes \~ \= \# \{ \} \:. Text after the answers continues the question ("Der Mond
// {=kreist ~fällt ~springt} um die Erde." asks "Der Mond _____ um die Erde."). Every other kind
// (true-false, short answer, matching, numbers, essays) is named as not taken.
class GiftQuizReader final {
public:
    GiftQuizReader() = delete;

    // `text` is UTF-8 (QuizFileText::decode).
    static ImportedQuiz read(std::string_view text);
    // Whether `text` looks like a GIFT file: an answer block "{" holding "=" or "~" before "}".
    static bool looks_like(std::string_view text);
};

}  // namespace game
