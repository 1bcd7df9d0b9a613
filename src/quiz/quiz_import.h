#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "quiz/imported_quiz.h"
#include "quiz/quiz_file_text.h"

namespace game {

// Turns a teacher's quiz file into the questions of a theme: finds its format, reads its
// encoding, hands it to the reader of that format and writes the question file.
class QuizImport final {
public:
    QuizImport() = delete;

    enum class Format { Gift, Aiken, Csv };

    // A format by its name on the command line ("gift", "aiken", "csv").
    static std::optional<Format> format_named(std::string_view name);
    // The format of a file: by its ending (".gift", ".aiken", ".csv"), else by its content;
    // nullopt when neither tells.
    static std::optional<Format> detect(std::string_view file_name, std::string_view text);
    // The questions of a file's bytes in `format`; a file in UTF-16 is rejected as a whole.
    static ImportedQuiz read(Format format, std::string_view bytes);
    // The question file of a theme holding `quiz`'s questions, numbered from 1 on, written
    // with indentation so a teacher can go on editing it. A question without a level is
    // written as easy (1).
    static std::string question_file(const ImportedQuiz& quiz);
};

}  // namespace game
