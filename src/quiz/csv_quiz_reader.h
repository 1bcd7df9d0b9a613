#pragma once

#include <string_view>

#include "quiz/imported_quiz.h"

namespace game {

// Reads a table of questions as spreadsheet programs save it ("CSV"): one question a row,
// fields separated by semicolons or commas (whichever the first row uses), quoted with '"'
// where they hold either or a line break. The columns are named by the first row
// "Frage;Richtig;Falsch 1;Falsch 2;Falsch 3;Schwierigkeit" in any order; without that row
// they are taken in this order. The level is 1, 2 or 3, or "leicht", "mittel", "schwer".
class CsvQuizReader final {
public:
    CsvQuizReader() = delete;

    // `text` is UTF-8 (QuizFileText::decode).
    static ImportedQuiz read(std::string_view text);
    // The separator the first row uses: ';' unless it holds more commas than semicolons.
    static char separator_of(std::string_view text);
};

}  // namespace game
