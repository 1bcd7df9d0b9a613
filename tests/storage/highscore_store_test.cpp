#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/json.h"
#include "platform/io/user_data_folder.h"
#include "storage/highscore_store.h"
#include "support/temp_folder.h"
#include "support/unlistable_folder.h"

namespace {

namespace fs = std::filesystem;
using game::HighscoreStore;
using platform::Json;
using testing_support::TempFolder;

Json entry(const std::string& name, const Json& score) { return Json{{"name", name}, {"score", score}}; }

Json empty_slots(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(entry("", 0));
    return list;
}

// A user folder with "highscores.json" holding `text` (none when nullptr).
struct Store {
    explicit Store(const char* text = nullptr) : folder(dir.path()) {
        if (text) dir.write("highscores.json", text);
    }
    std::optional<std::string> file() const { return folder.read_text("highscores.json"); }
    std::optional<std::string> backup() const { return folder.read_text("highscores.json.bak"); }
    TempFolder dir;
    platform::UserDataFolder folder;
};

struct UnreadableCase {
    const char* name;
    const char* text;
};

class FileWithoutAList : public testing::TestWithParam<UnreadableCase> {};

TEST_P(FileWithoutAList, ReadsAsEmptyAndIsPaddedOver) {
    const UnreadableCase& c = GetParam();
    Store s(c.text);
    EXPECT_EQ(HighscoreStore::load_scores(&s.folder), Json::array());
    EXPECT_EQ(HighscoreStore::ensure_min_entries(&s.folder), empty_slots(20));
    EXPECT_EQ(s.file(), platform::write_json(empty_slots(20)));
}

INSTANTIATE_TEST_SUITE_P(Files, FileWithoutAList,
                         testing::Values(UnreadableCase{"Missing", nullptr}, UnreadableCase{"Empty", ""},
                                         UnreadableCase{"Blank", " \n"}, UnreadableCase{"Object", R"({"name":"A"})"},
                                         UnreadableCase{"Unparsable", R"([{"name":"Lena","score":30)"},
                                         UnreadableCase{"Number", "42"}),
                         [](const testing::TestParamInfo<UnreadableCase>& p) { return std::string(p.param.name); });

TEST(HighscoreStore, EnsureMinEntriesLeavesALongListAlone) {
    Json list = Json::array();
    for (int i = 0; i < 25; ++i) list.push_back(entry("P" + std::to_string(i), 25 - i));
    const std::string text = platform::write_json(list);
    Store s(text.c_str());
    const auto before = fs::last_write_time(s.dir.path() / "highscores.json");
    EXPECT_EQ(HighscoreStore::ensure_min_entries(&s.folder), list);
    EXPECT_EQ(fs::last_write_time(s.dir.path() / "highscores.json"), before) << "nothing is written";

    const Json after = HighscoreStore::add_score(&s.folder, "Neu", 13);
    ASSERT_EQ(after.size(), 20u) << "26 entries sorted and cut to the best 20";
    EXPECT_EQ(after.front(), entry("P0", 25));
    EXPECT_EQ(after[12], entry("P12", 13));
    EXPECT_EQ(after[13], entry("Neu", 13)) << "the older of two equal scores stays ahead";
    EXPECT_EQ(after.back(), entry("P18", 7));
}

TEST(HighscoreStore, PaddingKeepsWhatIsThereAndWritesCompactly) {
    Store s(R"([ {"name": "Mia", "score": 300.7, "level": 4} ])");
    const Json list = HighscoreStore::ensure_min_entries(&s.folder);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(s.file()->substr(0, 61), R"([{"name":"Mia","score":300.7,"level":4},{"name":"","score":0})");
    EXPECT_EQ(HighscoreStore::load_scores(&s.folder), list) << "what was written reads back";
}

TEST(HighscoreStore, AFullListKeepsItsBestTwenty) {
    Json full = Json::array();
    for (int i = 0; i < 20; ++i) full.push_back(entry("P" + std::to_string(i), 500 + 10 * (19 - i)));
    const std::string text = platform::write_json(full);
    Store s(text.c_str());
    EXPECT_EQ(HighscoreStore::add_score(&s.folder, "Zu wenig", 400), full);
    EXPECT_EQ(HighscoreStore::load_scores(&s.folder), full);
    const Json with_best = HighscoreStore::add_score(&s.folder, "Beste", 9000);
    EXPECT_EQ(with_best.front(), entry("Beste", 9000));
    EXPECT_EQ(with_best.back(), entry("P18", 510));
}

struct OrderCase {
    const char* name;
    const char* stored;
    std::string new_name;
    long long new_score;
    const char* expected;
};

class AddScore : public testing::TestWithParam<OrderCase> {};

TEST_P(AddScore, SortsByTheIntegerPartOfEachScore) {
    const OrderCase& c = GetParam();
    Store s(c.stored);
    const Json result = HighscoreStore::add_score(&s.folder, c.new_name, c.new_score);
    EXPECT_EQ(platform::write_json(result), c.expected);
    EXPECT_EQ(s.file(), c.expected) << "the file holds what was returned";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AddScore,
    testing::Values(
        OrderCase{"IntoNoFile", nullptr, "Lena", 120, R"([{"name":"Lena","score":120}])"},
        OrderCase{"IntoADamagedFile", "{", "Lena", 0, R"([{"name":"Lena","score":0}])"},
        OrderCase{"FractionsCountByTheirIntegerPart", R"([{"name":"A","score":300.7},{"name":"B","score":300}])", "C",
                  301, R"([{"name":"C","score":301},{"name":"A","score":300.7},{"name":"B","score":300}])"},
        OrderCase{"EqualScoresKeepTheirOrder", R"([{"name":"A","score":300},{"name":"B","score":300.7}])", "C", 300,
                  R"([{"name":"A","score":300},{"name":"B","score":300.7},{"name":"C","score":300}])"},
        OrderCase{"OddEntriesCountAsZero", R"([{"name":"kein Wert"},"Text",{"name":"T","score":"99"},{"name":"N","score":-5}])",
                  "Z", 1,
                  R"([{"name":"Z","score":1},{"name":"kein Wert"},"Text",{"name":"T","score":"99"},{"name":"N","score":-5}])"},
        OrderCase{"NamesAreStoredUnchanged", "[]", "  Jörg \"der Große\"", 7,
                  R"([{"name":"  Jörg \"der Große\"","score":7}])"},
        OrderCase{"HugeNumbersStillSort", R"([{"name":"A","score":1e300},{"name":"B","score":-1e300}])", "C", 0,
                  R"([{"name":"A","score":1e+300},{"name":"C","score":0},{"name":"B","score":-1e+300}])"}),
    [](const testing::TestParamInfo<OrderCase>& p) { return std::string(p.param.name); });

