/*
 * Checks that JSON pointers lead back to the place where their value starts, and that syntax
 * errors carry a position too. Both tests read one literal whose layout is part of the
 * expectations. Moving a space or a line in it changes the numbers below.
 */
#include <gtest/gtest.h>

#include "platform/io/json_source_map.h"

namespace {

constexpr const char* kQuestions = R"({
  "questions": [
    {"id": 1, "question": "Welche Farbe hat der Himmel?",
     "answers": [{"text": "Blau", "correct": true}, "Grün"]},
    {"id": 2, "question": "a/b ~ \"c\"",
     "answers": []}
  ],
  "we/ird~key": 3
})";

TEST(JsonSourceMap, FindsTheLineOfEveryValueByPointer) {
    platform::JsonSourceMap map(kQuestions);
    struct Case {
        const char* pointer;
        std::size_t line;
        std::size_t column;
    };
    for (const Case& c : {Case{"", 1, 1}, Case{"/questions", 2, 16}, Case{"/questions/0", 3, 5},
                          Case{"/questions/0/answers/1", 4, 53}, Case{"/questions/1", 5, 5},
                          Case{"/questions/1/answers", 6, 17}, Case{"/we~1ird~0key", 8, 17}}) {
        const auto p = map.find(c.pointer);
        ASSERT_TRUE(p) << c.pointer;
        EXPECT_EQ(p->line, c.line) << c.pointer;
        EXPECT_EQ(p->column, c.column) << c.pointer;
    }
    EXPECT_FALSE(map.find("/questions/2"));
}

TEST(JsonSourceMap, SyntaxErrorsNameTheirLineAndColumn) {
    EXPECT_FALSE(platform::JsonSourceMap::syntax_error(kQuestions));
    const auto error = platform::JsonSourceMap::syntax_error("{\n  \"questions\": [\n    {\"id\": 1,}\n  ]\n}");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->first.line, 3u);
    EXPECT_EQ(error->first.column, 14u);
    EXPECT_FALSE(error->second.empty());
    const auto truncated = platform::JsonSourceMap::syntax_error("{\"questions\": [");
    ASSERT_TRUE(truncated);
    EXPECT_EQ(truncated->first.line, 1u);
}

}  // namespace
