/*
 * Turns GIFT text into multiple choice questions in two stages. blocks_of cuts the text into
 * blocks that remember their first line; read then takes each block apart into title, format mark,
 * question text and answer body, and answers_of splits the body. A block of another kind becomes a
 * rejection with its line and a reason, and the others go to ImportedQuiz::take for the last
 * checks. Escapes stay in the text until it has been split, because undoing them earlier would
 * turn an escaped "=" into the start of an answer.
 */
#include "quiz/gift_quiz_reader.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "quiz/name_forms.h"
#include "quiz/quiz_file_text.h"

namespace game {

namespace {

// One question's text as it stands in the file, from the line it begins on.
struct Block {
    std::size_t line = 0;
    std::string text;
};

// Counts the backslashes directly before `at`: an odd number escapes the character, an even number
// is made of escaped backslashes. So "=" is escaped in "\=" but plain in "\\=".
bool is_escaped(std::string_view text, std::size_t at) {
    std::size_t backslashes = 0;
    while (at > backslashes && text[at - backslashes - 1] == '\\') ++backslashes;
    return backslashes % 2 == 1;
}

// The first of `chars` at or after `from` that is not escaped.
std::size_t find_plain(std::string_view text, std::string_view chars, std::size_t from = 0) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (chars.find(text[i]) != std::string_view::npos && !is_escaped(text, i)) return i;
    }
    return std::string_view::npos;
}

// Splits the file into questions: they stand apart by blank lines outside an answer block;
// comment lines ("//") and category lines ("$CATEGORY:") belong to none.
std::vector<Block> blocks_of(std::string_view text) {
    std::vector<Block> blocks;
    Block block;
    // Open braces carried from line to line. While it is above 0, blank lines and lines starting
    // with "//" belong to the answers and stay in the block.
    int depth = 0;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // The last line may lack its "\n"; `start` then becomes one more than the size, which ends
        // the loop.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        const std::string clean = QuizFileText::clean(line);
        // Skipping without closing the block lets a comment stand between two lines of one
        // question. The line is already counted, so later line numbers stay right.
        if (depth == 0 && (clean.starts_with("//") || clean.starts_with("$CATEGORY:"))) continue;
        if (depth == 0 && clean.empty()) {
            if (!block.text.empty()) blocks.push_back(std::move(block));
            // A moved-from string has no guaranteed content, and an empty text is how the next
            // line knows that it begins a block.
            block = Block{};
            continue;
        }
        if (block.text.empty()) block.line = number;
        // The line goes in as written, not cleaned, so that read still finds its escapes.
        block.text += std::string(line) + "\n";
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (is_escaped(line, i)) continue;
            if (line[i] == '{') ++depth;
            // A stray "}" must not take the depth below 0, or the tests for 0 would fail and blank
            // lines would no longer part the questions.
            if (line[i] == '}' && depth > 0) --depth;
        }
    }
    // The last question often has no blank line after it to close it.
    if (!QuizFileText::clean(block.text).empty()) blocks.push_back(std::move(block));
    return blocks;
}

// GIFT's escapes undone; "\n" becomes a space.
std::string unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Pairs are read from left to right, so "\\n" gives a backslash and an "n", not a space. A
        // lone backslash at the very end is kept.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            out += next == 'n' ? ' ' : next;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Tags left out and the common entities written as their characters, for "[html]" texts.
std::string without_html(std::string_view text) {
    std::string out;
    bool in_tag = false;
    for (const char c : text) {
        if (c == '<') in_tag = true;
        if (!in_tag) out += c;
        if (c == '>') in_tag = false;
    }
    // Entities are replaced after the tags are gone, so a "<" made from "&lt;" is not taken for a
    // tag. "&amp;" has to be last: "&amp;lt;" then ends as the text "&lt;" and is not decoded
    // twice.
    const std::pair<std::string_view, std::string_view> entities[] = {
        {"&nbsp;", " "},  {"&lt;", "<"},    {"&gt;", ">"},    {"&quot;", "\""},  {"&#39;", "'"},
        {"&auml;", "ä"},  {"&ouml;", "ö"},  {"&uuml;", "ü"},  {"&Auml;", "Ä"},   {"&Ouml;", "Ö"},
        {"&Uuml;", "Ü"},  {"&szlig;", "ß"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        for (auto at = out.find(entity); at != std::string::npos; at = out.find(entity, at + plain.size())) {
            out.replace(at, entity.size(), plain);
        }
    }
    return out;
}

struct Answer {
    std::string text;
    bool correct = false;
};

// The answers of a block "{…}", each starting at a plain "=" or "~"; nullopt when the block
// holds none (another kind of question).
std::optional<std::vector<Answer>> answers_of(std::string_view body, bool& has_wrong, bool& matching, bool html) {
    std::vector<Answer> answers;
    // Anything before the first mark belongs to no answer. `has_wrong` and `matching` are only
    // ever set to true here, so the caller must start them as false.
    std::size_t at = find_plain(body, "=~");
    if (at == std::string_view::npos) return std::nullopt;
    while (at != std::string_view::npos) {
        const std::size_t next = find_plain(body, "=~", at + 1);
        std::string_view part = body.substr(at + 1, (next == std::string_view::npos ? body.size() : next) - at - 1);
        const bool marked_correct = body[at] == '=';
        // This goes by the mark, not the weight: it tells multiple choice from a short-answer
        // block such as "{=Berlin =Bonn}", which has no "~".
        if (!marked_correct) has_wrong = true;
        // "->" joins the two sides of a matching pair.
        if (marked_correct && part.find("->") != std::string_view::npos) matching = true;
        // The feedback is cut off while escapes are still in place, so "\#" inside an answer does
        // not end it.
        if (const auto feedback = find_plain(part, "#"); feedback != std::string_view::npos) part = part.substr(0, feedback);
        std::optional<double> weight;
        const std::string trimmed = QuizFileText::clean(part);
        std::string_view rest = trimmed;
        // For "~%100%Paris" the closing "%" is at 4, the number is "100" and "Paris" is left as
        // the answer.
        if (rest.starts_with('%')) {
            const auto close = rest.find('%', 1);
            if (close != std::string_view::npos) {
                const std::string number(rest.substr(1, close - 1));
                char* end = nullptr;
                const double value = std::strtod(number.c_str(), &end);
                // The whole number must parse, so "50x" gives no weight. strtod also stops at the
                // terminator for an empty "%%", hence the extra test.
                if (end && *end == '\0' && !number.empty()) weight = value;
                rest.remove_prefix(close + 1);
            }
        }
        std::string text = unescaped(rest);
        if (html) text = without_html(text);
        // A weight overrules the mark: "=%50%" is wrong and "~%100%" is right. Two answers of 50
        // each leave none correct, and take rejects the question.
        answers.push_back({QuizFileText::clean(text), weight ? *weight >= 100.0 : marked_correct});
        at = next;
    }
    return answers;
}

}  // namespace

