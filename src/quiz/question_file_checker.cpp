/*
 * Turns the text of a question file into findings placed at line and column, along with counts and
 * one digest per question record. check stops early where nothing further can be judged: text that
 * does not parse, a wrong top level, no usable list. Otherwise it walks the list once, and the
 * helper functions add their findings through one shared Reporter, which looks up positions by
 * JSON pointer. check_answers reports structural errors, so check_wording can pass over such
 * questions silently while it sums up the share behind the warning for the whole file. repeats
 * works afterwards on finished results and compares only their digests.
 */
#include "quiz/question_file_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/io/json.h"
#include "platform/io/json_source_map.h"
#include "quiz/language_marks.h"
#include "quiz/question_file.h"
#include "quiz/question_record.h"
#include "quiz/question_wording.h"

namespace game {

namespace {

using platform::Json;
using Severity = CheckFinding::Severity;

// Collects findings with the line of the value they concern.
class Reporter {
public:
    // Keeps references to the file name and the findings list, so both must outlive the reporter;
    // in check they are a parameter and a local result. `text` must be the very text the document
    // is parsed from, or the positions would not fit.
    Reporter(const std::string& file, std::string_view text, std::vector<CheckFinding>& out)
        : file_(file), map_(text), out_(out) {}

    // `pointer` is a JSON pointer, such as "/questions/0/answers/2" for the third answer of the
    // first question, or "" for the whole document.
    void add(Severity severity, const std::string& pointer, CheckText message) {
        CheckFinding f{severity, file_, 0, 0, std::move(message)};
        // A pointer the map cannot place leaves line and column at 0; the finding is still added.
        if (const auto at = map_.find(pointer)) {
            f.line = at->line;
            f.column = at->column;
        }
        out_.push_back(std::move(f));
    }

