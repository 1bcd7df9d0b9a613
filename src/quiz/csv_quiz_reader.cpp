/*
 * Turns the text of a CSV quiz into questions with answers, a difficulty and notes on unreadable
 * levels. The separator is picked from the first line, then the whole text is split into rows
 * before any cell is interpreted. The first row either names the columns or, failing that, counts
 * as data in a fixed column order. Each row that is not blank becomes one question, handed to the
 * ImportedQuiz together with the number of correct answers found.
 */
#include "quiz/csv_quiz_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "quiz/name_forms.h"
#include "quiz/quiz_file_text.h"

namespace game {

namespace {

// `line` is where the row starts in the text, counted from 1, so notes point to the right place
// even after fields with line breaks.
struct Row {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

// Splits the text into rows of fields; a quoted field may hold separators, doubled quotes and
// line breaks. A quote that never closes takes the rest of the text into its field.
std::vector<Row> rows_of(std::string_view text, char separator) {
    std::vector<Row> rows;
    Row row{1, {}};
    std::string field;
    bool quoted = false;
    bool row_started = false;
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, "" yields one quote character and a single quote ends the quoted
            // part. The field itself goes on until a separator or line break, so ab"c;d"e reads as
            // abc;de.
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            row_started = true;
        } else if (c == separator) {
            row.fields.push_back(std::move(field));
            field.clear();
            row_started = true;
        } else if (c == '\n') {
            row.fields.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            ++line;
            row = Row{line, {}};
            row_started = false;
        } else {
            field += c;
            row_started = true;
        }
    }
    // Keeps a last row without a final line break. After a final line break nothing is pending, so
    // no extra row appears; a text ending in "a;" still gets its empty second field.
    if (row_started || !field.empty()) {
        row.fields.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

enum class Column { Question, Correct, Wrong, Level, Other };

Column column_named(const std::string& name) {
    const std::string key = lower_case(QuizFileText::clean(name));
    if (key == "frage" || key == "question") return Column::Question;
    if (key == "richtig" || key == "correct" || key == "richtige antwort") return Column::Correct;
    // A prefix is enough, so numbered headings such as "Wrong 1" and "Wrong 2" all count.
    if (key.starts_with("falsch") || key.starts_with("wrong")) return Column::Wrong;
    if (key == "schwierigkeit" || key == "difficulty" || key == "stufe") return Column::Level;
    return Column::Other;
}

std::optional<int> level_of(const std::string& text) {
    const std::string key = lower_case(QuizFileText::clean(text));
    if (key == "1" || key == "leicht" || key == "easy") return 1;
    if (key == "2" || key == "mittel" || key == "medium") return 2;
    if (key == "3" || key == "schwer" || key == "hard") return 3;
    return std::nullopt;
}

}  // namespace

// Counts only outside quotes and up to the first unquoted line break. A doubled quote flips the
// state twice and so changes nothing. A tie, including no separator at all, gives ';'.
char CsvQuizReader::separator_of(std::string_view text) {
    std::size_t semicolons = 0, commas = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n') break;
        semicolons += c == ';';
        commas += c == ',';
    }
    return commas > semicolons ? ',' : ';';
}

ImportedQuiz CsvQuizReader::read(std::string_view text) {
    ImportedQuiz quiz;
    const auto rows = rows_of(text, separator_of(text));
    // The columns: from the header row when the first row names a question column.
    std::vector<Column> columns = {Column::Question, Column::Correct, Column::Wrong,
                                   Column::Wrong,    Column::Wrong,   Column::Level};
    std::size_t first = 0;
    if (!rows.empty()) {
        std::vector<Column> named;
        for (const auto& f : rows.front().fields) named.push_back(column_named(f));
        // Without exactly one question heading, the first row stays data and the default order
        // applies.
        if (std::count(named.begin(), named.end(), Column::Question) == 1) {
            columns = std::move(named);
            first = 1;
        }
    }
    for (std::size_t r = first; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const bool blank = std::all_of(row.fields.begin(), row.fields.end(),
                                       [](const std::string& f) { return QuizFileText::clean(f).empty(); });
        if (blank) continue;
        ImportedQuiz::Question q;
        q.line = row.line;
        std::size_t correct_count = 0;
        std::string level_text;
        std::vector<std::string> wrong;
        // Cells beyond the known columns are ignored, and a short row leaves the remaining values
        // empty.
        for (std::size_t i = 0; i < row.fields.size() && i < columns.size(); ++i) {
            std::string value = QuizFileText::clean(row.fields[i]);
            switch (columns[i]) {
                case Column::Question:
                    q.text = std::move(value);
                    break;
                case Column::Correct:
                    // The first filled correct cell wins; later ones are dropped.
                    if (!value.empty() && correct_count == 0) {
                        q.answers.insert(q.answers.begin(), std::move(value));
                        ++correct_count;
                    }
                    break;
                case Column::Wrong:
                    if (!value.empty()) wrong.push_back(std::move(value));
                    break;
                case Column::Level:
                    level_text = std::move(value);
                    break;
                case Column::Other:
                    break;
            }
        }
        // Wrong answers are gathered apart and appended last, so a correct answer sits at index 0
        // whatever the column order.
        q.answers.insert(q.answers.end(), wrong.begin(), wrong.end());
        q.correct = 0;
        if (const auto level = level_of(level_text)) {
            q.difficulty = *level;
        } else if (!level_text.empty()) {
            quiz.notes.push_back({row.line, CheckText("the level {1} is not 1, 2 or 3: written as easy",
                                                      {CheckText("\"{1}\"", {CheckText::value(level_text)})})});
        }
        // The count is 0 or 1. At 0, index 0 holds a wrong answer or nothing, and this argument is
        // what tells `take`.
        quiz.take(std::move(q), correct_count);
    }
    return quiz;
}

}  // namespace game
