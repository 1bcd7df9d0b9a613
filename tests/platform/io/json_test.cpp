#include <gtest/gtest.h>

#include <string>

#include "platform/io/json.h"
#include "platform/io/json_source_map.h"

namespace {

std::string nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Json, NumbersBeyondADoubleAreAParseFaultNotAnAbort) {
    for (const char* text : {"1e400", "{\"difficulty\": 1e400}", "[-1e400]"}) {
        EXPECT_TRUE(platform::parse_json(text).is_null()) << text;
        const auto fault = platform::JsonSourceMap::syntax_error(text);
        ASSERT_TRUE(fault) << text;
        EXPECT_NE(fault->second.find("number overflow"), std::string::npos) << fault->second;
    }
    // Large but representable numbers still read.
    EXPECT_DOUBLE_EQ(platform::parse_json("1e300").get<double>(), 1e300);
    EXPECT_TRUE(platform::parse_json("123456789012345678901234567890").is_number_float());
}

TEST(Json, NestingIsBoundedAndTheFaultNamesItsLineAndColumn) {
    EXPECT_TRUE(platform::parse_json(nested_arrays(platform::MAX_JSON_DEPTH)).is_array());
    EXPECT_FALSE(platform::JsonSourceMap::syntax_error(nested_arrays(platform::MAX_JSON_DEPTH)));

    EXPECT_TRUE(platform::parse_json(nested_arrays(platform::MAX_JSON_DEPTH + 1)).is_null());
    // Deep enough to overflow the stack of any recursive copy or walk, were it let through.
    const std::string deep = "{\"questions\":\n  " + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_TRUE(platform::parse_json(deep).is_null());
    const auto fault = platform::JsonSourceMap::syntax_error(deep);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->first.line, 2u);
    EXPECT_EQ(fault->first.column, 3u + platform::MAX_JSON_DEPTH - 1) << "the bracket that opens level 257";
    EXPECT_NE(fault->second.find("nesting"), std::string::npos);
    const platform::JsonSourceMap map(deep);
    EXPECT_TRUE(map.find(""));

    // Brackets inside strings are text, not nesting.
    const std::string in_string = "[\"" + std::string(1000, '[') + "\\\"{\"]";
    EXPECT_TRUE(platform::parse_json(in_string).is_array());
}

TEST(JsonSourceMap, MemoryFollowsTheValuesNotThePointerLengths) {
    // A long key above many values: a map keyed by whole pointers would hold the key once per
    // value (here 20 GB); this one holds it once.
    const std::string key(1'000'000, 'k');
    std::string text = "{\"" + key + "\": [";
    for (int i = 0; i < 20000; ++i) text += i ? ",0" : "0";
    text += "]}";
    const platform::JsonSourceMap map(text);
    const auto last = map.find("/" + key + "/19999");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->line, 1u);
    EXPECT_EQ(last->column, key.size() + 6 + 2 * 19999 + 1);
    EXPECT_FALSE(map.find("/" + key + "/20000"));
}

TEST(JsonSourceMap, KeysAreComparedDecoded) {
    const platform::JsonSourceMap map("{\"M\\u00e4rchen\": 1,\n \"tab\\tkey\": [true, {\"\\ud83d\\ude00\": 2}]}");
    EXPECT_TRUE(map.find("/Märchen"));
    const auto smile = map.find("/tab\tkey/1/\xF0\x9F\x98\x80");
    ASSERT_TRUE(smile);
    EXPECT_EQ(smile->line, 2u);
    EXPECT_FALSE(map.find("/tab\tkey/01"));
    EXPECT_FALSE(map.find("tab"));

    // The parser keeps the last of repeated keys; so does the map.
    const platform::JsonSourceMap repeated("{\"a\": 1,\n\"a\": {\"b\": 2}}");
    ASSERT_TRUE(repeated.find("/a/b"));
    EXPECT_EQ(repeated.find("/a")->line, 2u);
}

}  // namespace

namespace {

TEST(JsonSourceMap, AByteOrderMarkIsSkippedAsTheParserSkipsIt) {
    const std::string text = "\xEF\xBB\xBF{\n\"questions\": [1]}";
    ASSERT_TRUE(platform::parse_json(text).is_object());
    const platform::JsonSourceMap map(text);
    const auto one = map.find("/questions/0");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->line, 2u);
    EXPECT_EQ(one->column, 15u);
}

}  // namespace