    // Where the value at `pointer` starts; 0, 0 when the map does not know it.
    std::pair<std::size_t, std::size_t> place(const std::string& pointer) const {
        const auto at = map_.find(pointer);
        return at ? std::make_pair(at->line, at->column) : std::make_pair(std::size_t{0}, std::size_t{0});
    }

private:
    const std::string& file_;
    platform::JsonSourceMap map_;
    std::vector<CheckFinding>& out_;
};

// The id as the debug line shows it: a number cut to a whole number, anything else as text.
std::string id_text(const Json& id) {
    // This text is also the key by which check finds repeated ids, so 7, "7" and 7.9 count as the
    // same id.
    if (id.is_string()) return id.get<std::string>();
    // Unsigned is tested first because the general integer test is true for unsigned numbers too,
    // and an id above the range of long long would then come out negative.
    if (id.is_number_unsigned()) return std::to_string(id.get<unsigned long long>());
    if (id.is_number_integer()) return std::to_string(id.get<long long>());
    if (id.is_number()) {
        // A whole number beyond the range of long long has no integer form; write it as it is.
        const double whole = std::trunc(id.get<double>());
        // The bound lies just below the largest long long (about 9.22e18), since casting a double
        // outside that range is undefined.
        if (std::abs(whole) < 9.0e18) return std::to_string(static_cast<long long>(whole));
        return platform::write_json(Json(whole));
    }
    return platform::write_json(id);
}

// The text of an answer's button as the game shows it: "text" of an object, the text form of a
// plain value, language marks reduced to their words.
std::string answer_text(const Json& answer) {
    if (answer.is_object()) return without_language_marks(platform::json_string(answer, "text"));
    if (answer.is_string()) return without_language_marks(answer.get<std::string>());
    if (answer.is_number()) return platform::write_json(answer);
    // true, false, null and lists end up here with an empty text.
    return {};
}

CheckText in_quotes(const std::string& text) { return CheckText("\"{1}\"", {CheckText::value(text)}); }

// A share as a percentage with one decimal, its decimal mark as the language writes it.
CheckText percent(double share) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", share * 100.0);
    const std::string number = buffer;
    // A share of 0.4167 is printed as "41.7" and split into "41" and "7", so that the decimal mark
    // stands in the pattern and not in a value.
    const auto dot = number.find('.');
    return CheckText("{1}.{2} %", {CheckText::value(number.substr(0, dot)), CheckText::value(number.substr(dot + 1))});
}

// `number` counts from 1, so callers pass the index plus one, while the pointers of findings keep
// the index from 0.
CheckText answer_label(const CheckText& label, std::size_t number) {
    return CheckText("{1}: answer {2}", {label, CheckText::value(number)});
}

// How often the correct answer is the longest of the buttons a question shows, summed over
// the questions: the game shows the correct answer and two wrong ones, so a question with
// more wrong answers adds the share of the pairs it can show in which the correct one is longest.
struct LongestShare {
    // A sum of fractions, each from 0 to 1; divided by `questions` it gives the average share.
    double longest = 0.0;
    // Counts only the questions check_wording could judge to the end, so it can be smaller than
    // the result's question_count.
    std::size_t questions = 0;
};

// Warnings on wording that lets a child find the correct answer without knowing it.
void check_wording(const Json& q, const std::string& at, const CheckText& label, Reporter& report,
                   LongestShare& share) {
    // Nothing is reported here because check_answers, which runs first, has already named the
    // missing list.
    const auto answers_it = q.find("answers");
    if (answers_it == q.end() || !answers_it->is_array()) return;
    const Json& answers = *answers_it;
    struct Answer {
        std::string text;
        std::size_t length;
        bool correct;
    };
    std::vector<Answer> list;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const Json& a = answers[i];
        std::string text = answer_text(a);
        const std::size_t length = QuestionWording::length(text);
        // This comes before the test for a showable question, so an answer that is too long is
        // reported even when the question has no correct answer.
        if (length > QuestionFileChecker::MAX_ANSWER_LENGTH) {
            report.add(Severity::Warning, at + "/answers/" + std::to_string(i),
                       CheckText("{1} has {2} characters; more than {3} do not fit on a button",
                                 {CheckText("{1}: answer {2}", {label, in_quotes(text)}), CheckText::value(length),
                                  CheckText::value(QuestionFileChecker::MAX_ANSWER_LENGTH)}));
        }
        const bool correct = a.is_object() && platform::json_bool(a, "correct", false);
        list.push_back({std::move(text), length, correct});
    }
    // One correct answer among at least three leaves two or more wrong ones. The pair count
    // further down is a divisor and relies on this to be above zero.
    const auto correct_count = std::count_if(list.begin(), list.end(), [](const Answer& a) { return a.correct; });
    // The errors above already cover questions that cannot be shown or counted.
    if (correct_count != 1 || list.size() < 3) return;
    const auto correct_it = std::find_if(list.begin(), list.end(), [](const Answer& a) { return a.correct; });
    const Answer& correct = *correct_it;
    const std::string correct_at = at + "/answers/" + std::to_string(correct_it - list.begin());
    // These pointers, like `correct`, refer to elements of `list`, which must not grow or be
    // reordered from here on.
    std::vector<const Answer*> wrong;
    for (const Answer& a : list) {
        if (!a.correct) wrong.push_back(&a);
    }

    const std::string question = without_language_marks(platform::json_string(q, "question"));
    const auto stem = QuestionWording::shared_stem(question, correct.text);
    // One wrong answer that shares a stem with the question is enough to suppress the warning,
    // since the stem then no longer singles out the correct answer.
    const bool others_share = std::any_of(wrong.begin(), wrong.end(), [&](const Answer* a) {
        return QuestionWording::shared_stem(question, a->text).found();
    });
    if (stem.found() && !others_share) {
        report.add(Severity::Warning, at + "/question",
                   CheckText("{1}: the word {2} in the question gives away the correct answer {3}: no other answer "
                             "begins like a word of the question",
                             {label, in_quotes(stem.question_word), in_quotes(correct.text)}));
    }

