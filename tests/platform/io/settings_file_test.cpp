/*
 * Checks that settings survive the way to text and back with their types, that damaged text costs
 * only the damaged lines, and that two running copies of the program do not undo each other's
 * changes. Values live under a section and a key; they are written as text, saved through a user
 * data folder and parsed again. Merging takes three states, the settings at the start, the ones
 * held now and those on disk, and the last tests run the same rule on plain JSON objects.
 */
#include <gtest/gtest.h>

#include "platform/io/settings_file.h"
#include "platform/io/user_data_folder.h"
#include "support/temp_folder.h"

using platform::Json;
using platform::SettingsFile;

namespace {

TEST(SettingsFile, EveryValueTypeReadsBackWithItsType) {
    SettingsFile out;
    out.set_value("quiz", "title", "Tiere & Märchen \"extra\"\n2. Zeile");
    out.set_value("quiz", "count", 42);
    out.set_value("quiz", "negative", -7);
    out.set_value("quiz", "volume", 1.0);
    out.set_value("quiz", "ratio", 0.1);
    out.set_value("quiz", "show_correct", true);
    out.set_value("quiz", "themes", Json::array({"tiere", "gaming"}));
    out.set_value("quiz", "levels", Json::array({1, 2, 3}));
    out.set_value("quiz", "mixed", Json::array({1.5, false, "x"}));
    out.set_value("theme", "name", "Allgemein");

    SettingsFile in;
    // Reads into a second object, so the values below can only come from the written text.
    ASSERT_TRUE(in.parse(out.to_text()));
    EXPECT_EQ(in.get_string("quiz", "title"), "Tiere & Märchen \"extra\"\n2. Zeile");
    EXPECT_EQ(in.get_int("quiz", "count", 0), 42);
    EXPECT_EQ(in.get_int("quiz", "negative", 0), -7);
    // The text has to show that 1.0 is a real; written as a bare 1 it would read back as an
    // integer.
    EXPECT_TRUE(in.get_value("quiz", "volume").is_number_float()) << "1.0 stays a real";
    EXPECT_DOUBLE_EQ(in.get_real("quiz", "ratio", 0), 0.1);
    EXPECT_TRUE(in.get_bool("quiz", "show_correct", false));
    EXPECT_EQ(in.get_value("quiz", "themes"), Json::array({"tiere", "gaming"}));
    EXPECT_EQ(in.get_value("quiz", "levels"), Json::array({1, 2, 3}));
    EXPECT_EQ(in.get_value("quiz", "mixed"), Json::array({1.5, false, "x"}));
    EXPECT_EQ(in.get_string("theme", "name"), "Allgemein");
    EXPECT_EQ(in.sections(), (std::vector<std::string>{"quiz", "theme"}));
}

TEST(SettingsFile, TypedReadersGiveTheFallbackForAnotherType) {
    SettingsFile f;
    f.set_value("s", "text", "3");
    f.set_value("s", "real", 2.5);
    f.set_value("s", "int", 2);
    EXPECT_EQ(f.get_int("s", "text", -1), -1);
    // Nothing is rounded: 2.5 is no integer, so the fallback comes back. The other way round, on
    // the next line, the integer 2 is accepted as the real 2.0.
    EXPECT_EQ(f.get_int("s", "real", -1), -1);
    EXPECT_DOUBLE_EQ(f.get_real("s", "int", -1), 2.0);
    EXPECT_FALSE(f.get_bool("s", "int", false));
    EXPECT_EQ(f.get_string("s", "missing", "default"), "default");
    EXPECT_EQ(f.get_string("nosection", "text", "d"), "d");
}

TEST(SettingsFile, DamagedLinesAreSkippedAndTheRestIsKept) {
    SettingsFile f;
    // The result is true when something was readable. Broken lines are dropped one at a time, the
    // carriage return after true is ignored, and [unclosed ends the quiz section without opening
    // one, so lost=1 is not stored under quiz.
    const bool any = f.parse(
        "garbage before any section\n"
        "[quiz]\n"
        "active_levels=[1, 2, 3]\n"
        "broken=[1, 2\n"
        "=5\n"
        "no equals sign\n"
        "show_correct_answer=true\r\n"
        "[unclosed\n"
        "lost=1\n"
        "[theme]\n"
        "name=\"Tiere\"\n"
        "\x01\xff\xfe=\"\xff\"\n");
    EXPECT_TRUE(any);
    EXPECT_EQ(f.get_value("quiz", "active_levels"), Json::array({1, 2, 3}));
    EXPECT_FALSE(f.has_value("quiz", "broken"));
    EXPECT_TRUE(f.get_bool("quiz", "show_correct_answer", false));
    EXPECT_FALSE(f.has_value("quiz", "lost")) << "lines under a broken header belong to no section";
    EXPECT_EQ(f.get_string("theme", "name"), "Tiere");
}

TEST(SettingsFile, NothingReadableCountsAsAbsent) {
    testing_support::TempFolder dir;
    platform::UserDataFolder folder(dir.path());
    EXPECT_FALSE(SettingsFile::load(folder, "settings.cfg"));
    dir.write("settings.cfg", "");
    EXPECT_FALSE(SettingsFile::load(folder, "settings.cfg"));
    // Several lines, but none with a section or a value, so loading gives nothing, just as for a
    // missing or an empty file.
    dir.write("settings.cfg", "\x89PNG\r\n\x1a\n binary junk");
    EXPECT_FALSE(SettingsFile::load(folder, "settings.cfg"));
}

TEST(SettingsFile, SavesAndLoadsThroughTheUserFolder) {
    testing_support::TempFolder dir;
    platform::UserDataFolder folder(dir.path());
    SettingsFile f;
    f.set_value("theme", "current", "Unterwasser");
    ASSERT_TRUE(f.save(folder, "settings.cfg"));
    const auto back = SettingsFile::load(folder, "settings.cfg");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get_string("theme", "current"), "Unterwasser");
}

