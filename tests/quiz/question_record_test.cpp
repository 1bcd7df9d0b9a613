// A question of a question file read for the screen and the voice, whatever the file holds.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quiz/question_record.h"

namespace {

using game::QuestionRecord;
using platform::Json;

// The qualified name calls the class's own read; this helper adds the parsing, so a JSON literal
// can stand directly in a test.
QuestionRecord read(const char* json) { return QuestionRecord::read(Json::parse(json)); }

TEST(QuestionRecord, TextsAreShownWithoutAndSpokenWithTheirLanguageMarks) {
    // The same text yields two forms: [en:dog] becomes dog in text and stays whole in spoken_text.
    const QuestionRecord record =
        read(R"({"question": "Was heißt „[en:dog]“?", "answers": [{"text": "[en:the dog]", "correct": true}, "Katze", 7]})");
    EXPECT_EQ(record.text, "Was heißt „dog“?");
    EXPECT_EQ(record.spoken_text, "Was heißt „[en:dog]“?");
    ASSERT_EQ(record.answers.size(), 3u);
    EXPECT_EQ(record.answers[0], (QuestionRecord::Answer{"the dog", "[en:the dog]", true}));
    EXPECT_EQ(record.answers[1], (QuestionRecord::Answer{"Katze", "Katze", false}));
    // The list may mix records and bare values. A bare 7 becomes the text "7", and a bare value
    // does not count as correct.
    EXPECT_EQ(record.answers[2], (QuestionRecord::Answer{"7", "7", false}));
    EXPECT_TRUE(record.showable());
}

TEST(QuestionRecord, OnlyARecordWithCorrectTrueIsCorrect) {
    const QuestionRecord record = read(
        R"({"question": "Q", "answers": [{"text": "a", "correct": "true"}, {"text": "b", "correct": 1},
            {"text": "c"}, {"correct": true}, {"text": null, "correct": false}, "true"]})");
    ASSERT_EQ(record.answers.size(), 6u);
    // Just index 3 holds the JSON value true. The string "true", the number 1, a missing field,
    // false and a bare "true" give false; an answer without a text keeps its place with an empty
    // one.
    const bool expected[] = {false, false, false, true, false, false};
    for (std::size_t i = 0; i < record.answers.size(); ++i) EXPECT_EQ(record.answers[i].correct, expected[i]) << i;
    EXPECT_EQ(record.answers[3].text, "");
    EXPECT_EQ(record.answers[4].text, "");
}

TEST(QuestionRecord, ShownOnlyWithATextAndThreeAnswers) {
    struct Case {
        const char* json;
        bool showable;
    } cases[] = {
        {R"({"question": "Q", "answers": ["a", "b", "c"]})", true},
        {R"({"question": "Q", "answers": ["a", "b"]})", false},
        {R"({"question": "", "answers": ["a", "b", "c"]})", false},
        {R"({"question": null, "answers": ["a", "b", "c"]})", false},
        {R"({"answers": ["a", "b", "c"]})", false},
        {R"({"question": "Q", "answers": {"a": 1, "b": 2, "c": 3}})", false},
        {R"({"question": "Q"})", false},
        {R"({"question": 42, "answers": ["a", "b", "c"]})", true},
        {R"(["Q", ["a", "b", "c"]])", false},
        {R"("Q")", false},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.json).showable(), c.showable) << c.json;
    // A number as question is read as its digits, and an empty list of answers does not keep the
    // text from being read.
    EXPECT_EQ(read(R"({"question": 42, "answers": []})").text, "42");
}

TEST(QuestionRecord, TheLevelIsAWholeNumberOrTheCallersFallback) {
    struct Case {
        const char* difficulty;  // as written in the file; "" for none
        // Two fallbacks tell a level that was read from one that was not: 0 in the file gives 0
        // for both calls, while the string "3" gives back 1 and then 0. Fractions are cut towards
        // zero, 2.9 to 2 and -1.5 to -1, and huge values end at 1000 or -1000 instead of
        // overflowing an int.
        int or_1;                // level_or(1)
        int or_0;                // level_or(0)
    } cases[] = {{"", 1, 0},
                 {"\"difficulty\": 2,", 2, 2},
                 {"\"difficulty\": 2.9,", 2, 2},
                 {"\"difficulty\": -1.5,", -1, -1},
                 {"\"difficulty\": 0,", 0, 0},
                 {"\"difficulty\": \"3\",", 1, 0},
                 {"\"difficulty\": null,", 1, 0},
                 {"\"difficulty\": 1e300,", 1000, 1000},
                 {"\"difficulty\": -1e300,", -1000, -1000}};
    for (const Case& c : cases) {
        // The snippet brings its own comma, so an empty one still leaves valid JSON.
        const std::string json = std::string("{") + c.difficulty + R"("question": "Q", "answers": []})";
        const QuestionRecord record = QuestionRecord::read(Json::parse(json));
        EXPECT_EQ(record.level_or(1), c.or_1) << json;
        EXPECT_EQ(record.level_or(0), c.or_0) << json;
    }
}

TEST(QuestionRecord, TheDebugLineNamesThemeAndWholeNumberId) {
    struct Case {
        const char* fields;
        const char* theme;
        // 7.0 loses its fraction and -3.9 is cut to -3, but 1e19 is beyond a signed 64-bit integer
        // and keeps its floating-point form. An id of true becomes its JSON word, and a missing
        // one N/A.
        const char* id;
    } cases[] = {
        {R"("_theme": "tiere", "id": 7.0)", "tiere", "7"},
        {R"("_theme": "tiere", "id": 12)", "tiere", "12"},
        {R"("_theme": "tiere", "id": -3.9)", "tiere", "-3"},
        {R"("_theme": "tiere", "id": "x7")", "tiere", "x7"},
        {R"("_theme": "tiere", "id": 1e19)", "tiere", "1e+19"},
        {R"("_theme": 5)", "Unknown", "N/A"},
        {R"("id": true)", "Unknown", "true"},
    };
    for (const Case& c : cases) {
        const std::string json = std::string("{") + c.fields + R"(, "question": "Q", "answers": []})";
        const QuestionRecord record = QuestionRecord::read(Json::parse(json));
        EXPECT_EQ(record.theme, c.theme) << json;
        EXPECT_EQ(record.id, c.id) << json;
    }
}

}  // namespace