    std::size_t longest_wrong = 0;
    for (const Answer* a : wrong) longest_wrong = std::max(longest_wrong, a->length);
    // Whole-number form of "more than 1.5 times". With 8 characters as the longest wrong answer, a
    // correct one of 12 gives 24 > 24 and passes, while 13 gives 26 > 24 and is reported.
    if (2 * correct.length > 3 * longest_wrong) {
        report.add(Severity::Warning, correct_at,
                   CheckText("{1}: the correct answer {2} is more than half as long again as every other answer ({3} "
                             "characters, the others at most {4})",
                             {label, in_quotes(correct.text), CheckText::value(correct.length),
                              CheckText::value(longest_wrong)}));
    }

    // Every pair of wrong answers is one way to fill the buttons. With a correct answer of 7
    // characters and wrong ones of 3, 5, 9 and 9, only the pair 3 and 5 of the six pairs counts,
    // which adds 1/6. A tie in length does not count as longest.
    std::size_t pairs = 0, longest_pairs = 0;
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        for (std::size_t j = i + 1; j < wrong.size(); ++j) {
            ++pairs;
            if (correct.length > wrong[i]->length && correct.length > wrong[j]->length) ++longest_pairs;
        }
    }
    share.longest += static_cast<double>(longest_pairs) / static_cast<double>(pairs);
    ++share.questions;
}

// What is wrong with a text that is no JSON document, in words a content author understands:
// the mistakes people make by hand first (a straight quote inside a text, a missing or extra
// comma), the parser's own words otherwise. `fault` is the parser's; its offset is the last
// byte of the token it could not take.
CheckText json_mistake(std::string_view text, const platform::JsonFault& fault, std::size_t line) {
    const CheckText where = CheckText::value(line);
    const auto about = [&](const char* pattern) { return CheckText(pattern, {where}); };
    const std::string& what = fault.what;
    if (what.find("ill-formed UTF-8") != std::string::npos) {
        return about("not valid JSON in line {1}: the file is not saved as UTF-8");
    }
    if (what.find("control character") != std::string::npos) {
        return about("not valid JSON in line {1}: a text runs over the end of its line");
    }
    // Must stay ahead of the next test: this phrase contains "end of input" as well, and text
    // after the last bracket would be reported as a file that ends too early.
    if (what.find("; expected end of input") != std::string::npos) {
        return about("not valid JSON in line {1}: something follows the last closing bracket");
    }
    // The offset test also catches an empty text, so text.size() - 1 below cannot wrap around.
    if (what.find("end of input") != std::string::npos || fault.offset >= text.size()) {
        return about("not valid JSON in line {1}: the file ends before every bracket is closed");
    }
    const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // Where the token the parser stopped at begins: a string token ends in its closing quote.
    std::size_t start = std::min(fault.offset, text.size() - 1);
    // Walks back from the closing quote to the opening one, so that `previous` becomes the
    // character before the whole string and not the last one inside it.
    if (text[start] == '"' && start > 0) {
        std::size_t i = start;
        while (i > 0) {
            --i;
            if (text[i] == '"') {
                // An odd number of backslashes means the quote is escaped and belongs to the text;
                // after an even number, as in \\", the backslashes escape each other and the quote
                // is a real one.
                std::size_t backslashes = 0;
                while (i >= backslashes + 1 && text[i - backslashes - 1] == '\\') ++backslashes;
                if (backslashes % 2 == 0) break;
            }
        }
        start = i;
    }
    const char token = text[start];
    std::size_t before = start;
    while (before > 0 && is_space(text[before - 1])) --before;
    // '\0' stands for the start of the text and matches none of the characters tested below.
    const char previous = before > 0 ? text[before - 1] : '\0';
    // In UTF-8 the quotes “ and „ are E2 80 9C and E2 80 9E, so the first two bytes are compared.
    // The casts are needed because char may be signed, which would make these bytes negative.
    const bool typographic_quote = static_cast<unsigned char>(token) == 0xE2 && start + 1 < text.size() &&
                                   static_cast<unsigned char>(text[start + 1]) == 0x80;
    if (token == '\'' || typographic_quote) {
        return about("not valid JSON in line {1}: names and texts need straight double quotes \"");
    }
    if ((token == '}' || token == ']') && previous == ',') {
        return about("not valid JSON in line {1}: a comma too many before a closing bracket");
    }
    const bool value_start = token == '"' || token == '{' || token == '[' || token == '-' ||
                             (token >= '0' && token <= '9');
    // In "Der "Hund" bellt" the text ends after "Der ", and the parser stops at the H with a quote
    // before it. Tokens that could start a value are left to the missing comma test below.
    if (previous == '"' && !value_start && token != ',' && token != ':' && token != '}' && token != ']') {
        return about("not valid JSON in line {1}: a straight quote \" inside a text ends the text too early");
    }
    // The letters e and l end true, false and null. In {"a": 1 "b": 2} the token "b" starts a
    // value right after the 1, so a comma is reported as missing.
    const bool value_end = previous == '"' || previous == '}' || previous == ']' || (previous >= '0' && previous <= '9') ||
                           previous == 'e' || previous == 'l';
    if (value_start && value_end) return about("not valid JSON in line {1}: a comma is missing before this place");
    return CheckText("not valid JSON in line {1}: {2}", {where, CheckText::value(what)});
}

