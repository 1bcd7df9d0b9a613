/*
 * Runs QuestionFileChecker::check over small question files held in strings and compares its
 * findings by line, severity and words. Text that is no valid JSON, or has the wrong shape at the
 * top, gives a single error; otherwise each question is checked in turn and several findings may
 * come from one line. Besides the findings, the result carries the question count, the count per
 * level and a label for each question. The texts are laid out so that line numbers identify
 * questions, so adding or joining lines in them changes the expected values.
 */
#include <gtest/gtest.h>

#include <string>

#include "quiz/question_file_checker.h"

using game::CheckFinding;
using game::QuestionFileChecker;

namespace {

// One line per question, so each finding's line names its question.
constexpr const char* kFaultyFile = R"({"questions": [
{"id": 1, "question": "Gut", "difficulty": 1, "answers": [{"text": "a", "correct": true}, {"text": "b"}, {"text": "c"}]},
{"id": 2, "question": "", "difficulty": 2, "answers": [{"text": "a", "correct": true}, {"text": "b"}, {"text": "c"}]},
{"id": 3, "question": "Zwei", "difficulty": 3, "answers": [{"text": "a", "correct": true}, {"text": "b"}]},
{"id": 4, "question": "Keine", "difficulty": 1, "answers": [{"text": "a"}, {"text": "b"}, {"text": "c"}]},
{"id": 5, "question": "Viele", "difficulty": 1, "answers": [{"text": "a", "correct": true}, {"text": "b", "correct": true}, {"text": "c"}]},
{"id": 6, "question": "Ohne Stufe", "answers": [{"text": "a", "correct": true}, {"text": "b"}, {"text": "c"}]},
{"id": 7, "question": "Stufe 4", "difficulty": 4, "answers": [{"text": "a", "correct": true}, {"text": "b"}, {"text": "c"}]},
{"id": 1, "question": "Doppelt", "difficulty": 2, "answers": [{"text": "a", "correct": true}, {"text": "b"}, {"text": "c"}]},
{"question": "Ohne id", "difficulty": 2, "answers": [{"text": "a", "correct": true}, "Nur Text", {"text": "c"}]},
"kein Objekt"
]})";

TEST(QuestionFileChecker, NamesEveryProblemWithItsLine) {
    const auto result = QuestionFileChecker::check("q.json", kFaultyFile);
    ASSERT_TRUE(result.parsed);
    EXPECT_EQ(result.question_count, 9u) << "the entry that is no record is skipped by the game and not counted";

    struct Expected {
        std::size_t line;
        CheckFinding::Severity severity;
        const char* words;
    };
    using S = CheckFinding::Severity;
    const Expected expected[] = {
        {3, S::Error, "no \"question\" text"},       {4, S::Error, "2 answers"},
        {5, S::Error, "no correct answer"},         {6, S::Error, "2 correct answers"},
        {7, S::Warning, "no \"difficulty\""},      {8, S::Warning, "\"difficulty\" 4"},
        {9, S::Warning, "repeats the id"},          {10, S::Warning, "no \"id\""},
        {10, S::Warning, "plain text"},              {11, S::Error, "not an object"},
    };
    // Stops the test on a different number, because the loop below indexes findings by the
    // expected entries.
    ASSERT_EQ(result.findings.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const CheckFinding& f = result.findings[i];
        EXPECT_EQ(f.line, expected[i].line) << f.to_text();
        EXPECT_EQ(f.severity, expected[i].severity) << f.to_text();
        EXPECT_NE(f.message.find(expected[i].words), std::string::npos) << f.to_text();
    }
    // A sum of 9 means the questions with a missing or unknown difficulty are put into a level
    // too. Since the middle level has exactly the three questions that say 2, those two are
    // counted in another one.
    EXPECT_EQ(result.per_level[0] + result.per_level[1] + result.per_level[2], 9u) << "the non-object is not counted";
    EXPECT_EQ(result.per_level[1], 3u) << "ids 2, 1 (again) and the one without id are medium";
}

TEST(QuestionFileChecker, WarnsOfLanguageMarksWrittenWrong) {
    // The marks in the first question are well formed, in its text and in an answer, and must give
    // no warning. The second has its faulty mark in the question, the third in an answer.
    constexpr const char* kFile = R"({"questions": [
{"id": 1, "question": "Was heißt „[en:Happy birthday!]“?", "difficulty": 1, "answers": [{"text": "[en:dog]", "correct": true}, {"text": "cat"}, {"text": "cow"}]},
{"id": 2, "question": "Was heißt [EN:dog]?", "difficulty": 1, "answers": [{"text": "a", "correct": true}, {"text": "b"}, {"text": "c"}]},
{"id": 3, "question": "Gut", "difficulty": 1, "answers": [{"text": "a", "correct": true}, {"text": "[en dog]"}, {"text": "c"}]}
]})";
    const auto result = QuestionFileChecker::check("q.json", kFile);
    ASSERT_EQ(result.findings.size(), 2u);
    EXPECT_EQ(result.findings[0].line, 3u);
    EXPECT_EQ(result.findings[1].line, 4u);
    for (const CheckFinding& f : result.findings) {
        EXPECT_EQ(f.severity, CheckFinding::Severity::Warning);
        EXPECT_NE(f.message.find("language mark"), std::string::npos) << f.to_text();
    }
    // Answers are numbered from 1 in messages: "[en dog]" is the second in its list.
    EXPECT_NE(result.findings[1].message.find("answer 2"), std::string::npos) << result.findings[1].to_text();
}

