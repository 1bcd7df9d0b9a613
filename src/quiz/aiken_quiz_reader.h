#pragma once

#include <string_view>

#include "quiz/imported_quiz.h"

namespace game {

// Reads the Aiken format of learning platforms: a question on a line, its answers on the
// lines below as "A. …" or "A) …", then "ANSWER: A"; questions apart by blank lines.
class AikenQuizReader final {
public:
    AikenQuizReader() = delete;

    // `text` is UTF-8 (QuizFileText::decode).
    static ImportedQuiz read(std::string_view text);
    // Whether `text` looks like an Aiken file: some line is "ANSWER: " and a capital letter.
    static bool looks_like(std::string_view text);
};

}  // namespace game