// The answers as compared for repeats: their comparison keys, sorted; "" for fewer than three.
std::string answers_key(const Json& q) {
    const auto it = q.find("answers");
    if (it == q.end() || !it->is_array() || it->size() < 3) return {};
    std::vector<std::string> keys;
    for (const Json& a : *it) keys.push_back(QuestionWording::comparison_key(answer_text(a)));
    // Sorting makes the key independent of the order in which the author wrote the answers.
    std::sort(keys.begin(), keys.end());
    std::string key;
    // The line break keeps neighbouring keys apart: without it "ab" and "c" would give the same as
    // "a" and "bc".
    for (const auto& k : keys) key += k + '\n';
    return key;
}

// A "[" that starts no language mark is most likely a mark written wrong ("[EN:dog]", "[en dog]").
void check_marks(const std::string& text, const std::string& at, const CheckText& what, Reporter& report) {
    // However many such brackets a text has, it gets one warning.
    if (stray_language_brackets(text).empty()) return;
    report.add(Severity::Warning, at,
               CheckText("{1} has a \"[\" that starts no language mark such as [en:apple]; it is shown as written",
                         {what}));
}

// Errors concern the question as a whole, warnings a single answer. A list that is too short does
// not end the check, so one question can collect several findings.
void check_answers(const Json& q, const std::string& at, const CheckText& label, Reporter& report) {
    const auto answers_it = q.find("answers");
    if (answers_it == q.end() || !answers_it->is_array()) {
        report.add(Severity::Error, at, CheckText("{1} has no \"answers\" list: it is never shown", {label}));
        return;
    }
    const Json& answers = *answers_it;
    if (answers.size() < 3) {
        report.add(Severity::Error, at + "/answers",
                   CheckText("{1} has {2} answers: at least three are needed to show it",
                             {label, CheckText::value(answers.size())}));
    }
    int correct = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const Json& a = answers[i];
        const std::string where = at + "/answers/" + std::to_string(i);
        if (a.is_object()) {
            if (platform::json_bool(a, "correct", false)) ++correct;
            const CheckText answer = answer_label(label, i + 1);
            if (platform::json_string(a, "text").empty()) {
                report.add(Severity::Warning, where, CheckText("{1} has no \"text\"", {answer}));
            }
            check_marks(platform::json_string(a, "text"), where + "/text", answer, report);
            // The contains test has to come first, because indexing a const Json with a missing
            // key is undefined.
            if (a.contains("correct") && !a["correct"].is_boolean()) {
                report.add(Severity::Warning, where, CheckText("{1} has a \"correct\" that is not true or false", {answer}));
            }
        } else if (a.is_string() || a.is_number()) {
            if (a.is_string()) check_marks(a.get<std::string>(), where, answer_label(label, i + 1), report);
            report.add(Severity::Warning, where,
                       CheckText("{1} is plain text and can never be the correct one", {answer_label(label, i + 1)}));
        } else {
            report.add(Severity::Warning, where,
                       CheckText("{1} is neither an object nor a text", {answer_label(label, i + 1)}));
        }
    }
    if (correct == 0) {
        report.add(Severity::Error, at + "/answers",
                   CheckText("{1} has no correct answer: every answer would count as wrong", {label}));
    } else if (correct > 1) {
        report.add(Severity::Error, at + "/answers",
                   CheckText("{1} has {2} correct answers: exactly one is counted",
                             {label, CheckText::value(static_cast<std::size_t>(correct))}));
    }
}