TEST(HighscoreStore, AZeroScoreOnTwentyEmptySlotsKeepsTwenty) {
    Store s;
    HighscoreStore::ensure_min_entries(&s.folder);
    const Json list = HighscoreStore::add_score(&s.folder, "Null", 0);
    EXPECT_EQ(list.size(), 20u);
    for (const Json& e : list) EXPECT_EQ(e.at("score"), 0);
}

TEST(HighscoreStore, ScoresSurviveARestart) {
    TempFolder dir;
    {
        const platform::UserDataFolder folder(dir.path());
        HighscoreStore::ensure_min_entries(&folder);
        HighscoreStore::add_score(&folder, "Lena", 1200);
        HighscoreStore::add_score(&folder, "Tom", 800);
    }
    const platform::UserDataFolder again(dir.path());
    const Json list = HighscoreStore::ensure_min_entries(&again);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list[0], entry("Lena", 1200));
    EXPECT_EQ(list[1], entry("Tom", 800));
    EXPECT_EQ(list[2], entry("", 0));
}

struct BackupCase {
    const char* name;
    const char* damaged;
    const char* older_backup;
    const char* backup_after;  // nullptr: no backup file
};

class DamagedFileBackup : public testing::TestWithParam<BackupCase> {};

TEST_P(DamagedFileBackup, IsKeptBesideBeforeTheStoreWritesOverIt) {
    const BackupCase& c = GetParam();
    Store s(c.damaged);
    if (c.older_backup) s.dir.write("highscores.json.bak", c.older_backup);
    HighscoreStore::ensure_min_entries(&s.folder);
    if (c.backup_after) {
        EXPECT_EQ(s.backup(), c.backup_after);
    } else {
        EXPECT_FALSE(s.backup());
    }
    EXPECT_EQ(HighscoreStore::load_scores(&s.folder), empty_slots(20));
    HighscoreStore::add_score(&s.folder, "Lena", 5);
    if (c.backup_after) {
        EXPECT_EQ(s.backup(), c.backup_after) << "a list written over needs no backup";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileBackup,
    testing::Values(BackupCase{"CutOff", R"([{"name":"Lena","score":900},{"na)", nullptr,
                               R"([{"name":"Lena","score":900},{"na)"},
                    BackupCase{"EditedIntoAnObject", R"({"Lena":900})", R"(["alt"])", R"({"Lena":900})"},
                    BackupCase{"Empty", "", R"(["alt"])", R"(["alt"])"},
                    BackupCase{"Missing", nullptr, nullptr, nullptr},
                    BackupCase{"AList", "[]", nullptr, nullptr}),
    [](const testing::TestParamInfo<BackupCase>& p) { return std::string(p.param.name); });

