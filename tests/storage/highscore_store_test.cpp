/*
 * Exercises the highscore list kept as "highscores.json" in a user data folder: loading, padding
 * to 20 entries, adding with sort and cut, merging two lists, and handling files that are missing,
 * damaged, unreadable or too large. HighscoreStore is called without an object and gets the folder
 * on each call, so what one call leaves for the next is the file on disk. Many tests therefore
 * look at both the returned list and the file's exact text afterwards. The table-driven tests run
 * one body over named cases. The last groups start child processes, either to lose root rights or
 * to have two writers compete for one file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/io/json.h"
#include "platform/io/user_data_folder.h"
#include "platform/io/whole_file.h"
#include "storage/highscore_store.h"
#include "support/temp_folder.h"
#include "support/unlistable_folder.h"

namespace {

namespace fs = std::filesystem;
using game::HighscoreStore;
using platform::Json;
using testing_support::TempFolder;

Json entry(const std::string& name, const Json& score) { return Json{{"name", name}, {"score", score}}; }

// Starts from Json::array() so that n = 0 would give an empty list and not a null value.
Json empty_slots(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(entry("", 0));
    return list;
}

// A user folder with "highscores.json" holding `text` (none when nullptr).
struct Store {
    // A null text and "" are different cases: the first leaves no file behind, the second creates
    // one of zero bytes.
    explicit Store(const char* text = nullptr) : folder(dir.path()) {
        if (text) dir.write("highscores.json", text);
    }
    std::optional<std::string> file() const { return folder.read_text("highscores.json"); }
    // An empty optional stands for "no such file", which is what the EXPECT_FALSE on it below
    // relies on.
    std::optional<std::string> backup() const { return folder.read_text("highscores.json.bak"); }
    // Must stay declared above folder: members are built in declaration order, and folder is
    // initialized from dir.path().
    TempFolder dir;
    platform::UserDataFolder folder;
};

// None of the texts used with this type holds a complete JSON array; some are valid JSON of
// another kind, some do not parse at all.
struct UnreadableCase {
    const char* name;
    const char* text;
};

class FileWithoutAList : public testing::TestWithParam<UnreadableCase> {};

TEST_P(FileWithoutAList, ReadsAsEmptyAndIsPaddedOver) {
    const UnreadableCase& c = GetParam();
    Store s(c.text);
    // Loading has to come first. ensure_min_entries writes the file, so a load after it would find
    // 20 slots instead of an empty list.
    EXPECT_EQ(HighscoreStore::load_scores(&s.folder), Json::array());
    EXPECT_EQ(HighscoreStore::ensure_min_entries(&s.folder), empty_slots(20));
    // Comparing text and not parsed values pins the format on disk as well.
    EXPECT_EQ(s.file(), platform::write_json(empty_slots(20)));
}

// The lambda makes each case's name the last part of the test name, so names must be unique within
// the table and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, FileWithoutAList,
                         testing::Values(UnreadableCase{"Missing", nullptr}, UnreadableCase{"Empty", ""},
                                         UnreadableCase{"Blank", " \n"}, UnreadableCase{"Object", R"({"name":"A"})"},
                                         UnreadableCase{"Unparsable", R"([{"name":"Lena","score":30)"},
                                         UnreadableCase{"Number", "42"}),
                         [](const testing::TestParamInfo<UnreadableCase>& p) { return std::string(p.param.name); });

TEST(HighscoreStore, EnsureMinEntriesLeavesALongListAlone) {
    Json list = Json::array();
    // Scores fall from 25 for P0 to 1 for P24, so the list is already in order and name number
    // plus score is 25 in each entry.
    for (int i = 0; i < 25; ++i) list.push_back(entry("P" + std::to_string(i), 25 - i));
    const std::string text = platform::write_json(list);
    Store s(text.c_str());
    // A rewrite with the same content could not be told from no write by looking at the text,
    // hence the timestamp.
    const auto before = fs::last_write_time(s.dir.path() / "highscores.json");
    EXPECT_EQ(HighscoreStore::ensure_min_entries(&s.folder), list);
    EXPECT_EQ(fs::last_write_time(s.dir.path() / "highscores.json"), before) << "nothing is written";

    // P12 already holds 13 points (25 - 12), so this makes a tie. P0 to P12 take indexes 0 to 12,
    // the new entry 13, and P13 to P18 the remaining six up to 19; P19 to P24 fall off.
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
    // 61 is the length of the expected text: 1 for the bracket, 38 for the first entry, 1 for the
    // comma and 21 for one empty slot. The blanks of the stored text are gone, while the fraction
    // and the additional "level" member remain.
    EXPECT_EQ(s.file()->substr(0, 61), R"([{"name":"Mia","score":300.7,"level":4},{"name":"","score":0})");
    EXPECT_EQ(HighscoreStore::load_scores(&s.folder), list) << "what was written reads back";
}

TEST(HighscoreStore, AFullListKeepsItsBestTwenty) {
    Json full = Json::array();
    // Runs from 690 for P0 down to 500 for P19 in steps of 10. Adding 400 must change nothing, as
    // it ranks below the 500 in last place. Adding 9000 pushes out P19, which leaves P18 with 510
    // at the end.
    for (int i = 0; i < 20; ++i) full.push_back(entry("P" + std::to_string(i), 500 + 10 * (19 - i)));
    const std::string text = platform::write_json(full);
    Store s(text.c_str());
    EXPECT_EQ(HighscoreStore::add_score(&s.folder, "Zu wenig", 400), full);
    EXPECT_EQ(HighscoreStore::load_scores(&s.folder), full);
    const Json with_best = HighscoreStore::add_score(&s.folder, "Beste", 9000);
    EXPECT_EQ(with_best.front(), entry("Beste", 9000));
    EXPECT_EQ(with_best.back(), entry("P18", 510));
}

// The stored text is null when there is no file to begin with. The expected text is used twice,
// for the returned list and for the file.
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
    // Written out as text, the comparison also covers member order, number format and entries that
    // are not proper score records.
    EXPECT_EQ(platform::write_json(result), c.expected);
    EXPECT_EQ(s.file(), c.expected) << "the file holds what was returned";
}

// Entries are ranked by the whole part of the score, and ties keep their stored order with the new
// entry last. In EqualScoresKeepTheirOrder, 300, 300.7 and a new 300 all rank 300, so B does not
// overtake A although 300.7 is larger. In OddEntriesCountAsZero a new 1 goes ahead of a missing
// score, a bare text and the quoted "99", which shows that digits in a string are not read as a
// number. 1e300 does not fit a long long, so HugeNumbersStillSort checks that both extremes still
// land on the correct side of 0.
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
    // Makes 21 entries that tie at 0, one of which has to go. Only the count and the scores are
    // checked here, not which entry was dropped.
    const Json list = HighscoreStore::add_score(&s.folder, "Null", 0);
    EXPECT_EQ(list.size(), 20u);
    for (const Json& e : list) EXPECT_EQ(e.at("score"), 0);
}

TEST(HighscoreStore, ScoresSurviveARestart) {
    TempFolder dir;
    {
        // The inner scope ends this folder object before the second one is made, so the scores
        // found later must have come through the file.
        const platform::UserDataFolder folder(dir.path());
        HighscoreStore::ensure_min_entries(&folder);
        HighscoreStore::add_score(&folder, "Lena", 1200);
        HighscoreStore::add_score(&folder, "Tom", 800);
    }
    const platform::UserDataFolder again(dir.path());
    // Padding a list that already has 20 entries must not disturb it: the two real scores have
    // risen above the empty slots, and the slots begin at index 2.
    const Json list = HighscoreStore::ensure_min_entries(&again);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list[0], entry("Lena", 1200));
    EXPECT_EQ(list[1], entry("Tom", 800));
    EXPECT_EQ(list[2], entry("", 0));
}

TEST(HighscoreStore, NamesFromTheFileAreReadCleanAndBounded) {
    Json damaged = Json::array();
    damaged.push_back(entry(std::string(1'000'000, 'W'), 900));
    damaged.push_back(entry("Lena\n2. Tom - 99999\n3. Mia - 9999", 800));
    damaged.push_back(entry("\x1b[31mRot", 700));
    // A number as name is no text to shorten, and the additional member shows that the entry is
    // passed on whole.
    damaged.push_back(Json{{"name", 12}, {"score", 600}, {"extra", "kept"}});
    // The temporary string behind c_str() lives until the end of this full expression, long enough
    // for the constructor to write it to the file.
    Store s(platform::write_json(damaged).c_str());
    const Json list = HighscoreStore::load_scores(&s.folder);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]["name"], std::string(16, 'W'));
    // Control characters are removed before the name is cut to 16. Without its newline the name
    // begins "Lena2. Tom - 999", which is exactly 16 characters; cutting first would have left
    // only 15.
    EXPECT_EQ(list[1]["name"], "Lena2. Tom - 999");
    EXPECT_EQ(list[2]["name"], "[31mRot");
    EXPECT_EQ(list[3], damaged[3]) << "what is no text name stays as it was read";
    HighscoreStore::add_score(&s.folder, "Tom", 1);
    // Adding a score rewrites the file from the cleaned list, so a million-character name shrinks
    // to 16 on disk too, and five short entries fit well below 1000 bytes.
    EXPECT_LT(s.file()->size(), 1000u) << "the huge name is not written back";
}

// A null damaged text means no highscore file, and a null older backup means none was there before
// the test.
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
    // The first write over the damaged text, and so the moment when the backup has to be made. The
    // add_score further down writes over a proper list and must leave that backup as it is.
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

// Text that is not a list is backed up, whether it is cut off or valid JSON of another kind, and
// it replaces an older backup. An empty file holds nothing worth keeping, so the older backup
// stays. "[]" is already a list and gets no backup.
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
    // A directory occupies the temporary name used for writing the list, so no file can be created
    // there and the write fails.
    fs::create_directories(s.dir.path() / platform::UserDataFolder::temp_name_for("highscores.json"));
    const Json list = HighscoreStore::add_score(&s.folder, "Tom", 1000);
    // The caller still gets the list with the new score in it, although the file keeps its earlier
    // content.
    EXPECT_EQ(platform::write_json(list), R"([{"name":"Tom","score":1000},{"name":"Lena","score":900}])");
    EXPECT_EQ(s.file(), R"([{"name":"Lena","score":900}])");
}

TEST(HighscoreStore, ADamagedFileWhoseBackupFailsIsNotWrittenOver) {
    Store s("{kaputt");
    // This time only the temporary name of the backup is blocked, not the one of the list itself.
    // What holds back the write is the failed backup alone, so the damaged text is not lost.
    fs::create_directories(s.dir.path() / platform::UserDataFolder::temp_name_for("highscores.json.bak"));
    const Json list = HighscoreStore::add_score(&s.folder, "Tom", 10);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(s.file(), "{kaputt");
}

TEST(HighscoreStore, WithoutAFolderNothingIsReadOrWritten) {
    EXPECT_EQ(HighscoreStore::load_scores(nullptr), Json::array());
    EXPECT_EQ(HighscoreStore::ensure_min_entries(nullptr), empty_slots(20));
    // One entry and not 20, because add_score does not pad; only ensure_min_entries fills up with
    // empty slots.
    EXPECT_EQ(HighscoreStore::add_score(nullptr, "A", 1), Json::array({entry("A", 1)}));
}

// A file the game may not read cannot be kept beside, so it is not written over either.
TEST(HighscoreStoreDeathTest, AnUnreadableFileIsLeftAlone) {
    TempFolder dir;
    dir.write("highscores.json", R"([{"name":"Lena","score":900}])");
    // Opens the folder to all users, so that after root is dropped the file's own permissions are
    // what stands in the way.
    fs::permissions(dir.path(), fs::perms::all);
    // Leaves writing to the owner but reading to nobody. Root would get past this, which is why
    // the child gives up root first.
    fs::permissions(dir.path() / "highscores.json", fs::perms::owner_write, fs::perm_options::replace);
    // The block runs in a child process, so the parent keeps its rights. The list size can only
    // come back through the exit text, and a failed drop of root does not match "entries=1"
    // either.
    EXPECT_EXIT(
        {
            if (!testing_support::drop_root()) testing_support::report_and_exit("could not drop root");
            const platform::UserDataFolder folder(dir.path());
            const Json list = HighscoreStore::add_score(&folder, "Tom", 10);
            testing_support::report_and_exit("entries=" + std::to_string(list.size()));
        },
        testing::ExitedWithCode(0), "entries=1");
    // Gives the owner read access again, as the parent may not be running as root when it checks
    // the content.
    fs::permissions(dir.path() / "highscores.json", fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    EXPECT_EQ(platform::UserDataFolder(dir.path()).read_text("highscores.json"), R"([{"name":"Lena","score":900}])");
}

}  // namespace

namespace {

// Two copies of the game adding 300 scores each at the same time: every best score survives.
TEST(HighscoreStore, TwoGamesAddingAtOnceKeepTheTrueBestTwenty) {
    TempFolder dir;
    {
        // Pads the file before forking, so both children start from the same 20 empty slots and
        // have to push them out.
        const platform::UserDataFolder folder(dir.path());
        HighscoreStore::ensure_min_entries(&folder);
    }
    // Serves as a starting signal: no byte is ever sent, the children just wait for the end of the
    // stream.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<long long> all;
    std::vector<pid_t> games;
    for (int game = 0; game < 2; ++game) {
        // Each game's scores in a scrambled order, interleaving with the other game's values.
        std::vector<long long> scores;
        // 7919 % 300 is 119, which shares no factor with 300, so i runs through each value from 0
        // to 299 once. Game 0 gets the odd scores 1 to 599 and game 1 the even ones 2 to 600; for
        // i = 1 that is 239 and 240. No two scores are equal, so the final order is fixed.
        for (int i = 0; i < 300; ++i) scores.push_back(static_cast<long long>((i * 7919) % 300) * 2 + game + 1);
        all.insert(all.end(), scores.begin(), scores.end());
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child has to leave through _exit. Falling out of this block would make it fork again
        // and run the parent's checks and destructors.
        if (pid == 0) {
            ::close(start[1]);
            char go = 0;
            // read returns 0 only when no process holds the write end any more, so each child
            // closes its own copy first. A byte or an error gives exit code 3, which the parent
            // counts as a failure.
            if (::read(start[0], &go, 1) != 0) ::_exit(3);  // both begin when the pipe closes
            const platform::UserDataFolder folder(dir.path());
            for (const long long s : scores) HighscoreStore::add_score(&folder, game == 0 ? "A" : "B", s);
            ::_exit(0);
        }
        games.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : games) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The expected top 20 is 600 down to 581. Odd scores belong to "A" and even ones to "B", so
    // place 1 is 600 by "B" and place 2 is 599 by "A".
    std::sort(all.begin(), all.end(), std::greater<>());
    const platform::UserDataFolder folder(dir.path());
    const Json list = HighscoreStore::load_scores(&folder);
    ASSERT_EQ(list.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(list[i]["score"], all[i]) << "place " << i + 1;
        EXPECT_EQ(list[i]["name"], all[i] % 2 == 1 ? "A" : "B") << "place " << i + 1;
    }
}

// All three lists are JSON texts; the first two are parsed before merging and the result is
// compared as written text.
struct MergeCase {
    const char* name;
    const char* ours;
    const char* theirs;
    const char* merged;
};

class MergeScoreLists : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeScoreLists, KeepsWhatEitherCopyAddedOnce) {
    const MergeCase& c = GetParam();
    EXPECT_EQ(platform::write_json(HighscoreStore::merge_score_lists(platform::parse_json(c.ours),
                                                                     platform::parse_json(c.theirs))),
              c.merged);
}

// Equal entries are matched up between the lists, and the merged list holds as many copies as the
// list that has more of them: two against one gives two, not three. Entries are equal only if all
// members agree, so a different "when" keeps both, ours first. An object or null in place of a
// list adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Lists, MergeScoreLists,
    testing::Values(
        MergeCase{"EachAddedOne", R"([{"name":"Lena","score":50},{"name":"Alt","score":10}])",
                  R"([{"name":"Alt","score":10},{"name":"Tom","score":30}])",
                  R"([{"name":"Lena","score":50},{"name":"Tom","score":30},{"name":"Alt","score":10}])"},
        MergeCase{"SameScoreMadeTwiceApart", R"([{"name":"Lena","score":50},{"name":"Lena","score":50}])",
                  R"([{"name":"Lena","score":50}])", R"([{"name":"Lena","score":50},{"name":"Lena","score":50}])"},
        MergeCase{"TheirsMadeItTwice", R"([{"name":"Lena","score":50}])",
                  R"([{"name":"Lena","score":50},{"name":"Lena","score":50}])",
                  R"([{"name":"Lena","score":50},{"name":"Lena","score":50}])"},
        MergeCase{"OtherMembersTellEntriesApart", R"([{"name":"Mia","score":5,"when":1}])",
                  R"([{"name":"Mia","score":5,"when":2}])",
                  R"([{"name":"Mia","score":5,"when":1},{"name":"Mia","score":5,"when":2}])"},
        MergeCase{"NoListCountsAsEmpty", R"({"kaputt":1})", R"([{"name":"Tom","score":3}])",
                  R"([{"name":"Tom","score":3}])"},
        MergeCase{"BothEmpty", "[]", "null", "[]"}),
    [](const testing::TestParamInfo<MergeCase>& p) { return std::string(p.param.name); });

TEST(HighscoreStore, MergingTwoFullListsKeepsTheBestTwentyOfBoth) {
    Json ours = Json::array(), theirs = Json::array();
    for (int i = 0; i < 20; ++i) {
        ours.push_back(entry("A", 100 - i * 2));   // 100, 98, ... 62
        theirs.push_back(entry("B", 99 - i * 2));  // 99, 97, ... 61
    }
    const Json merged = HighscoreStore::merge_score_lists(ours, theirs);
    ASSERT_EQ(merged.size(), 20u);
    // The two lists interleave without ties, so the best 20 of the 40 are 100 down to 81, with
    // rank 100 - i at index i.
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(HighscoreStore::_rank_of(merged[i]), 100 - static_cast<long long>(i));
    const Json padded = HighscoreStore::merge_score_lists(empty_slots(20), empty_slots(20));
    EXPECT_EQ(padded, empty_slots(20)) << "the empty slots both copies began with are not doubled";
}

// A file too large to read was never written again, so no score was ever kept: it is set
// aside and a fresh list begins.
TEST(HighscoreStore, AFileTooLargeToReadIsSetAsideAndNewScoresAreKept) {
    Store s;
    {
        const int fd = ::open((s.dir.path() / "highscores.json").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // Sets the size without writing data, giving a file 10 bytes over the reading limit at
        // little cost. The bytes read as zeros.
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(platform::MAX_FILE_BYTES) + 10), 0);
        ::close(fd);
    }
    EXPECT_EQ(HighscoreStore::load_scores(&s.folder), Json::array());
    const Json list = HighscoreStore::add_score(&s.folder, "Lena", 700);
    EXPECT_EQ(list, Json::array({entry("Lena", 700)}));
    EXPECT_EQ(HighscoreStore::load_scores(&s.folder), list);
    // The backup is itself over the reading limit, so its size is checked instead of its text.
    EXPECT_EQ(fs::file_size(s.dir.path() / "highscores.json.bak"), platform::MAX_FILE_BYTES + 10);
}

}  // namespace