// The result of parse is dropped, so a typing error in a test text shows up later as a missing
// value, not as a failure here.
SettingsFile settings(std::string_view text) {
    SettingsFile f;
    f.parse(text);
    return f;
}

// Two copies of the program started with the same file; each changed something else.
TEST(SettingsFile, MergingKeepsTheChangesOfBothCopies) {
    const SettingsFile before = settings("[Settings]\nactive_difficulties=[1,2,3]\nshow_correct_answer=false\n");
    const SettingsFile on_disk = settings("[Settings]\nactive_difficulties=[1,2,3]\nshow_correct_answer=true\n");
    const SettingsFile ours = settings("[Settings]\nactive_difficulties=[1,3]\nshow_correct_answer=false\n");
    // The merge decides key by key. Ours differs from before in active_difficulties, so [1,3]
    // wins; show_correct_answer is unchanged in ours, so the true on disk stays. Comparing ours
    // with the disk alone could not tell which side had changed.
    const SettingsFile merged = SettingsFile::merge_changes(before, ours, on_disk);
    EXPECT_EQ(merged.to_text(), "[Settings]\nactive_difficulties=[1,3]\nshow_correct_answer=true\n");
}

TEST(SettingsFile, MergingWritesWhatTheFileLacksAndKeepsWhatOnlyItHas) {
    const SettingsFile ours = settings("[Settings]\nactive_themes=[\"tiere\"]\n");
    // Ours is passed as the starting state too, so nothing counts as changed, yet active_themes is
    // written because the file lacks it. The file's order is kept, and the new key goes to the end
    // of its section.
    const SettingsFile merged =
        SettingsFile::merge_changes(ours, ours, settings("[Other]\nkey=1\n[Settings]\nread_questions_aloud=true\n"));
    EXPECT_EQ(merged.to_text(), "[Other]\nkey=1\n\n[Settings]\nread_questions_aloud=true\nactive_themes=[\"tiere\"]\n");
}

TEST(SettingsFile, SavingChangesReadsTheFileAgainFirst) {
    testing_support::TempFolder dir;
    const platform::UserDataFolder folder(dir.path());
    const SettingsFile started = settings("[Settings]\na=1\nb=1\n");
    ASSERT_TRUE(started.save(folder, "quiz_settings.cfg"));
    SettingsFile first = started, second = started;
    first.set_value("Settings", "a", 2);
    second.set_value("Settings", "b", 3);
    ASSERT_TRUE(first.save_changes(folder, "quiz_settings.cfg", started));
    // This copy still holds a=1, but so does started, so a is no change of its own and the 2 saved
    // by the first copy survives. A plain save of it would put a=1 back.
    ASSERT_TRUE(second.save_changes(folder, "quiz_settings.cfg", started));
    EXPECT_EQ(folder.read_text("quiz_settings.cfg"), "[Settings]\na=2\nb=3\n");
}

// One merge of JSON values, with all four sides as text. The result is compared in its compact
// written form, so the order of members counts as well: those on disk come first, added ones after
// them.
struct MemberCase {
    const char* name;
    const char* before;
    const char* ours;
    const char* on_disk;
    const char* merged;
};

class MergeChangedMembers : public testing::TestWithParam<MemberCase> {};

TEST_P(MergeChangedMembers, PutsWhatThisCopyChangedOverTheFile) {
    const MemberCase& c = GetParam();
    EXPECT_EQ(platform::write_json(platform::merge_changed_members(platform::parse_json(c.before), platform::parse_json(c.ours),
                                                                   platform::parse_json(c.on_disk))),
              c.merged);
}

// With null both before and on disk, all of ours is written. The list [1,2] is no object, so it is
// dropped whole, and the volume is written although it did not change, because nothing on disk
// holds it.
INSTANTIATE_TEST_SUITE_P(
    Volumes, MergeChangedMembers,
    testing::Values(
        MemberCase{"EachChangedOne", R"({"music_volume":0.8,"sfx_volume":0.8})", R"({"music_volume":0.2,"sfx_volume":0.8})",
                   R"({"music_volume":0.8,"sfx_volume":0.5})", R"({"music_volume":0.2,"sfx_volume":0.5})"},
        MemberCase{"BothChangedOneOursWins", R"({"music_volume":0.8})", R"({"music_volume":0.2})",
                   R"({"music_volume":0.5})", R"({"music_volume":0.2})"},
        MemberCase{"NoFileYet", "null", R"({"music_volume":0.8,"sfx_volume":0.8})", "null",
                   R"({"music_volume":0.8,"sfx_volume":0.8})"},
        MemberCase{"UnchangedButMissingIsWritten", R"({"music_volume":0.8,"sfx_volume":0.8})",
                   R"({"music_volume":0.8,"sfx_volume":0.8})", R"({"sfx_volume":0.1})",
                   R"({"sfx_volume":0.1,"music_volume":0.8})"},
        MemberCase{"DamagedFileCountsAsEmpty", R"({"music_volume":0.8})", R"({"music_volume":0.8})", "[1,2]",
                   R"({"music_volume":0.8})"},
        MemberCase{"OthersMembersStay", R"({"music_volume":0.8})", R"({"music_volume":0.3})",
                   R"({"music_volume":0.8,"voice":1})", R"({"music_volume":0.3,"voice":1})"}),
    [](const testing::TestParamInfo<MemberCase>& p) { return std::string(p.param.name); });

}  // namespace