TEST(QuestionFileChecker, SyntaxErrorsAndWrongShapesAreErrors) {
    struct Case {
        const char* text;
        std::size_t line;
        const char* words;
    };
    const Case cases[] = {
        {"{\"questions\": [\n  {\"id\": 1,\n}", 3, "not valid JSON"},
        {"[1, 2]", 1, "top level must be an object"},
        {"{\"fragen\": []}", 1, "no \"questions\" list"},
        {"{\"questions\": {\"id\": 1}}", 1, "must be a list"},
    };
    for (const Case& c : cases) {
        const auto result = QuestionFileChecker::check("q.json", c.text);
        ASSERT_EQ(result.findings.size(), 1u) << c.text;
        EXPECT_EQ(result.findings[0].severity, CheckFinding::Severity::Error);
        EXPECT_EQ(result.findings[0].line, c.line) << c.text;
        EXPECT_NE(result.findings[0].message.find(c.words), std::string::npos) << result.findings[0].to_text();
    }
}

TEST(QuestionFileChecker, IdsOfAnySizeAreNamedAsTheDebugLineShowsThem) {
    // One line per question; the answers are the same everywhere, so only the ids differ.
    const std::string answers = R"("answers": [{"text": "a", "correct": true}, {"text": "b"}, {"text": "c"}])";
    std::string text = "{\"questions\": [\n";
    // Kept as strings so that the JSON parser, not the C++ compiler, reads the numbers. They
    // include the largest unsigned and the smallest signed 64-bit value, and some beyond both.
    const char* ids[] = {"1e30", "99999999999999999999", "-1e19", "18446744073709551615", "-9223372036854775808",
                         "2.7", "2", "1e30"};
    for (const char* id : ids) {
        text += std::string("{\"id\": ") + id + R"(, "difficulty": 1, "question": "Frage )" + id + "\", " + answers + "},\n";
    }
    // Cuts the last ",\n", since a comma before the closing bracket would make the whole file
    // invalid.
    text.resize(text.size() - 2);
    text += "\n]}";
    const auto result = QuestionFileChecker::check("q.json", text);
    ASSERT_EQ(result.questions.size(), std::size(ids));
    // Whole numbers that fit 64 bits keep all their digits; larger ones are shown as
    // floating-point numbers, so 99999999999999999999 reads 1e+20. A fraction is cut off: 2.7 is
    // shown as 2.
    const char* labels[] = {"question 1 (id 1e+30)",
                            "question 2 (id 1e+20)",
                            "question 3 (id -1e+19)",
                            "question 4 (id 18446744073709551615)",
                            "question 5 (id -9223372036854775808)",
                            "question 6 (id 2)",
                            "question 7 (id 2)",
                            "question 8 (id 1e+30)"};
    for (std::size_t i = 0; i < std::size(labels); ++i) EXPECT_EQ(result.questions[i].label.in(game::Language::English), labels[i]);
    std::vector<std::string> repeats;
    for (const auto& f : result.findings) {
        if (f.message.find("repeats the id") != std::string::npos) repeats.push_back(f.to_text());
    }
    EXPECT_EQ(repeats, (std::vector<std::string>{
                           "q.json:8:8: warning: question 7 (id 2) repeats the id of question 6 (id 2)",
                           "q.json:9:8: warning: question 8 (id 1e+30) repeats the id of question 1 (id 1e+30)"}));
}

TEST(QuestionFileChecker, AByteOrderMarkKeepsLinesAndColumns) {
    // This text parses and gets its findings from the question's content, while the faulty one
    // below fails in the parser. Both ways of finding a position must allow for the three bytes of
    // the mark.
    const std::string plain = "{\"questions\": [\n  {\"id\": 1, \"difficulty\": 1, \"answers\": []}\n]}";
    const std::string faulty = "{\"questions\": [\n  {\"id\": 1,,}\n]}";
    for (const std::string& text : {plain, faulty}) {
        const auto without = QuestionFileChecker::check("q.json", text);
        const auto with = QuestionFileChecker::check("q.json", "\xEF\xBB\xBF" + text);
        // Without at least one finding the comparison below would check nothing.
        ASSERT_FALSE(without.findings.empty());
        ASSERT_EQ(with.findings.size(), without.findings.size()) << text;
        for (std::size_t i = 0; i < with.findings.size(); ++i) {
            EXPECT_EQ(with.findings[i].to_text(), without.findings[i].to_text());
            EXPECT_EQ(with.findings[i].line, 2u) << with.findings[i].to_text();
        }
    }
}

TEST(QuestionFileChecker, FindingsReadAsCompilerStyleLines) {
    const CheckFinding f{CheckFinding::Severity::Warning, "resources/themes/tiere/tiere.json", 12, 5, "x"};
    EXPECT_EQ(f.to_text(), "resources/themes/tiere/tiere.json:12:5: warning: x");
    const CheckFinding whole{CheckFinding::Severity::Error, "bg.png", 0, 0, "does not load"};
    EXPECT_EQ(whole.to_text(), "bg.png: error: does not load");
}

}  // namespace
