/*
 * Picks a reader for a quiz file, runs it on the decoded text and writes the resulting questions
 * as JSON. The format comes from a given name or from detect; read then decodes the bytes once and
 * passes the text to the reader of that format. No state is kept between these steps.
 */
#include "quiz/quiz_import.h"

#include "platform/io/json.h"
#include "quiz/aiken_quiz_reader.h"
#include "quiz/csv_quiz_reader.h"
#include "quiz/gift_quiz_reader.h"
#include "quiz/name_forms.h"

namespace game {

std::optional<QuizImport::Format> QuizImport::format_named(std::string_view name) {
    const std::string key = lower_case(name);
    if (key == "gift") return Format::Gift;
    if (key == "aiken") return Format::Aiken;
    if (key == "csv") return Format::Csv;
    return std::nullopt;
}

std::optional<QuizImport::Format> QuizImport::detect(std::string_view file_name, std::string_view text) {
    // The file name decides before the content: a name ending in ".csv" is taken as Csv whatever
    // the text looks like.
    const std::string name = lower_case(file_name);
    if (name.ends_with(".gift")) return Format::Gift;
    if (name.ends_with(".aiken")) return Format::Aiken;
    if (name.ends_with(".csv")) return Format::Csv;
    // Decoded first, so a byte-order mark cannot hide the opening characters from the tests below.
    // UTF-16 gives an empty text here.
    const std::string decoded = QuizFileText::decode(text).text;
    if (AikenQuizReader::looks_like(decoded)) return Format::Aiken;
    if (GiftQuizReader::looks_like(decoded)) return Format::Gift;
    // A text shorter than five characters is compared as it is, since substr stops at the end.
    if (lower_case(decoded.substr(0, 5)) == "frage") return Format::Csv;
    return std::nullopt;
}

ImportedQuiz QuizImport::read(Format format, std::string_view bytes) {
    const auto decoded = QuizFileText::decode(bytes);
    if (decoded.encoding == QuizFileText::Encoding::Utf16) {
        ImportedQuiz quiz;
        // The result holds no questions and this one rejection, and no reader gets to see the
        // empty text.
        quiz.rejections.push_back({0, CheckText("the file is saved as UTF-16: save it as UTF-8 (\"CSV UTF-8\")")});
        return quiz;
    }
    switch (format) {
        case Format::Gift:
            return GiftQuizReader::read(decoded.text);
        case Format::Aiken:
            return AikenQuizReader::read(decoded.text);
        case Format::Csv:
            return CsvQuizReader::read(decoded.text);
    }
    return {};
}

std::string QuizImport::question_file(const ImportedQuiz& quiz) {
    // Laid out as the guide shows it, one answer a line, so the file reads well in an editor.
    const auto text = [](const std::string& t) { return platform::Json(t).dump(-1, ' ', false, platform::Json::error_handler_t::replace); };
    std::string out = "{\n  \"questions\": [";
    int id = 0;
    for (const auto& q : quiz.questions) {
        // The id is 0 only before the first question, so commas stand between entries and none
        // trails.
        out += id == 0 ? "\n" : ",\n";
        // A level outside 1 to 3, such as 0 or 7, is written as 1.
        const int level = q.difficulty >= 1 && q.difficulty <= 3 ? q.difficulty : 1;
        out += "    {\n      \"id\": " + std::to_string(++id) + ",\n      \"difficulty\": " + std::to_string(level) +
               ",\n      \"question\": " + text(q.text) + ",\n      \"answers\": [\n";
        for (std::size_t i = 0; i < q.answers.size(); ++i) {
            out += "        {\"text\": " + text(q.answers[i]) + ", \"correct\": " + (i == q.correct ? "true" : "false") + "}";
            out += i + 1 < q.answers.size() ? ",\n" : "\n";
        }
        out += "      ]\n    }";
    }
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace game
