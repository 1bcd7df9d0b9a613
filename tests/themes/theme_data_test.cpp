/*
 * Checks a single theme record in isolation: the colours and empty fields it starts with, its
 * question counts by level, the pictures and skin it loads from its folder, and the question file
 * it settles on. Most tests build a Record, which joins a real resource tree, a counting image
 * loader and a log to one theme whose folder and display name are set by hand, and then call a
 * method of that theme. Tests on fixture folders depend on the files stored there, so a changed
 * fixture needs its table rows changed too. Rules about order or odd file names are checked in
 * temporary folders filled on the spot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/io/resource_tree.h"
#include "support/temp_folder.h"
#include "support/unlistable_folder.h"
#include "themes/png_header_loader.h"
#include "themes/theme_data.h"

namespace {

namespace fs = std::filesystem;
using game::ThemeData;

// Serves as the root of a resource tree, not as a theme folder: a theme path such as
// resources/themes/leer/ is looked up beneath it.
const fs::path kThemes = fs::path(BQ_FIXTURES_DIR) / "themes";

// A record for a fixture folder, named as the theme service would name it.
// The log's warnings are kept in `warnings`.
struct Record {
    // Folder and name are passed apart because the skin search uses both, and they can give
    // different keys: folder TierWelt gives tierwelt, name "Tier Welt" gives tier_welt.
    Record(const fs::path& root, const std::string& folder, const std::string& name)
        : tree(root), theme(&tree, &images, &log) {
        theme.folder_path = "resources/themes/" + folder + "/";
        theme.theme_name = name;
        // The sink keeps a pointer to this Record, so a Record has to stay where it was built; a
        // copied or moved one would still log into the old object. The message is only a view, and
        // emplace_back makes a string of its own from it.
        log.set_sink([this](platform::LogLevel, std::string_view message) { warnings.emplace_back(message); });
    }
    platform::ResourceTree tree;
    themes_test::PngHeaderLoader images;
    platform::Log log;
    std::vector<std::string> warnings;
    // Holds the addresses of tree, images and log. It stands last so that those three are
    // constructed before it and destroyed after it.
    ThemeData theme;
};

TEST(ThemeData, StartsWithTheDefaultThemeAndColours) {
    const ThemeData theme;
    EXPECT_EQ(theme.theme_name, "Allgemein");
    EXPECT_EQ(theme.folder_path, "resources/themes/allgemein/");
    // One sum covers the four counters, as none of them is expected to be negative.
    EXPECT_EQ(theme.question_count + theme.easy_count + theme.medium_count + theme.hard_count, 0);
    EXPECT_EQ(theme.skin_scene_path, "");
    EXPECT_FALSE(theme.overlay_texture);
    EXPECT_FALSE(theme.background_texture);
    EXPECT_TRUE(theme.block_textures.empty());
    EXPECT_EQ(theme.tetris_background, platform::Color::from_rgba8(0x01, 0x12, 0x2f));
    EXPECT_EQ(theme.quiz_area_background, platform::Color::from_rgba8(0x01, 0x12, 0x2f));
    EXPECT_EQ(theme.texture_modulate, platform::Color{});
    EXPECT_EQ(theme.label_color, platform::Color{});
    EXPECT_EQ(theme.button_normal, platform::Color::from_rgba8(0x34, 0x98, 0xdb));
    EXPECT_EQ(theme.button_hover, platform::Color::from_rgba8(0x29, 0x80, 0xb9));
    EXPECT_EQ(theme.button_pressed, platform::Color::from_rgba8(0x1c, 0x5a, 0x7f));
}

// The total is written out instead of being added up from the levels, so a question that is
// counted but put in no level makes a row fail.
struct CountCase {
    const char* folder;
    const char* name;
    int total, easy, medium, hard;
};

class QuestionCounts : public testing::TestWithParam<CountCase> {};

TEST_P(QuestionCounts, ComeFromTheQuestionFileByLevel) {
    const CountCase& c = GetParam();
    Record r(kThemes, c.folder, c.name);
    // If the old value stayed, maerchen would report 99 + 5 = 104 easy questions instead of 5.
    r.theme.easy_count = 99;  // counting starts from zero
    EXPECT_EQ(r.theme.count_questions(), c.total);
    EXPECT_EQ(r.theme.question_count, c.total);
    EXPECT_EQ(r.theme.easy_count, c.easy);
    EXPECT_EQ(r.theme.medium_count, c.medium);
    EXPECT_EQ(r.theme.hard_count, c.hard);
}

// A count of 0 does not mean that no question file was found: sorted_skin has its q.json and still
// counts 0, while pictures_only has no question file at all. Either way the result is 0 and not an
// error.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, QuestionCounts,
    testing::Values(
        // 0, 4, missing and a text count as easy; 2.7 is medium, 3.0 hard; a non-object entry is no question.
        CountCase{"maerchen", "Maerchen", 9, 5, 2, 2}, CountCase{"blocks_third", "Blocks Third", 1, 0, 1, 0},
        CountCase{"TierWelt", "Tier Welt", 2, 1, 0, 1}, CountCase{"leer", "Leer", 0, 0, 0, 0},
        CountCase{"kaputt", "Kaputt", 0, 0, 0, 0}, CountCase{"sorted_skin", "Sorted Skin", 0, 0, 0, 0},
        CountCase{"pictures_only", "Pictures Only", 0, 0, 0, 0}, CountCase{"nirgends", "Nirgends", 0, 0, 0, 0}));

TEST(ThemeData, LoadsEveryAssetOfAFullFolder) {
    Record r(kThemes, "maerchen", "Maerchen");
    r.theme.load_assets();
    ASSERT_TRUE(r.theme.overlay_texture);
    // Pictures are told apart by their width: 4 for the overlay, 2 for the background and n for
    // Block n, so a file that lands in the wrong field is noticed.
    EXPECT_EQ(r.theme.overlay_texture->width, 4);
    ASSERT_TRUE(r.theme.background_texture);
    EXPECT_EQ(r.theme.background_texture->width, 2);
    ASSERT_EQ(r.theme.block_textures.size(), 7u);
    // File names count from 1 and slots from 0, so Block3.png belongs in slot 2.
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(r.theme.block_textures[n - 1]) << n;
        EXPECT_EQ(r.theme.block_textures[n - 1]->width, n) << "slot " << n << " holds Block" << n << ".png";
    }
    EXPECT_EQ(r.theme.skin_scene_path, "resources/themes/maerchen/premium_maerchen.scene")
        << "candidate 4 wins before any listing";
}

TEST(ThemeData, OnlyTheThirdBlockTextureFillsOnlyTheThirdSlot) {
    Record r(kThemes, "blocks_third", "Blocks Third");
    r.theme.load_assets();
    ASSERT_EQ(r.theme.block_textures.size(), 7u);
    // Missing blocks leave empty slots and the list does not close up; otherwise the only picture
    // would sit in slot 0 and be drawn as the wrong block.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(static_cast<bool>(r.theme.block_textures[i]), i == 2) << i;
    // If loading appended to the list, the second call would leave 14 slots.
    r.theme.load_assets();
    EXPECT_EQ(r.theme.block_textures.size(), 7u) << "a reload replaces the slots";
    EXPECT_EQ(r.theme.skin_scene_path, "");
}

TEST(ThemeData, FilesThatDoNotDecodeLeaveTheirFieldsEmpty) {
    Record r(kThemes, "broken_images", "Broken Images");
    // An overlay is in place beforehand, so an empty field afterwards proves that it was cleared
    // and not merely never set. A file that fails to decode clears the field, whereas a file that
    // is missing leaves it alone.
    r.theme.overlay_texture = std::make_shared<platform::Image>();
    r.theme.load_assets();
    EXPECT_FALSE(r.theme.overlay_texture) << "an overlay that exists but does not decode becomes none";
    EXPECT_FALSE(r.theme.background_texture);
    ASSERT_EQ(r.theme.block_textures.size(), 7u);
    EXPECT_FALSE(r.theme.block_textures[0]);
    // One attempt per load: a picture that was refused is not tried again.
    EXPECT_EQ(r.images.loads_of("overlay.png"), 1);
    // Each refused picture is named in the log with the loader's reason.
    ASSERT_EQ(r.warnings.size(), 3u) << ::testing::PrintToString(r.warnings);
    for (const char* file : {"overlay.png", "bg.png", "Block1.png"}) {
        // The order of the warnings is left open. The count above rules out extra ones, and this
        // search makes sure that each of the three files is named by its full path.
        const bool named = std::any_of(r.warnings.begin(), r.warnings.end(), [&](const std::string& w) {
            return w.find("resources/themes/broken_images/" + std::string(file) + " is no PNG picture") != std::string::npos;
        });
        EXPECT_TRUE(named) << file << ": " << ::testing::PrintToString(r.warnings);
    }
}

TEST(ThemeData, AMissingOverlayKeepsTheOldOneWhileAMissingBackgroundClearsIt) {
    Record r(kThemes, "sorted_plain", "Sorted Plain");
    const auto kept = std::make_shared<platform::Image>();
    r.theme.overlay_texture = kept;
    r.theme.background_texture = std::make_shared<platform::Image>();
    r.theme.load_assets();
    // Compares the pointers, not the pictures: the very same image object has to survive the load.
    EXPECT_EQ(r.theme.overlay_texture, kept);
    EXPECT_FALSE(r.theme.background_texture);
    EXPECT_EQ(r.images.total_loads(), 0) << "missing files are not loaded";
}

// A default theme has no resource tree, loader or log. Loading must still make the seven empty
// slots, so that code which indexes them by block number has something to index.
TEST(ThemeData, WithoutAResourceTreeNothingLoads) {
    ThemeData theme;
    theme.load_assets();
    EXPECT_EQ(theme.count_questions(), 0);
    EXPECT_EQ(theme.get_json_path(), "");
    EXPECT_EQ(theme.block_textures.size(), 7u);
}

struct SkinCase {
    const char* folder;
    const char* name;
    const char* expected;  // file name in the folder, "" for no skin
};

class SkinLookup : public testing::TestWithParam<SkinCase> {};

TEST_P(SkinLookup, FindsTheFixtureSkin) {
    const SkinCase& c = GetParam();
    Record r(kThemes, c.folder, c.name);
    // Looks at the first character: an empty expected name stays empty instead of turning into the
    // bare folder path.
    const std::string expected = *c.expected ? std::string("resources/themes/") + c.folder + "/" + c.expected : "";
    // The search is called directly first and then through load_assets, which has to store the
    // same path.
    EXPECT_EQ(r.theme._find_skin_scene_path(), expected);
    r.theme.load_assets();
    EXPECT_EQ(r.theme.skin_scene_path, expected);
}

// Zeta_skin.scene and intro.scene fit none of the names built from folder and display name, so
// these two rows are answered by the folder listing.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, SkinLookup,
    testing::Values(SkinCase{"maerchen", "Maerchen", "premium_maerchen.scene"},
                    // folder key tierwelt finds nothing; the name key tier_welt finds candidate 11
                    SkinCase{"TierWelt", "Tier Welt", "tier_welt_skin.scene"},
                    SkinCase{"sorted_skin", "Sorted Skin", "Zeta_skin.scene"},
                    SkinCase{"sorted_plain", "Sorted Plain", "intro.scene"},
                    SkinCase{"blocks_third", "Blocks Third", ""}, SkinCase{"nirgends", "Nirgends", ""}));

// The thirteen base names for the folder "TierWelt" shown as "  Tier Welt ".
const std::vector<std::string> kCandidates = {
    "premium_skin",        "skin",           "theme_skin",          "premium_tierwelt", "premium_skin_tierwelt",
    "tierwelt_skin",       "tierwelt_theme", "tierwelt",            "premium_tier_welt", "premium_skin_tier_welt",
    "tier_welt_skin",      "tier_welt_theme", "tier_welt"};

TEST(ThemeData, SkinCandidatesAreTriedInTheirOrder) {
    // With winner = 3 the first three names are absent and premium_tierwelt.scene has to win over
    // the nine later ones. A new folder in each round keeps files of earlier rounds out.
    for (std::size_t winner = 0; winner < kCandidates.size(); ++winner) {
        testing_support::TempFolder root;
        // Every later candidate and a listed description exist too; the earliest one wins.
        for (std::size_t i = winner; i < kCandidates.size(); ++i) {
            root.write("resources/themes/TierWelt/" + kCandidates[i] + ".scene", "{}");
        }
        // Sorts ahead of the candidates and contains premium_skin, so it would win if the listing
        // were consulted before the fixed names.
        root.write("resources/themes/TierWelt/aaa_premium_skin.scene", "{}");
        // The spaces around the name are dropped and the inner one becomes an underscore, which
        // gives the key tier_welt.
        Record r(root.path(), "TierWelt", "  Tier Welt ");
        EXPECT_EQ(r.theme._find_skin_scene_path(), "resources/themes/TierWelt/" + kCandidates[winner] + ".scene")
            << "candidate " << winner + 1;
    }
}

TEST(ThemeData, SkinListingTakesOnlyFilesWithTheDescriptionExtension) {
    testing_support::TempFolder root;
    root.write("resources/themes/wald/Skin.scene/inner.txt", "a folder, not a description");
    root.write("resources/themes/wald/skin.json", "{}");
    root.write("resources/themes/wald/Premium.SCENE", "{}");
    // Written before a.scene, so the expected result shows that names decide and not the order of
    // creation.
    root.write("resources/themes/wald/b.scene", "{}");
    root.write("resources/themes/wald/a.scene", "{}");
    Record r(root.path(), "wald", "Wald");
    EXPECT_EQ(r.theme._find_skin_scene_path(), "resources/themes/wald/a.scene");
}

TEST(ThemeData, QuestionFileComesFromTheListingOnly) {
    struct PathCase {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // q.json resembles neither the folder nor the display name; being listed is enough for it to
    // be found.
    for (const PathCase c : {PathCase{"maerchen", "Maerchen", "resources/themes/maerchen/maerchen.json"},
                             PathCase{"sorted_skin", "Sorted Skin", "resources/themes/sorted_skin/q.json"},
                             PathCase{"pictures_only", "Pictures Only", ""}, PathCase{"nirgends", "Nirgends", ""}}) {
        Record r(kThemes, c.folder, c.name);
        EXPECT_EQ(r.theme.get_json_path(), c.expected) << c.folder;
    }
}

struct UnlistableCase {
    const char* file;
    const char* found;
    int count;
};

class UnlistableThemeFolder : public testing::TestWithParam<UnlistableCase> {};

// Without a listing the record tries its display name, its capitalised form and its lower case.
TEST_P(UnlistableThemeFolder, IsSearchedByTheDisplayName) {
    const UnlistableCase& c = GetParam();
    testing_support::TempFolder root;
    root.write(std::string("resources/themes/tier_welt/") + c.file, R"({"questions":[{"id":1},{"id":2}]})");
    testing_support::UnlistableFolder unlistable(root.path() / "resources/themes/tier_welt");
    // The block runs in a child process, so giving up root there does not affect the other tests.
    // Root is not held back by permission bits and could still list the folder. If the drop fails,
    // the reported text lacks the path and the test fails.
    EXPECT_EXIT(
        {
            if (!testing_support::drop_root()) testing_support::report_and_exit("could not drop root");
            Record r(root.path(), "tier_welt", "Tier welt");
            const int count = r.theme.count_questions();
            testing_support::report_and_exit("path=[" + r.theme.get_json_path() + "] count=" + std::to_string(count));
        },
        testing::ExitedWithCode(0), std::string("path=\\[") + c.found + "\\] count=" + std::to_string(c.count));
}

// The display name "Tier welt" gives three attempts: as it stands, "Tier Welt" and "tier welt".
// The folder's own name tier_welt is not among them, so that file stays unfound.
INSTANTIATE_TEST_SUITE_P(
    Names, UnlistableThemeFolder,
    testing::Values(UnlistableCase{"Tier welt.json", "resources/themes/tier_welt/Tier welt.json", 2},
                    UnlistableCase{"Tier Welt.json", "resources/themes/tier_welt/Tier Welt.json", 2},
                    UnlistableCase{"tier welt.json", "resources/themes/tier_welt/tier welt.json", 2},
                    UnlistableCase{"TIER_WELT.json", "", 0}, UnlistableCase{"tier_welt.json", "", 0}));

TEST(ThemeData, ColoursReadFromHexTexts) {
    EXPECT_EQ(ThemeData::colour_from_hex("#ff8000"), platform::Color::from_rgba8(255, 128, 0));
    EXPECT_EQ(ThemeData::colour_from_hex("FF8000"), platform::Color::from_rgba8(255, 128, 0));
    // A text of the wrong length gives black as a whole; the readable ff at its start is not kept
    // as red.
    EXPECT_EQ(ThemeData::colour_from_hex("#ff80"), platform::Color::from_rgba8(0, 0, 0));
    EXPECT_EQ(ThemeData::colour_from_hex("#gg0000"), platform::Color::from_rgba8(0, 0, 0));
}

}  // namespace