void check_difficulty(const Json& q, const std::string& at, const CheckText& label, Reporter& report) {
    const auto it = q.find("difficulty");
    if (it == q.end()) {
        report.add(Severity::Warning, at,
                   CheckText("{1} has no \"difficulty\": it plays as easy and lights no difficulty bar", {label}));
        return;
    }
    const double level = it->is_number() ? it->get<double>() : 0.0;
    // The comparison is made on doubles, so 2 and 2.0 both pass, while 0, 2.5 and the text "2" get
    // the warning.
    if (!it->is_number() || (level != 1.0 && level != 2.0 && level != 3.0)) {
        report.add(Severity::Warning, at + "/difficulty",
                   CheckText("{1} has \"difficulty\" {2}: only 1, 2 or 3 are levels",
                             {label, CheckText::value(platform::write_json(*it))}));
    }
}

}  // namespace

QuestionFileChecker::Result QuestionFileChecker::check(const std::string& file, std::string_view text) {
    Result result;
    // The parser skips a byte-order mark at the start; lines and columns count from after it,
    // as an editor shows them.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // A text that does not parse yields exactly this one finding, and `parsed` stays false. The
    // position comes from the parser's byte offset, as there is no document to point into.
    if (const auto fault = platform::json_fault(text)) {
        const auto at = platform::position_of(text, fault->offset);
        result.findings.push_back({Severity::Error, file, at.line, at.column, json_mistake(text, *fault, at.line)});
        return result;
    }
    // Means only that the text is valid JSON: a file with a wrong top level or without a list also
    // returns with this set, but with no questions.
    result.parsed = true;
    Reporter report(file, text, result.findings);
    // json_fault found nothing, so a null here is the document null itself and is reported as a
    // wrong top level.
    const Json document = platform::parse_json(text);
    if (!document.is_object()) {
        report.add(Severity::Error, "", CheckText("the top level must be an object with a \"questions\" list"));
        return result;
    }
    // question_list gives nullptr both for a missing list and for one of the wrong type, so the
    // wrong type is told apart beforehand.
    if (document.contains("questions") && !document["questions"].is_array()) {
        report.add(Severity::Error, "/questions", CheckText("\"questions\" must be a list"));
        return result;
    }
    const Json* questions = QuestionFile::question_list(document);
    if (!questions) {
        report.add(Severity::Error, "", CheckText("there is no \"questions\" list: the theme has no questions"));
        return result;
    }
    std::map<std::string, CheckText> first_of_id;
    LongestShare share;
    for (std::size_t i = 0; i < questions->size(); ++i) {
        const Json& q = (*questions)[i];
        const std::string at = "/questions/" + std::to_string(i);
        CheckText label("question {1}", {CheckText::value(i + 1)});
        if (!q.is_object()) {
            report.add(Severity::Error, at, CheckText("{1} is not an object: the game skips it", {label}));
            continue;
        }
        // Entries that are no objects are not counted, but `i` moves on, so labels and pointers
        // follow the position in the list.
        ++result.question_count;
        const auto id = q.find("id");
        if (id == q.end()) {
            report.add(Severity::Warning, at, CheckText("{1} has no \"id\"", {label}));
        } else {
            // Replaces the label before the remaining checks, so their findings name the id too.
            label = CheckText("question {1} (id {2})", {CheckText::value(i + 1), CheckText::value(id_text(*id))});
            // emplace keeps the existing entry, so a third question with the same id is again
            // compared to the first one.
            const auto [it, fresh] = first_of_id.emplace(id_text(*id), label);
            if (!fresh) report.add(Severity::Warning, at + "/id", CheckText("{1} repeats the id of {2}", {label, it->second}));
        }
        if (platform::json_string(q, "question").empty()) {
            report.add(Severity::Error, at, CheckText("{1} has no \"question\" text: it is never shown", {label}));
        }
        check_marks(platform::json_string(q, "question"), at + "/question", label, report);
        check_answers(q, at, label, report);
        check_difficulty(q, at, label, report);
        check_wording(q, at, label, report, share);
        // Questions with errors get a digest as well; where a key comes out empty, repeats skips
        // that comparison.
        Digest digest;
        digest.file = file;
        digest.label = label;
        std::tie(digest.line, digest.column) = report.place(at + "/question");
        std::tie(digest.answers_line, digest.answers_column) = report.place(at + "/answers");
        digest.text_key = QuestionWording::comparison_key(platform::json_string(q, "question"));
        digest.answers_key = answers_key(q);
        digest.shown_text = QuestionRecord::read(q).text;
        result.questions.push_back(std::move(digest));
        const double level = QuestionFile::difficulty(q);
        // Levels from 2 up to but not including 4 are cut to a whole number: 2.5 goes to index 1
        // and 3 to index 2. Anything else goes to index 0, which also keeps the index within the
        // three counters.
        const int bucket = level >= 2.0 && level < 4.0 ? static_cast<int>(level) - 1 : 0;
        ++result.per_level[static_cast<std::size_t>(bucket)];
    }
    if (share.questions > 0) {
        // An average over the judged questions: ten questions with three answers each, five of
        // them with the correct answer longest, give 0.5 and a warning showing "50.0". Exactly 0.4
        // gives none.
        const double longest = share.longest / static_cast<double>(share.questions);
        if (longest > LONGEST_ANSWER_SHARE) {
            report.add(Severity::Warning, "/questions",
                       CheckText("the correct answer is the longest button in {1} of the questions (more than {2} %): "
                                 "picking the longest answer wins more often than chance (a third)",
                                 {percent(longest),
                                  CheckText::value(std::to_string(static_cast<int>(LONGEST_ANSWER_SHARE * 100.0)))}));
        }
    }
    return result;
}

