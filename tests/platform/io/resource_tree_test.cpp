#include <gtest/gtest.h>

#include <algorithm>

#include "platform/io/json.h"
#include "platform/io/resource_tree.h"
#include "support/temp_folder.h"

namespace {

TEST(ResourceTree, ListsEntriesWithTheirFolderFlag) {
    testing_support::TempFolder dir;
    dir.write("resources/themes/tiere/tiere.json", "{}");
    dir.write("resources/themes/readme.txt", "x");
    platform::ResourceTree tree(dir.path());
    const auto entries = tree.list("resources/themes/");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    auto find = [&](const std::string& name) {
        return std::find_if(entries->begin(), entries->end(), [&](const auto& e) { return e.name == name; });
    };
    ASSERT_NE(find("tiere"), entries->end());
    EXPECT_TRUE(find("tiere")->is_folder);
    EXPECT_FALSE(find("readme.txt")->is_folder);
    EXPECT_FALSE(tree.list("resources/missing/")) << "a folder that cannot be opened has no listing";
    EXPECT_FALSE(tree.list("resources/themes/readme.txt"));
}

TEST(ResourceTree, ExistsReadsAndStaysInsideItsRoot) {
    testing_support::TempFolder dir;
    dir.write("root/resources/sound/select.txt", "Grüße");
    dir.write("outside.txt", "secret");
    platform::ResourceTree tree(dir.path() / "root");
    EXPECT_TRUE(tree.exists("resources/sound"));
    EXPECT_FALSE(tree.file_exists("resources/sound"));
    EXPECT_TRUE(tree.file_exists("resources/sound/select.txt"));
    EXPECT_EQ(tree.read_text("resources/sound/select.txt"), "Grüße");
    EXPECT_FALSE(tree.read_text("resources/sound/none.txt"));
    EXPECT_FALSE(tree.read_text("../outside.txt"));
    EXPECT_FALSE(tree.exists("resources/../../outside.txt"));
    EXPECT_FALSE(tree.read_text((dir.path() / "outside.txt").string()));
}

TEST(Json, ParseErrorsGiveNullAndWritingIsCompact) {
    EXPECT_TRUE(platform::parse_json("{\"questions\": [").is_null());
    EXPECT_TRUE(platform::parse_json("").is_null());
    EXPECT_TRUE(platform::parse_json("[1] trailing").is_null());
    const auto v = platform::parse_json("{ \"b\": 1, \"a\": [true, 2.5, \"ä\"] }");
    EXPECT_EQ(platform::write_json(v), "{\"b\":1,\"a\":[true,2.5,\"ä\"]}") << "keys keep their order";
    EXPECT_EQ(platform::write_json(platform::Json("\xff")), "\"\xef\xbf\xbd\"") << "bad UTF-8 is replaced, not thrown";
}

TEST(Json, ReadersNameTheirDefault) {
    const auto q = platform::parse_json(R"({"question":"Wie viele Beine?","difficulty":2.0,"correct":"yes"})");
    EXPECT_EQ(platform::json_string(q, "question"), "Wie viele Beine?");
    EXPECT_DOUBLE_EQ(platform::json_number(q, "difficulty", 1), 2.0);
    EXPECT_DOUBLE_EQ(platform::json_number(q, "missing", 1), 1.0);
    EXPECT_FALSE(platform::json_bool(q, "correct", false)) << "a text is not a boolean";
    EXPECT_EQ(platform::json_string(platform::Json::array(), "question", "d"), "d");
}

}  // namespace
