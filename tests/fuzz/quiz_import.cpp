// A teacher's quiz file handed to the importer in each format: whatever the bytes, every
// question taken has a text, at least three answers and one correct one, and the question
// file written of them parses and holds no error the checker would name.

#include <string>

#include "fuzz_support.h"
#include "platform/io/json.h"
#include "quiz/question_file_checker.h"
#include "quiz/quiz_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)game::QuizImport::detect("quiz.txt", bytes);
    for (const auto format : {game::QuizImport::Format::Gift, game::QuizImport::Format::Aiken, game::QuizImport::Format::Csv}) {
        const game::ImportedQuiz quiz = game::QuizImport::read(format, bytes);
        for (const auto& q : quiz.questions) {
            FUZZ_CHECK(!q.text.empty());
            FUZZ_CHECK(q.answers.size() >= 3);
            FUZZ_CHECK(q.correct < q.answers.size());
            FUZZ_CHECK(q.line >= 1);
        }
        for (const auto& r : quiz.rejections) FUZZ_CHECK(!r.reason.in(game::Language::German).empty());
        if (quiz.questions.empty()) continue;
        const std::string file = game::QuizImport::question_file(quiz);
        const platform::Json parsed = platform::parse_json(file);
        FUZZ_CHECK(parsed.is_object());
        FUZZ_CHECK(parsed["questions"].size() == quiz.questions.size());
        const auto checked = game::QuestionFileChecker::check("fuzz.json", file);
        FUZZ_CHECK(checked.parsed);
        for (const auto& f : checked.findings) FUZZ_CHECK(f.severity != game::CheckFinding::Severity::Error);
    }
    return 0;
}
