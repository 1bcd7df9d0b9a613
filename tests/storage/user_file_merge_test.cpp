#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/io/json.h"
#include "platform/io/settings_file.h"
#include "storage/highscore_store.h"
#include "storage/user_file_merge.h"

namespace {

using game::HighscoreStore;
using game::UserFileMerge;
using platform::Json;

Json entry(const std::string& name, long long score) { return Json{{"name", name}, {"score", score}}; }

std::string list(std::initializer_list<Json> entries) { return platform::write_json(Json(entries)); }

std::string merge(const char* name, std::optional<std::string> base, const std::string& mine, const std::string& theirs) {
    return UserFileMerge::merge(name, base, mine, theirs);
}

// Two tabs that each added a score to the same list: both scores stay, and the one list they
// shared stays once.
TEST(UserFileMerge, HighScoresOfTwoTabsAreAllKept) {
    const std::string base = list({entry("Ada", 300)});
    const std::string mine = list({entry("Ada", 300), entry("Ben", 120)});
    const std::string theirs = list({entry("Cem", 500), entry("Ada", 300)});
    EXPECT_EQ(platform::parse_json(merge("highscores.json", base, mine, theirs)),
              Json({entry("Cem", 500), entry("Ada", 300), entry("Ben", 120)}));
}

TEST(UserFileMerge, HighScoresKeepTheBestTwentyOfBothLists) {
    Json mine = Json::array(), theirs = Json::array();
    for (int i = 0; i < 20; ++i) {
        mine.push_back(entry("mine", 100 + 2 * i));
        theirs.push_back(entry("theirs", 101 + 2 * i));
    }
    const Json merged = platform::parse_json(merge("highscores.json", std::nullopt, platform::write_json(mine),
                                                   platform::write_json(theirs)));
    ASSERT_EQ(merged.size(), 20u);
    // The best twenty of the forty scores 100 … 139: 139 down to 120.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(HighscoreStore::_rank_of(merged[i]), 139 - i) << i;
}

// The same score reached twice in one tab is two entries, not one.
TEST(UserFileMerge, HighScoresKeepAnEntryAsOftenAsOneListHoldsIt) {
    const std::string mine = list({entry("Ada", 300), entry("Ada", 300)});
    const std::string theirs = list({entry("Ada", 300), entry("Ben", 10)});
    EXPECT_EQ(platform::parse_json(merge("highscores.json", std::nullopt, mine, theirs)),
              Json({entry("Ada", 300), entry("Ada", 300), entry("Ben", 10)}));
}

TEST(UserFileMerge, HighScoresOfAHugeDamagedListStillMergeToTwenty) {
    Json huge = Json::array();
    for (int i = 0; i < 30000; ++i) huge.push_back(entry("x", i % 1000));
    const Json merged = platform::parse_json(
        merge("highscores.json", std::nullopt, platform::write_json(huge), list({entry("Ada", 5000)})));
    ASSERT_EQ(merged.size(), 20u);
    EXPECT_EQ(merged[0], entry("Ada", 5000));
    EXPECT_EQ(HighscoreStore::_rank_of(merged[19]), 999);
}

// Mia plays in one tab and Tom in another: each save keeps the other child's part as the other
// tab last stored it. A player removed in one tab stays removed, unless the other tab played
// on with them meanwhile.
TEST(UserFileMerge, LearningMemoryKeepsEachPlayersLastPart) {
    const std::string base = R"({"players":{"Mia":{"turn":1},"Tom":{"turn":1},"Lena":{"turn":5},"Ben":{"turn":2}}})";
    const std::string mine = R"({"players":{"Mia":{"turn":2},"Tom":{"turn":1},"Ben":{"turn":2}}})";
    const std::string theirs = R"({"players":{"Tom":{"turn":3},"Mia":{"turn":1},"Lena":{"turn":5},"Ben":{"turn":4},"Ida":{"turn":1}}})";
    const Json merged = platform::parse_json(merge("learning_memory.json", base, mine, theirs));
    EXPECT_EQ(merged, platform::parse_json(R"({"players":{"Mia":{"turn":2},"Tom":{"turn":3},"Ben":{"turn":4},"Ida":{"turn":1}}})"));
    // Lena was removed here and left alone there; Ida was added there.
    EXPECT_FALSE(merged["players"].contains("Lena"));

    // Removed here while the other tab played on: what was learnt there is kept.
    const std::string played_on = R"({"players":{"Mia":{"turn":1},"Tom":{"turn":1},"Lena":{"turn":6},"Ben":{"turn":2}}})";
    EXPECT_TRUE(platform::parse_json(merge("learning_memory.json", base, mine, played_on))["players"].contains("Lena"));
}

// A tab changed the music volume while the other one changed the effects volume.
TEST(UserFileMerge, JsonSettingsKeepTheLastChangeOfEachValue) {
    const std::string base = R"({"music_volume":1.0,"sfx_volume":1.0})";
    const std::string mine = R"({"music_volume":0.5,"sfx_volume":1.0})";
    const std::string theirs = R"({"music_volume":1.0,"sfx_volume":0.2})";
    EXPECT_EQ(platform::parse_json(merge("settings.json", base, mine, theirs)),
              platform::parse_json(R"({"music_volume":0.5,"sfx_volume":0.2})"));
    // Without a common version every value of the last write wins.
    EXPECT_EQ(platform::parse_json(merge("settings.json", std::nullopt, mine, theirs)), platform::parse_json(mine));
}

TEST(UserFileMerge, CfgSettingsKeepTheLastChangeOfEachValue) {
    const std::string base = "[quiz]\nshow_correct_answer=false\nactive_themes=[\"tiere\"]\n";
    const std::string mine = "[quiz]\nshow_correct_answer=true\nactive_themes=[\"tiere\"]\n";
    const std::string theirs = "[quiz]\nshow_correct_answer=false\nactive_themes=[\"tiere\",\"gaming\"]\n[theme]\nname=\"gaming\"\n";
    platform::SettingsFile merged;
    ASSERT_TRUE(merged.parse(merge("quiz_settings.cfg", base, mine, theirs)));
    EXPECT_TRUE(merged.get_bool("quiz", "show_correct_answer", false));
    EXPECT_EQ(merged.get_value("quiz", "active_themes"), Json({"tiere", "gaming"}));
    EXPECT_EQ(merged.get_string("theme", "name"), "gaming");
}

// Whatever cannot be read as its kind is taken as written last, never as a blend.
TEST(UserFileMerge, UnreadableOrUnknownFilesAreTheLastWrite) {
    struct Case {
        const char* name;
        const char* mine;
        const char* theirs;
    };
    const Case cases[] = {
        {"highscores.json", "[{\"name\":\"Ada\",\"score\":1}]", "{\"not\":\"a list\"}"},
        {"highscores.json", "garbage", "[]"},
        {"settings.json", "[1,2]", "{\"music_volume\":0.1}"},
        {"settings.json", "{\"music_volume\":0.3}", "\xff\xfe not json"},
        {"settings.cfg", "[theme]\nname=\"tiere\"\n", "nothing readable"},
        {"player.bin", "mine", "theirs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(merge(c.name, std::nullopt, c.mine, c.theirs), c.mine) << c.name << " " << c.theirs;
    }
}

}  // namespace