// The order of `files` decides which question counts as the earlier one. Text and answers are
// compared independently, so one question can get two warnings.
std::vector<CheckFinding> QuestionFileChecker::repeats(const std::vector<const Result*>& files) {
    std::vector<CheckFinding> findings;
    // The maps point into the results passed in, which therefore must stay unchanged while this
    // runs.
    std::unordered_map<std::string, const Digest*> by_text, by_answers;
    auto where = [](const Digest& d, std::size_t line) {
        if (line == 0) return CheckText("{1} in {2}", {d.label, CheckText::value(d.file)});
        return CheckText("{1} in {2}:{3}", {d.label, CheckText::value(d.file), CheckText::value(line)});
    };
    for (const Result* result : files) {
        for (const Digest& d : result->questions) {
            if (!d.text_key.empty()) {
                const auto [it, fresh] = by_text.emplace(d.text_key, &d);
                if (!fresh) {
                    findings.push_back({Severity::Warning, d.file, d.line, d.column,
                                        CheckText("{1} asks the same as {2}", {d.label, where(*it->second, it->second->line)})});
                }
            }
            if (!d.answers_key.empty()) {
                const auto [it, fresh] = by_answers.emplace(d.answers_key, &d);
                if (!fresh) {
                    findings.push_back({Severity::Warning, d.file, d.answers_line, d.answers_column,
                                        CheckText("{1} has the same answers as {2}",
                                                  {d.label, where(*it->second, it->second->answers_line)})});
                }
            }
        }
    }
    return findings;
}

}  // namespace game