bool GiftQuizReader::looks_like(std::string_view text) {
    for (std::size_t open = find_plain(text, "{"); open != std::string_view::npos; open = find_plain(text, "{", open + 1)) {
        const std::size_t close = find_plain(text, "}", open + 1);
        // Without a plain "}" after this brace there is none after a later one either, so the
        // search can stop.
        if (close == std::string_view::npos) return false;
        if (find_plain(text.substr(open + 1, close - open - 1), "=~") != std::string_view::npos) return true;
    }
    return false;
}

ImportedQuiz GiftQuizReader::read(std::string_view text) {
    ImportedQuiz quiz;
    for (const Block& block : blocks_of(text)) {
        std::string_view rest = block.text;
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\n')) rest.remove_prefix(1);
        // "::Titel::" names the question on the platform; the game has no place for it.
        if (rest.starts_with("::")) {
            const auto close = rest.find("::", 2);
            // A title that never closes uses up the whole block, which is then rejected for having
            // no answers.
            rest.remove_prefix(close == std::string_view::npos ? rest.size() : close + 2);
        }
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\n')) rest.remove_prefix(1);
        bool html = false;
        if (rest.starts_with('[')) {
            const auto close = rest.find(']');
            // The limit allows at most 10 characters between the brackets; a longer bracket is
            // kept as part of the question.
            if (close != std::string_view::npos && close < 12) {
                html = lower_case(rest.substr(1, close - 1)) == "html";
                rest.remove_prefix(close + 1);
            }
        }
        const std::size_t open = find_plain(rest, "{");
        // npos is passed on as it is, because npos + 1 wraps to 0 and would search from the
        // beginning.
        const std::size_t close = open == std::string_view::npos ? open : find_plain(rest, "}", open + 1);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            quiz.rejections.push_back({block.line, CheckText("no answers in { }: not a question the game can ask")});
            continue;
        }
        const std::string_view body = rest.substr(open + 1, close - open - 1);
        const auto clean_text = [&](std::string_view raw) {
            std::string t = unescaped(raw);
            return QuizFileText::clean(html ? without_html(t) : t);
        };
        const std::string before = clean_text(rest.substr(0, open));
        const std::string after = clean_text(rest.substr(close + 1));
        ImportedQuiz::Question q;
        q.line = block.line;
        // Text on both sides of the answers: the answer goes into the gap.
        q.text = after.empty() ? before : before.empty() ? "_____ " + after : before + " _____ " + after;
        bool has_wrong = false, matching = false;
        const auto answers = answers_of(body, has_wrong, matching, html);
        const std::string kind = lower_case(QuizFileText::clean(body));
        if (!answers) {
            // The general reason stands unless the body, in lower case, shows a kind that can be
            // named: "{}" is an essay, "{T}" true-false, "{#42}" a number.
            CheckText reason("not multiple choice: a question of another kind");
            if (kind.empty()) reason = CheckText("not multiple choice: an essay question without answers");
            if (kind == "t" || kind == "f" || kind == "true" || kind == "false") {
                reason = CheckText("not multiple choice: a true-false question has two answers, the game needs three");
            }
            if (kind.starts_with('#')) reason = CheckText("not multiple choice: a question answered with a number");
            quiz.rejections.push_back({block.line, reason});
            continue;
        }
        // This comes before the test for wrong answers: matching pairs all start with "=", so they
        // would be reported as short answers.
        if (matching) {
            quiz.rejections.push_back({block.line, CheckText("not multiple choice: a matching question")});
            continue;
        }
        if (!has_wrong) {
            quiz.rejections.push_back({block.line, CheckText("not multiple choice: a short-answer question has no wrong answers")});
            continue;
        }
        std::size_t correct_count = 0;
        for (std::size_t i = 0; i < answers->size(); ++i) {
            const Answer& a = (*answers)[i];
            if (a.text.empty()) continue;
            if (a.correct) {
                // The index counts kept answers, not `i`: in "{~ ~rot =blau ~weiß}" the empty
                // first answer is dropped, so "blau" has i = 2 but index 1. An empty answer marked
                // correct is not counted at all.
                if (correct_count == 0) q.correct = q.answers.size();
                ++correct_count;
            }
            q.answers.push_back(a.text);
        }
        quiz.take(std::move(q), correct_count);
    }
    return quiz;
}

}  // namespace game