TEST(HighscoreStore, AFailedWriteLeavesTheOldFileWholeAndStillReturnsTheList) {
    Store s(R"([{"name":"Lena","score":900}])");
    fs::create_directories(s.dir.path() / platform::UserDataFolder::temp_name_for("highscores.json"));
    const Json list = HighscoreStore::add_score(&s.folder, "Tom", 1000);
    EXPECT_EQ(platform::write_json(list), R"([{"name":"Tom","score":1000},{"name":"Lena","score":900}])");
    EXPECT_EQ(s.file(), R"([{"name":"Lena","score":900}])");
}

TEST(HighscoreStore, ADamagedFileWhoseBackupFailsIsNotWrittenOver) {
    Store s("{kaputt");
    fs::create_directories(s.dir.path() / platform::UserDataFolder::temp_name_for("highscores.json.bak"));
    const Json list = HighscoreStore::add_score(&s.folder, "Tom", 10);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(s.file(), "{kaputt");
}

TEST(HighscoreStore, WithoutAFolderNothingIsReadOrWritten) {
    EXPECT_EQ(HighscoreStore::load_scores(nullptr), Json::array());
    EXPECT_EQ(HighscoreStore::ensure_min_entries(nullptr), empty_slots(20));
    EXPECT_EQ(HighscoreStore::add_score(nullptr, "A", 1), Json::array({entry("A", 1)}));
}

// A file the game may not read cannot be kept beside, so it is not written over either.
TEST(HighscoreStoreDeathTest, AnUnreadableFileIsLeftAlone) {
    TempFolder dir;
    dir.write("highscores.json", R"([{"name":"Lena","score":900}])");
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(dir.path() / "highscores.json", fs::perms::owner_write, fs::perm_options::replace);
    EXPECT_EXIT(
        {
            if (!testing_support::drop_root()) testing_support::report_and_exit("could not drop root");
            const platform::UserDataFolder folder(dir.path());
            const Json list = HighscoreStore::add_score(&folder, "Tom", 10);
            testing_support::report_and_exit("entries=" + std::to_string(list.size()));
        },
        testing::ExitedWithCode(0), "entries=1");
    fs::permissions(dir.path() / "highscores.json", fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    EXPECT_EQ(platform::UserDataFolder(dir.path()).read_text("highscores.json"), R"([{"name":"Lena","score":900}])");
}

}  // namespace
