/*
 * Runs PlayerList through typed names, choosing and removing the current player, and saving to and
 * loading from a folder. The two parameterized suites are tables: each row of the first is added
 * to the same two-name list, and each row of the second is written as players.json before the list
 * is loaded from that folder. Every test builds its own list or temporary folder, so no state
 * passes from one to the next and their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/io/user_data_folder.h"
#include "storage/player_list.h"
#include "support/temp_folder.h"

namespace {

using game::PlayerList;
using testing_support::TempFolder;
using Result = PlayerList::AddResult;

// In rows that expect a refusal, `stored` is never compared and stays "".
struct NameCase {
    const char* what;
    const char* typed;
    Result result;
    const char* stored;  // the name as the list keeps it, when added
};

// A list that already holds "Lena" and "Özil".
class NameEntry : public testing::TestWithParam<NameCase> {};

TEST_P(NameEntry, CleansAndRefusesAsAChildExpects) {
    const NameCase& c = GetParam();
    PlayerList list;
    // ASSERT ends the case here, because the duplicate rows and the count of 2 below mean nothing
    // without both starting names.
    ASSERT_EQ(list.add("Lena"), Result::Added);
    ASSERT_EQ(list.add("Özil"), Result::Added);
    EXPECT_EQ(list.add(c.typed), c.result);
    if (c.result == Result::Added) {
        // A new name goes to the end of the list: "  Mia \t" gives Lena, Özil, Mia, so back() is
        // the cleaned name.
        EXPECT_EQ(list.names().back(), c.stored);
    } else {
        EXPECT_EQ(list.names().size(), 2u) << "a refused name adds nothing";
    }
}

// The length limit counts characters and cuts instead of refusing: seventeen letters lose the last
// one and are still Added. Cleaning comes before the duplicate check, so " lena " is trimmed and
// then collides with "Lena" regardless of case.
INSTANTIATE_TEST_SUITE_P(
    Names, NameEntry,
    testing::Values(NameCase{"SpacesAround", "  Mia \t", Result::Added, "Mia"},
                    NameCase{"SpacesInside", "Anna Lena", Result::Added, "Anna Lena"},
                    NameCase{"OnlySpaces", "   ", Result::Empty, ""},
                    NameCase{"Nothing", "", Result::Empty, ""},
                    NameCase{"ControlCharacters", "Jo\x01na\x7f", Result::Added, "Jona"},
                    NameCase{"LineBreak", "Ben\nBen", Result::Added, "BenBen"},
                    NameCase{"SixteenCharacters", "Abcdefghijklmnop", Result::Added, "Abcdefghijklmnop"},
                    NameCase{"SeventeenCharacters", "Abcdefghijklmnopq", Result::Added, "Abcdefghijklmnop"},
                    NameCase{"SixteenUmlauts", "ÄÖÜäöüßÄÖÜäöüßÄÖx", Result::Added, "ÄÖÜäöüßÄÖÜäöüßÄÖ"},
                    NameCase{"Umlauts", "Jürgen", Result::Added, "Jürgen"},
                    NameCase{"DuplicateInOtherCase", "LENA", Result::Duplicate, ""},
                    NameCase{"DuplicateWithSpaces", " lena ", Result::Duplicate, ""},
                    NameCase{"DuplicateUmlautInOtherCase", "öZIL", Result::Duplicate, ""},
                    NameCase{"SharpSIsNoDuplicateOfSs", "Lenass", Result::Added, "Lenass"}),
    [](const testing::TestParamInfo<NameCase>& p) { return std::string(p.param.what); });

TEST(PlayerList, HoldsThirtyPlayersAtMost) {
    PlayerList list;
    // "Kind 0" to "Kind 29" are distinct, so no add is refused as a duplicate before the list is
    // full.
    for (int i = 0; i < 30; ++i) ASSERT_EQ(list.add("Kind " + std::to_string(i)), Result::Added);
    EXPECT_EQ(list.add("Noch eins"), Result::Full);
    EXPECT_EQ(list.names().size(), PlayerList::MAX_PLAYERS);
    // Removal ignores case and leaves 29 names, so exactly the name refused above now fits.
    list.remove("kind 3");
    EXPECT_EQ(list.add("Noch eins"), Result::Added) << "removing one makes room again";
}

TEST(PlayerList, RemovingTheCurrentPlayerLeavesNobodyChosen) {
    PlayerList list;
    list.add("Mia");
    list.add("Tom");
    ASSERT_TRUE(list.set_current("mia"));
    EXPECT_EQ(list.current(), "Mia") << "the stored spelling is kept";
    // A refused choice returns false and leaves the earlier current player in place.
    EXPECT_FALSE(list.set_current("Paul")) << "only players of the list can play";
    EXPECT_EQ(list.current(), "Mia");
    EXPECT_TRUE(list.remove("Tom"));
    EXPECT_EQ(list.current(), "Mia");
    // Removing Tom did not touch the choice; removing the chosen player, in whatever case, resets
    // it to "".
    EXPECT_TRUE(list.remove("MIA"));
    EXPECT_EQ(list.current(), "");
    EXPECT_FALSE(list.remove("Mia"));
}

TEST(PlayerList, ReadsBackWhatItWrote) {
    TempFolder dir;
    const platform::UserDataFolder folder(dir.path());
    PlayerList list;
    list.add("Mia");
    list.add("Jürgen");
    list.set_current("Jürgen");
    ASSERT_TRUE(list.save(&folder));
    const PlayerList read = PlayerList::load(&folder);
    EXPECT_EQ(read.names(), list.names());
    EXPECT_EQ(read.current(), "Jürgen");
}

// `kept_aside` is true where the text is no JSON object at all; wrong values inside a readable
// object are dropped without a backup.
struct FileCase {
    const char* what;
    const char* text;
    std::vector<std::string> names;
    const char* current;
    bool kept_aside;
};

class PlayersFile : public testing::TestWithParam<FileCase> {};

TEST_P(PlayersFile, ReadsWhatItCanAndKeepsADamagedFileAside) {
    const FileCase& c = GetParam();
    TempFolder dir;
    dir.write("players.json", c.text);
    const platform::UserDataFolder folder(dir.path());
    const PlayerList list = PlayerList::load(&folder);
    EXPECT_EQ(list.names(), c.names);
    EXPECT_EQ(list.current(), c.current);
    // The backup must equal the damaged text byte for byte; in the other rows there must be
    // nothing to read under that name.
    EXPECT_EQ(folder.read_text("players.json.bak"), c.kept_aside ? std::optional<std::string>(c.text) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlayersFile,
    testing::Values(FileCase{"Blank", " \n", {}, "", false},
                    FileCase{"CutShort", R"({"players":["Mia","To)", {}, "", true},
                    FileCase{"AList", R"(["Mia"])", {}, "", true},
                    FileCase{"InvalidUtf8", "{\"players\":[\"M\xff\xfe" "ia\"]}", {}, "", true},
                    FileCase{"HandEdited", R"({"players":["Mia",7,null,"  mia ","","Tom\u0000",{"name":"X"}],"current":"tom"})",
                             {"Mia", "Tom"}, "Tom", false},
                    FileCase{"CurrentNotInTheList", R"({"players":["Mia"],"current":"Paul"})", {"Mia"}, "", false},
                    FileCase{"PlayersOfTheWrongKind", R"({"players":{"Mia":1},"current":5})", {}, "", false}),
    [](const testing::TestParamInfo<FileCase>& p) { return std::string(p.param.what); });

TEST(PlayersFile, MoreThanThirtyNamesKeepTheFirstThirty) {
    std::string text = R"({"players":[)";
    // Builds "P0" to "P39" with a comma before each name but the first; the thirtieth is P29.
    for (int i = 0; i < 40; ++i) text += (i ? "," : "") + std::string("\"P") + std::to_string(i) + "\"";
    text += "]}";
    TempFolder dir;
    dir.write("players.json", text);
    const platform::UserDataFolder folder(dir.path());
    const PlayerList list = PlayerList::load(&folder);
    ASSERT_EQ(list.names().size(), 30u);
    EXPECT_EQ(list.names().back(), "P29");
}

}  // namespace
