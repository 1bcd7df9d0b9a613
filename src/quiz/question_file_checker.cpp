#include "quiz/question_file_checker.h"

#include <cmath>
#include <map>

#include "platform/io/json.h"
#include "platform/io/json_source_map.h"
#include "quiz/language_marks.h"
#include "quiz/question_file.h"

namespace game {

namespace {

using platform::Json;
using Severity = CheckFinding::Severity;

// Collects findings with the line of the value they concern.
class Reporter {
public:
    Reporter(const std::string& file, std::string_view text, std::vector<CheckFinding>& out)
        : file_(file), map_(text), out_(out) {}

    void add(Severity severity, const std::string& pointer, std::string message) {
        CheckFinding f{severity, file_, 0, 0, std::move(message)};
        if (const auto at = map_.find(pointer)) {
            f.line = at->line;
            f.column = at->column;
        }
        out_.push_back(std::move(f));
    }

private:
    const std::string& file_;
    platform::JsonSourceMap map_;
    std::vector<CheckFinding>& out_;
};

std::string id_text(const Json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number()) return std::to_string(static_cast<long long>(std::trunc(id.get<double>())));
    return platform::write_json(id);
}

// A "[" that starts no language mark is most likely a mark written wrong ("[EN:dog]", "[en dog]").
void check_marks(const std::string& text, const std::string& at, const std::string& what, Reporter& report) {
    if (stray_language_brackets(text).empty()) return;
    report.add(Severity::Warning, at,
               what + " has a \"[\" that starts no language mark such as [en:apple]; it is shown as written");
}

void check_answers(const Json& q, const std::string& at, const std::string& label, Reporter& report) {
    const auto answers_it = q.find("answers");
    if (answers_it == q.end() || !answers_it->is_array()) {
        report.add(Severity::Error, at, label + " has no \"answers\" list: it is never shown");
        return;
    }
    const Json& answers = *answers_it;
    if (answers.size() < 3) {
        report.add(Severity::Error, at + "/answers",
                   label + " has " + std::to_string(answers.size()) + " answers: at least three are needed to show it");
    }
    int correct = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const Json& a = answers[i];
        const std::string where = at + "/answers/" + std::to_string(i);
        if (a.is_object()) {
            if (platform::json_bool(a, "correct", false)) ++correct;
            if (platform::json_string(a, "text").empty()) {
                report.add(Severity::Warning, where, label + ": answer " + std::to_string(i + 1) + " has no \"text\"");
            }
            check_marks(platform::json_string(a, "text"), where + "/text", label + ": answer " + std::to_string(i + 1),
                        report);
            if (a.contains("correct") && !a["correct"].is_boolean()) {
                report.add(Severity::Warning, where,
                           label + ": answer " + std::to_string(i + 1) + " has a \"correct\" that is not true or false");
            }
        } else if (a.is_string() || a.is_number()) {
            if (a.is_string()) check_marks(a.get<std::string>(), where, label + ": answer " + std::to_string(i + 1), report);
            report.add(Severity::Warning, where,
                       label + ": answer " + std::to_string(i + 1) + " is plain text and can never be the correct one");
        } else {
            report.add(Severity::Warning, where,
                       label + ": answer " + std::to_string(i + 1) + " is neither an object nor a text");
        }
    }
    if (correct == 0) {
        report.add(Severity::Error, at + "/answers", label + " has no correct answer: every answer would count as wrong");
    } else if (correct > 1) {
        report.add(Severity::Error, at + "/answers",
                   label + " has " + std::to_string(correct) + " correct answers: exactly one is counted");
    }
}

void check_difficulty(const Json& q, const std::string& at, const std::string& label, Reporter& report) {
    const auto it = q.find("difficulty");
    if (it == q.end()) {
        report.add(Severity::Warning, at, label + " has no \"difficulty\": it plays as easy and lights no difficulty bar");
        return;
    }
    const double level = it->is_number() ? it->get<double>() : 0.0;
    if (!it->is_number() || (level != 1.0 && level != 2.0 && level != 3.0)) {
        report.add(Severity::Warning, at + "/difficulty",
                   label + " has \"difficulty\" " + platform::write_json(*it) + ": only 1, 2 or 3 are levels");
    }
}

}  // namespace

QuestionFileChecker::Result QuestionFileChecker::check(const std::string& file, std::string_view text) {
    Result result;
    if (const auto error = platform::JsonSourceMap::syntax_error(text)) {
        result.findings.push_back({Severity::Error, file, error->first.line, error->first.column,
                                   "not valid JSON: " + error->second});
        return result;
    }
    result.parsed = true;
    Reporter report(file, text, result.findings);
    const Json document = platform::parse_json(text);
    if (!document.is_object()) {
        report.add(Severity::Error, "", "the top level must be an object with a \"questions\" list");
        return result;
    }
    if (document.contains("questions") && !document["questions"].is_array()) {
        report.add(Severity::Error, "/questions", "\"questions\" must be a list");
        return result;
    }
    const Json* questions = QuestionFile::question_list(document);
    if (!questions) {
        report.add(Severity::Error, "", "there is no \"questions\" list: the theme has no questions");
        return result;
    }
    result.question_count = questions->size();
    std::map<std::string, std::string> first_of_id;
    for (std::size_t i = 0; i < questions->size(); ++i) {
        const Json& q = (*questions)[i];
        const std::string at = "/questions/" + std::to_string(i);
        std::string label = "question " + std::to_string(i + 1);
        if (!q.is_object()) {
            report.add(Severity::Error, at, label + " is not an object");
            continue;
        }
        const auto id = q.find("id");
        if (id == q.end()) {
            report.add(Severity::Warning, at, label + " has no \"id\"");
        } else {
            label += " (id " + id_text(*id) + ")";
            const auto [it, fresh] = first_of_id.emplace(id_text(*id), label);
            if (!fresh) report.add(Severity::Warning, at + "/id", label + " repeats the id of " + it->second);
        }
        if (platform::json_string(q, "question").empty()) {
            report.add(Severity::Error, at, label + " has no \"question\" text: it is never shown");
        }
        check_marks(platform::json_string(q, "question"), at + "/question", label, report);
        check_answers(q, at, label, report);
        check_difficulty(q, at, label, report);
        const double level = QuestionFile::difficulty(q);
        const int bucket = level >= 2.0 && level < 4.0 ? static_cast<int>(level) - 1 : 0;
        ++result.per_level[static_cast<std::size_t>(bucket)];
    }
    return result;
}

}  // namespace game
