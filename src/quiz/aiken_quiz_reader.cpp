/*
 * Splits the text into lines and gathers question text and lettered options in a Block until an
 * "ANSWER:" line, a blank line or new text closes it. A closed block becomes either a question
 * handed to ImportedQuiz::take() or a rejection with its line number. Reading goes on after a
 * rejection, so one bad question does not cost the others.
 */
#include "quiz/aiken_quiz_reader.h"

#include <optional>
#include <string>
#include <vector>

#include "quiz/quiz_file_text.h"

namespace game {

namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// "A. Text" or "A) Text": the letter's place in the alphabet and the text.
std::optional<std::pair<std::size_t, std::string>> option_of(const std::string& line) {
    // The size test comes first because three characters are read. The blank after the mark is
    // required, so "A.Text" counts as question text.
    if (line.size() < 3 || !is_capital(line[0]) || (line[1] != '.' && line[1] != ')') || (line[2] != ' ' && line[2] != '\t')) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<std::size_t>(line[0] - 'A'), QuizFileText::clean(line.substr(3)));
}

// The letter of an "ANSWER: B" line (any case of "answer"); nullopt for any other line.
std::optional<char> answer_of(const std::string& line) {
    if (line.size() < 7) return std::nullopt;
    std::string head = line.substr(0, 7);
    for (char& c : head) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (head != "ANSWER:") return std::nullopt;
    const std::string rest = QuizFileText::clean(line.substr(7));
    // An "ANSWER:" with nothing after it gives '\0', not nullopt: it is still an answer line and
    // must close the question.
    return rest.empty() ? '\0' : rest[0];
}

// One question as it is gathered line by line.
struct Block {
    std::size_t line = 0;
    std::string text;
    std::vector<std::string> options;
    std::vector<std::size_t> letters;  // each option's place in the alphabet
    bool empty() const { return text.empty() && options.empty(); }
};

}  // namespace

// One line with a capital after "ANSWER:" is enough; whether the letter belongs to an option is
// left to read().
bool AikenQuizReader::looks_like(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const auto letter = answer_of(std::string(text.substr(start, end - start)));
        if (letter && is_capital(*letter)) return true;
        start = end + 1;
    }
    return false;
}

ImportedQuiz AikenQuizReader::read(std::string_view text) {
    ImportedQuiz quiz;
    Block block;
    // Records why the block is dropped, under the line it began on. It does not empty the block,
    // so callers that read on must reset it themselves.
    const auto give_up = [&](const Block& b) {
        if (b.empty()) return;
        if (b.options.empty()) {
            quiz.rejections.push_back({b.line, CheckText("not multiple choice: no answers \"A. …\" follow the question")});
        } else {
            quiz.rejections.push_back({b.line, CheckText("no line \"ANSWER: …\" names the correct answer")});
        }
    };
    std::size_t number = 0;
    std::size_t start = 0;
    // The comparison includes text.size(), so empty text and text after a final line break still
    // yield one last empty line, which closes an open question.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line(text.substr(start, end - start));
        ++number;
        start = end + 1;
        const std::string clean = QuizFileText::clean(line);
        // Any open block ends here, including a question whose options have not come yet.
        if (clean.empty()) {
            // A blank line ends a question that has its answers; before them it is a stray line.
            if (!block.options.empty() || !block.text.empty()) {
                give_up(block);
                block = Block{};
            }
            if (end == text.size()) break;
            continue;
        }
        if (const auto letter = answer_of(clean)) {
            if (block.empty()) {
                quiz.rejections.push_back({number, CheckText("a line \"ANSWER: …\" without a question before it")});
                continue;
            }
            ImportedQuiz::Question q;
            q.line = block.line;
            q.text = block.text;
            q.answers = block.options;
            // Counts every option bearing the letter. With two options marked "B", "ANSWER: B"
            // gives 2, correct holds the later one, and take() is told the count.
            std::size_t found = 0;
            for (std::size_t i = 0; i < block.letters.size(); ++i) {
                // The capital test guards the subtraction: '\0' or a small letter matches no
                // option.
                if (is_capital(*letter) && block.letters[i] == static_cast<std::size_t>(*letter - 'A')) {
                    q.correct = i;
                    ++found;
                }
            }
            if (found == 0 && !block.options.empty()) {
                quiz.rejections.push_back(
                    {block.line, CheckText("the line \"ANSWER: {1}\" names no answer of the question",
                                           {CheckText::value(std::string(*letter ? 1 : 0, *letter))})});
            } else if (block.options.empty()) {
                give_up(block);
            } else {
                quiz.take(std::move(q), found);
            }
            block = Block{};
            if (end == text.size()) break;
            continue;
        }
        if (const auto option = option_of(clean)) {
            // The block's line is where it began, whether with text or, when no text came before,
            // with an option.
            if (block.empty()) block.line = number;
            block.options.push_back(option->second);
            block.letters.push_back(option->first);
        } else if (!block.options.empty()) {
            // Text after the answers began: the question before lacks its ANSWER line.
            give_up(block);
            block = Block{number, clean, {}, {}};
        } else {
            if (block.empty()) block.line = number;
            // Question text may run over several lines; they are joined with one space.
            block.text += (block.text.empty() ? "" : " ") + clean;
        }
        if (end == text.size()) break;
    }
    // Reports a question still open when the text ends; an empty block reports nothing.
    give_up(block);
    return quiz;
}

}  // namespace game
