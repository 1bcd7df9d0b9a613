/*
 * Runs the theme service in a real service loop, mostly beside the question service, and checks
 * how it finds themes, which one it applies at start, whom it tells of a change and what it saves
 * in settings.cfg. Building a Services starts both services at once, so resource files and a saved
 * preference have to be on disk before that. The tests pin down the order of an apply: the old
 * theme is announced as leaving before the new pictures load, the question service is told before
 * theme_changed goes out, and the name is saved last. Cases with folders that cannot be listed run
 * in a child process without root rights.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/io/json.h"
#include "platform/io/settings_file.h"
#include "quiz/question_file.h"
#include "quiz/question_manager.h"
#include "quiz/theme_folders.h"
#include "support/service_env.h"
#include "support/temp_folder.h"
#include "support/unlistable_folder.h"
#include "themes/png_header_loader.h"
#include "themes/theme_manager.h"

namespace {

namespace fs = std::filesystem;
using game::QuestionManager;
using game::ThemeData;
using game::ThemeManager;
using testing_support::ServiceEnv;
using testing_support::TempFolder;

const fs::path kThemes = fs::path(BQ_FIXTURES_DIR) / "themes";

// Both services in one loop, the question service first unless told otherwise.
struct Services {
    // Adding the theme service starts it, and by the end of this constructor a theme is already
    // applied with its pictures loaded. Listeners connected afterwards therefore do not hear of
    // that first apply.
    Services(const fs::path& resources, const fs::path& user, bool with_questions = true) : env(resources, user) {
        // Attached before the theme service, whose start already loads pictures. The loop takes
        // ownership, and the plain pointer is kept only to ask for load counts.
        images = &static_cast<themes_test::PngHeaderLoader&>(env.loop().attach<platform::ImageLoader>(
            std::make_unique<themes_test::PngHeaderLoader>()));
        // Stays null when the question service is left out; such tests must not touch it. When
        // present, it is there early enough to be told of the theme applied at start.
        if (with_questions) questions = &env.root().add_child<QuestionManager>();
        themes = &env.root().add_child<ThemeManager>();
    }
    // Compares the display name exactly, letter case included, and gives nullptr for an unknown
    // one. The pointer is borrowed from the service's list and must not outlive this Services.
    ThemeData* theme(const std::string& name) const {
        for (const auto& t : themes->get_all_themes()) {
            if (t->theme_name == name) return t.get();
        }
        return nullptr;
    }
    // Reads the file from disk at each call, so it shows what a restart would find and not what
    // the service holds in memory. The two marker texts tell a file without the entry from a file
    // that could not be loaded.
    std::string saved_name() const {
        const auto file = platform::SettingsFile::load(env.user_folder(), "settings.cfg");
        return file ? file->get_string("settings", "theme", "<missing>") : "<no file>";
    }
    // Owns the loop and the services; the three pointers below only borrow from it.
    ServiceEnv env;
    themes_test::PngHeaderLoader* images = nullptr;
    QuestionManager* questions = nullptr;
    ThemeManager* themes = nullptr;
};

TEST(ThemeManager, DiscoversOneRecordPerFolderWithAQuestionFile) {
    TempFolder user;
    Services s(kThemes, user.path());
    std::set<std::string> names;
    for (const auto& t : s.themes->get_all_themes()) {
        names.insert(t->theme_name);
        EXPECT_EQ(t->folder_path.back(), '/');
        // Comparing two truth values checks both directions: the theme shown has its pictures, and
        // the others have none.
        EXPECT_EQ(t->assets_loaded(), t.get() == s.themes->current_theme()) << "only the theme shown holds pictures";
    }
    // Display names are made from folder names: TierWelt becomes "Tier Welt" and blocks_third
    // becomes "Blocks Third". The folder pictures_only has no question file and so does not
    // appear.
    EXPECT_EQ(names, (std::set<std::string>{"Tier Welt", "Blocks Third", "Broken Images", "Kaputt", "Leer", "Maerchen",
                                            "No Overlay", "Sorted Plain", "Sorted Skin"}))
        << "folders without a question file and hidden folders make no theme; unreadable files still do";
    // Compares addresses: both accessors hand out the same list, not copies of it.
    EXPECT_EQ(&s.themes->get_all_themes(), &s.themes->available_themes());
    const ThemeData* maerchen = s.theme("Maerchen");
    ASSERT_TRUE(maerchen);
    EXPECT_EQ(maerchen->folder_path, "resources/themes/maerchen/");
    EXPECT_EQ(maerchen->question_count, 9);
    EXPECT_EQ(s.theme("Tier Welt")->folder_path, "resources/themes/TierWelt/");
}

// The player's own themes come after the shipped ones; a copy of a shipped theme is a theme of
// its own, and choosing either asks only its own questions.
TEST(ThemeManager, OwnThemesFollowTheShippedOnesAndACopyOfAShippedThemeStandsApart) {
    TempFolder data, user;
    // Builds a file with a single question, whose text later tells which folder it came from. The
    // right answer is an object with a mark, the other two are plain texts.
    const auto file = [](const std::string& question) {
        return "{\"questions\":[{\"question\":\"" + question +
               "\",\"answers\":[{\"text\":\"A\",\"correct\":true},\"B\",\"C\"]}]}";
    };
    data.write("resources/themes/tiere/tiere.json", file("Geliefert"));
    user.write("themes/tiere/tiere.json", file("Eigene Tiere"));
    user.write("themes/planeten/planeten.json", file("Planeten"));
    // Of the five folders written here, two must drop out: this one because its name starts with a
    // dot, and leer because it holds no question file. Three themes remain.
    user.write("themes/.halb/halb.json", file("Versteckt"));
    user.write("themes/leer/notizen.txt", "keine Fragen");
    ServiceEnv env(data.path(), user.path());
    // The mount has to come before the theme service is added, because the folders are searched
    // when it starts. That is why this test sets up its own ServiceEnv. Afterwards the player's
    // folder themes/tiere appears as user/themes/tiere/.
    env.tree().mount(game::ThemeFolders::OWN_PATH, user.path() / "themes");
    auto& questions = env.root().add_child<QuestionManager>();
    auto& themes = env.root().add_child<ThemeManager>();

    std::vector<std::string> names;
    for (const auto& t : themes.get_all_themes()) names.push_back(t->theme_name);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.front(), "Tiere") << "shipped themes come first";
    // Only the place behind the shipped theme is fixed; the order of the player's own themes among
    // themselves is left open.
    EXPECT_EQ(std::set<std::string>(names.begin() + 1, names.end()),
              (std::set<std::string>{"Tiere (eigenes)", "Planeten"}));
    const auto own = std::find_if(themes.get_all_themes().begin(), themes.get_all_themes().end(),
                                  [](const auto& t) { return t->theme_name == "Tiere (eigenes)"; });
    ASSERT_NE(own, themes.get_all_themes().end());
    EXPECT_EQ((*own)->folder_path, "user/themes/tiere/");
    EXPECT_EQ((*own)->question_count, 1);

    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
             {"tiere (eigenes)", "Eigene Tiere"}, {"tiere", "Geliefert"}, {"planeten", "Planeten"}}) {
        // Replaces the active set instead of adding to it: if the keys piled up, the second round
        // would already find two questions.
        questions.set_active_themes({key});
        ASSERT_EQ(questions.get_question_count(), 1u) << key;
        EXPECT_EQ(platform::json_string(*questions.filtered_all_themes().front(), "question"), text) << key;
    }
    // The key the theme window hands over for the own copy is its display name in lower case.
    themes.apply_theme(own->get());
    EXPECT_EQ(questions.current_theme(), "tiere (eigenes)");
}

TEST(ThemeManager, StartAppliesTheFirstThemeWithoutAPreference) {
    TempFolder user;
    Services s(kThemes, user.path());
    ASSERT_FALSE(s.themes->get_all_themes().empty());
    ThemeData* first = s.themes->get_all_themes().front().get();
    EXPECT_EQ(s.themes->current_theme(), first);
    // A program start therefore writes settings.cfg even when the player chose nothing.
    EXPECT_EQ(s.saved_name(), first->theme_name) << "the program start saves the applied theme too";
    // The question service knows a shipped theme by its folder name, for example blocks_third and
    // not "Blocks Third".
    EXPECT_EQ(s.questions->current_theme(), game::QuestionFile::folder_name(first->folder_path));
}

TEST(ThemeManager, OnlyTheThemeShownHoldsItsPictures) {
    TempFolder user;
    Services s(kThemes, user.path());
    ThemeData* first = s.themes->current_theme();
    ThemeData* maerchen = s.theme("Maerchen");
    // If Maerchen happened to be the first theme found, applying it would replace nothing and the
    // checks below would say nothing about release.
    ASSERT_TRUE(first && maerchen && first != maerchen);
    EXPECT_TRUE(first->assets_loaded());
    EXPECT_FALSE(maerchen->assets_loaded());
    EXPECT_FALSE(maerchen->overlay_texture);

    // A weak reference watches the picture without keeping it alive, so it expires as soon as the
    // last real owner lets go.
    std::weak_ptr<const platform::Image> first_picture;
    for (const auto& block : first->block_textures) {
        if (block) first_picture = block;
    }
    s.themes->apply_theme(maerchen);
    EXPECT_TRUE(maerchen->assets_loaded());
    EXPECT_TRUE(maerchen->overlay_texture);
    EXPECT_EQ(maerchen->block_textures.size(), 7u);
    EXPECT_FALSE(first->assets_loaded()) << "the theme it replaced let its pictures go";
    // A released theme has no slots at all, unlike a loaded one without blocks, which has seven
    // empty ones. Code that indexes the slots has to use the theme shown.
    EXPECT_TRUE(first->block_textures.empty());
    EXPECT_TRUE(first_picture.expired()) << "and nothing else kept them";

    s.themes->apply_theme(maerchen);
    EXPECT_TRUE(maerchen->assets_loaded()) << "applying the theme shown keeps its pictures";
    s.themes->apply_theme(first);
    EXPECT_TRUE(first->assets_loaded());
    EXPECT_FALSE(maerchen->assets_loaded());
}

// Whoever shows the old theme's pictures hears of the change before the new pictures load, so
// the two themes' pictures are never held at once.
TEST(ThemeManager, TheLeavingThemeIsAnnouncedBeforeTheNextOneLoads) {
    TempFolder user;
    Services s(kThemes, user.path());
    ThemeData* first = s.themes->current_theme();
    ThemeData* maerchen = s.theme("Maerchen");
    ASSERT_TRUE(first && maerchen && first != maerchen);
    std::vector<std::string> heard;
    // Plays the part of a window that still holds a picture of the old theme: its background or,
    // failing that, its first block.
    platform::ImageRef shown = first->background_texture ? first->background_texture : first->block_textures.front();
    std::weak_ptr<const platform::Image> old_picture = shown;
    // Looks at the new theme while the old one is leaving: "before" means that its pictures are
    // not loaded yet. Dropping the held picture here is what a real listener has to do, or the old
    // picture would live on beside the new ones.
    s.themes->theme_leaving.connect([&](ThemeData& leaving) {
        heard.push_back("leaving " + leaving.theme_name + (maerchen->assets_loaded() ? " after" : " before"));
        shown.reset();
    });
    // By the time of this signal the old picture must be gone, which needs both the service and
    // the listener above to have let go of it.
    s.themes->theme_changed.connect([&](ThemeData& now) {
        heard.push_back("changed " + now.theme_name + (old_picture.expired() ? ", old pictures gone" : ""));
    });
    s.themes->apply_theme(maerchen);
    s.themes->apply_theme(maerchen);
    // Two applies give one leaving and two changed entries, so a listener must cope with
    // theme_changed for a theme it already shows.
    EXPECT_EQ(heard, (std::vector<std::string>{"leaving " + first->theme_name + " before",
                                                "changed Maerchen, old pictures gone",
                                                "changed Maerchen, old pictures gone"}))
        << "the theme shown applied again leaves nothing";
}

struct PreferenceCase {
    const char* name;
    std::string file;  // text of settings.cfg; "" for none
    const char* applied;  // "<first>" for the first discovered theme
};

class SavedTheme : public testing::TestWithParam<PreferenceCase> {};

TEST_P(SavedTheme, PicksTheThemeToApplyAtStart) {
    const PreferenceCase& c = GetParam();
    TempFolder user;
    // Has to be on disk before Services is built, because the preference is read while the theme
    // service starts.
    if (!c.file.empty()) user.write("settings.cfg", c.file);
    Services s(kThemes, user.path());
    // The first theme depends on the discovery order, so it is taken from the running service and
    // not named in the table.
    ThemeData* expected = std::string(c.applied) == "<first>" ? s.themes->get_all_themes().front().get() : s.theme(c.applied);
    ASSERT_TRUE(expected);
    EXPECT_EQ(s.themes->current_theme(), expected);
    EXPECT_EQ(s.saved_name(), expected->theme_name) << "the applied theme's name replaces the saved one";
}

// The theme's name is matched without regard to letter case, but the section name is not:
// [Settings] is ignored although a theme Leer exists. A number in place of a text, an unreadable
// file and a name that no folder has all lead to the first theme instead of to an error.
INSTANTIATE_TEST_SUITE_P(
    Files, SavedTheme,
    testing::Values(PreferenceCase{"Exact", "[settings]\ntheme=\"Sorted Skin\"\n", "Sorted Skin"},
                    PreferenceCase{"OtherLetterCase", "[settings]\ntheme=\"MAERCHEN\"\n", "Maerchen"},
                    PreferenceCase{"SpacesMatter", "[settings]\ntheme=\"tier welt\"\n", "Tier Welt"},
                    PreferenceCase{"NoSuchTheme", "[settings]\ntheme=\"Allgemein\"\n", "<first>"},
                    PreferenceCase{"WrongSection", "[Settings]\ntheme=\"Leer\"\n", "<first>"},
                    PreferenceCase{"NotAText", "[settings]\ntheme=3\n", "<first>"},
                    PreferenceCase{"Garbage", "\x7f\x45LF\x02", "<first>"},
                    PreferenceCase{"NoFile", "", "<first>"}),
    [](const testing::TestParamInfo<PreferenceCase>& p) { return std::string(p.param.name); });

// Another tab of the browser game chose a theme: its file arrives, and this copy follows it.
TEST(ThemeManager, ReloadingThePreferenceAppliesTheThemeChosenElsewhere) {
    TempFolder user;
    Services s(kThemes, user.path());
    std::vector<std::string> announced;
    s.themes->theme_changed.connect([&](ThemeData& theme) { announced.push_back(theme.theme_name); });
    // The reload below has to bring a real change, so the start must not have picked Maerchen
    // already.
    ASSERT_NE(s.themes->current_theme(), s.theme("Maerchen"));

    user.write("settings.cfg", "[settings]\ntheme=\"Maerchen\"\n");
    s.themes->reload_preference();
    EXPECT_EQ(s.themes->current_theme(), s.theme("Maerchen"));
    EXPECT_EQ(s.questions->current_theme(), "maerchen") << "its questions come along";

    s.themes->reload_preference();
    // The empty text leaves an empty file, not a missing one. None of the three contents may send
    // the player back to the first theme, as the same contents would at a start.
    for (const char* text : {"[settings]\ntheme=\"Gibt es nicht\"\n", "\x7f\x45LF\x02", ""}) {
        user.write("settings.cfg", text);
        s.themes->reload_preference();
        EXPECT_EQ(s.themes->current_theme(), s.theme("Maerchen")) << "an unknown or unreadable name changes nothing";
    }
    // Five reloads give one announcement. A reload skips the theme already shown, whereas a direct
    // apply_theme call signals again.
    EXPECT_EQ(announced, (std::vector<std::string>{"Maerchen"})) << "the same theme is not applied again";
}

TEST(ThemeManager, AppliedThemeSurvivesARestart) {
    TempFolder user;
    {
        // These services are gone at the end of the block, so the choice can reach the second set
        // only through the file in the user folder.
        Services s(kThemes, user.path());
        s.themes->apply_theme(s.theme("Blocks Third"));
    }
    Services restarted(kThemes, user.path());
    ASSERT_TRUE(restarted.themes->current_theme());
    EXPECT_EQ(restarted.themes->current_theme()->theme_name, "Blocks Third");
    EXPECT_EQ(restarted.questions->current_theme(), "blocks_third");
}

TEST(ThemeManager, ApplyingSignalsAfterTellingTheQuestionServiceAndThenSaves) {
    TempFolder user;
    Services s(kThemes, user.path());
    std::vector<std::string> seen;
    s.themes->theme_changed.connect([&](ThemeData& theme) {
        // Records, at the moment of the signal, the new theme, the theme the question service
        // knows and the name still on disk.
        seen.push_back(theme.theme_name + "|" + s.questions->current_theme() + "|" + s.saved_name());
    });
    ThemeData* leer = s.theme("Leer");
    s.themes->apply_theme(leer);
    // With the file gone, the second apply shows that saving does not depend on a change of theme.
    fs::remove(user.path() / "settings.cfg");
    s.themes->apply_theme(leer);
    // Without a preference the start applied and saved the first theme, so this is the name the
    // file still held at the first signal.
    const std::string before = s.themes->get_all_themes().front()->theme_name;
    ASSERT_EQ(seen.size(), 2u) << "the current theme applied again signals again";
    // The question service already says leer while the file still has the old name: a listener
    // that reads settings.cfg during the signal gets the previous theme.
    EXPECT_EQ(seen[0], "Leer|leer|" + before);
    EXPECT_EQ(seen[1], "Leer|leer|<no file>");
    EXPECT_EQ(s.saved_name(), "Leer") << "and the preference file is written again";
}

TEST(ThemeManager, ANullThemeIsLoggedAndChangesNothing) {
    TempFolder user;
    Services s(kThemes, user.path());
    ThemeData* before = s.themes->current_theme();
    int signals = 0;
    s.themes->theme_changed.connect([&](ThemeData&) { ++signals; });
    // Removed so that a write by the refused call would show up as a new file.
    fs::remove(user.path() / "settings.cfg");
    s.themes->apply_theme(nullptr);
    // Compares the whole list, so there must be exactly one error.
    EXPECT_EQ(s.env.logged().errors(), std::vector<std::string>{"Theme ist leer"});
    EXPECT_EQ(s.themes->current_theme(), before);
    EXPECT_EQ(signals, 0);
    EXPECT_FALSE(fs::exists(user.path() / "settings.cfg"));
}

TEST(ThemeManager, AThemeWithoutOverlayLoadsItsAssetsAgainAtEveryApply) {
    TempFolder user;
    Services s(kThemes, user.path());
    // The start has already applied a theme and may have loaded a bg.png of its own, so only the
    // difference from here counts.
    const int no_overlay_bg = s.images->loads_of("bg.png");
    s.themes->apply_theme(s.theme("No Overlay"));
    s.themes->apply_theme(s.theme("No Overlay"));
    // The overlay decides whether a theme counts as loaded. Without one, both applies read the
    // background again; Maerchen has one and is read only once below.
    EXPECT_EQ(s.images->loads_of("bg.png"), no_overlay_bg + 2);
    // Pictures are decoded when a theme is first shown, not when it is found.
    const int overlays = s.images->loads_of("overlay.png");
    s.themes->apply_theme(s.theme("Maerchen"));
    EXPECT_EQ(s.images->loads_of("overlay.png"), overlays + 1);
    s.themes->apply_theme(s.theme("Maerchen"));
    EXPECT_EQ(s.images->loads_of("overlay.png"), overlays + 1) << "a theme with an overlay keeps its assets";
}

TEST(ThemeManager, WorksWithoutTheQuestionService) {
    TempFolder user;
    Services s(kThemes, user.path(), /*with_questions=*/false);
    ASSERT_TRUE(s.themes->current_theme());
    // Choosing and saving must work without anybody to tell about the questions; s.questions is
    // null in this test.
    s.themes->apply_theme(s.theme("Kaputt"));
    EXPECT_EQ(s.saved_name(), "Kaputt");
}

TEST(ThemeManager, QuestionServiceLearnsOnlyOfThemesWithAReadableFile) {
    TempFolder user;
    Services s(kThemes, user.path());
    s.themes->apply_theme(s.theme("Maerchen"));
    s.themes->apply_theme(s.theme("Kaputt"));
    // The question service stays with the last theme whose file it could read, so it can name a
    // different theme from the one just applied.
    EXPECT_EQ(s.questions->current_theme(), "maerchen") << "a file that does not parse is not recorded";
}

// Whatever carries a question file's name but cannot be read (a pipe, a device, a loop of
// links) gives no questions: such a theme is not offered, the log says why, and a real
// question file beside such a name is still found, wherever the listing puts it.
TEST(ThemeManager, AQuestionFileThatCannotBeReadIsNamedInTheLogAndItsThemeNotOffered) {
    TempFolder tree, user;
    tree.write("resources/themes/echt/b.json", R"({"questions":[{"id":1,"difficulty":1}]})");
    // Seven pipes surround the one real file b.json: one sorts before it and six after. In a
    // listing without a fixed order, a pipe will very likely come first as well, so a search that
    // gave up at the first unreadable name would lose the theme.
    for (const char* pipe : {"a.json", "c.json", "d.json", "e.json", "f.json", "g.json", "h.json"}) {
        ASSERT_EQ(::mkfifo((tree.path() / "resources/themes/echt" / pipe).c_str(), 0600), 0);
    }
    fs::create_directories(tree.path() / "resources/themes/rohr");
    // Opening a pipe for reading normally waits until somebody writes to it. Here nobody does, so
    // a service that simply opened the file would hang the start.
    ASSERT_EQ(::mkfifo((tree.path() / "resources/themes/rohr/rohr.json").c_str(), 0600), 0);
    fs::create_directories(tree.path() / "resources/themes/null");
    // The name leads through a link to a device that never ends, so reading until the end of the
    // file would not finish. Judging the link alone would miss this; its target has to be looked
    // at.
    fs::create_symlink("/dev/zero", tree.path() / "resources/themes/null/null.json");
    fs::create_directories(tree.path() / "resources/themes/kreis");
    // The relative target is resolved inside the same folder, so the link points to itself.
    fs::create_symlink("kreis.json", tree.path() / "resources/themes/kreis/kreis.json");
    Services s(tree.path(), user.path());
    ASSERT_EQ(s.themes->get_all_themes().size(), 1u);
    EXPECT_EQ(s.themes->get_all_themes().front()->theme_name, "Echt");
    EXPECT_EQ(s.themes->get_all_themes().front()->question_count, 1);
    const auto warnings = s.env.logged().warnings();
    const auto said = [&](const std::string& text) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(text) != std::string::npos; });
    };
    // Each warning gives the full path and the kind of thing found there, so a player can tell
    // which file to replace.
    EXPECT_TRUE(said("resources/themes/rohr/rohr.json: is a named pipe"));
    EXPECT_TRUE(said("resources/themes/null/null.json: is a device"));
    EXPECT_TRUE(said("resources/themes/kreis/kreis.json: is a loop of symbolic links"));
    EXPECT_TRUE(said(std::string(ThemeManager::UNREADABLE_QUESTION_FILE)));
}

TEST(ThemeManager, NoThemeFolderMeansNoThemeAndNoApply) {
    struct TreeCase {
        const char* name;
        fs::path root;
        bool make_base;
    };
    TempFolder empty;
    fs::create_directories(empty.path() / "with_base/resources/themes");
    // Three ways to have no theme: folders without question files, a base folder with nothing in
    // it and no base folder at all. The service must start in each case and log no error.
    for (const TreeCase& c : {TreeCase{"sub-folders without question files", fs::path(BQ_FIXTURES_DIR) / "no_theme_folders", false},
                             TreeCase{"empty base folder", empty.path() / "with_base", true},
                             TreeCase{"missing base folder", empty.path() / "nothing", false}}) {
        // Each round has its own user folder, so a settings file from an earlier case cannot
        // disturb the check below.
        TempFolder user;
        Services s(c.root, user.path());
        EXPECT_TRUE(s.themes->has_started()) << c.name;
        EXPECT_TRUE(s.themes->get_all_themes().empty()) << c.name;
        EXPECT_EQ(s.themes->current_theme(), nullptr) << c.name;
        // Nothing was applied, so nothing may be saved either.
        EXPECT_FALSE(fs::exists(user.path() / "settings.cfg")) << c.name;
        EXPECT_TRUE(s.env.logged().errors().empty()) << c.name;
    }
}

TEST(ThemeManager, AFailedPreferenceWriteLeavesTheOldFileWhole) {
    TempFolder user;
    const std::string old = "[settings]\ntheme=\"Leer\"\n";
    user.write("settings.cfg", old);
    // A folder occupies the name of the temporary file, so that file cannot be written and the old
    // settings.cfg is not replaced. It is set up before the start, whose own save then fails too.
    fs::create_directories(user.path() / platform::UserDataFolder::temp_name_for("settings.cfg"));
    Services s(kThemes, user.path());
    s.themes->apply_theme(s.theme("Maerchen"));
    // A failed save does not undo the apply: the theme holds for this run, and only the next start
    // goes back to Leer.
    EXPECT_EQ(s.themes->current_theme(), s.theme("Maerchen"));
    EXPECT_EQ(platform::UserDataFolder(user.path()).read_text("settings.cfg"), old);
}

// The expected text is a pattern searched for in the child's output, so it does not have to cover
// the whole of it.
struct UnlistableCase {
    const char* file;
    const char* expected;
};

class UnlistableFolderReaders : public testing::TestWithParam<UnlistableCase> {};

// A theme folder without a listing: the theme service tries the folder name and its
// capitalised form, the question bank also the upper- and lower-case names.
TEST_P(UnlistableFolderReaders, AcceptDifferentNames) {
    const UnlistableCase& c = GetParam();
    TempFolder root, user;
    // Difficulty 3 counts as hard, which is where the 1 in "Tiere:1" comes from; it also shows
    // that the file was read and not only found.
    root.write(std::string("resources/themes/tiere/") + c.file, R"({"questions":[{"id":1,"difficulty":3}]})");
    testing_support::UnlistableFolder unlistable(root.path() / "resources/themes/tiere");
    // The services are built inside the child, after root is given up, because they already search
    // the folders while starting. Root could list the folder regardless of its permissions.
    EXPECT_EXIT(
        {
            if (!testing_support::drop_root()) testing_support::report_and_exit("could not drop root");
            Services s(root.path(), user.path());
            std::string seen = "themes=";
            for (const auto& t : s.themes->get_all_themes()) seen += t->theme_name + ":" + std::to_string(t->hard_count) + ",";
            seen += " bank=";
            for (const auto& t : s.questions->available_themes()) seen += t + ",";
            seen += " questions=" + std::to_string(s.questions->get_all_themes_question_count());
            testing_support::report_and_exit(seen);
        },
        testing::ExitedWithCode(0), c.expected);
}

// TIERE.json splits the two readers: the question bank offers a theme that the theme service does
// not know. Tiere.JSON is found by neither, as only the name is varied and the extension has to be
// in lower case.
INSTANTIATE_TEST_SUITE_P(
    Names, UnlistableFolderReaders,
    testing::Values(UnlistableCase{"tiere.json", "themes=Tiere:1, bank=tiere, questions=1"},
                    UnlistableCase{"Tiere.json", "themes=Tiere:1, bank=tiere, questions=1"},
                    UnlistableCase{"TIERE.json", "themes= bank=tiere, questions=1"},
                    UnlistableCase{"Tiere.JSON", "themes= bank= questions=0"}));

}  // namespace

namespace {

// Without a listing of the base folder the theme service takes its six known names, in their
// order; a folder of another name is not found.
TEST(ThemeManagerDeathTest, AnUnlistableBaseFolderFallsBackToTheSixKnownNames) {
    TempFolder root, user;
    // Written in another order than the expected one, so the result shows the service's own order.
    // The folder weltall is the seventh and must not turn up.
    for (const char* folder : {"englisch", "weltall", "maerchen", "allgemein", "unterwasser", "gaming", "tiere"}) {
        root.write(std::string("resources/themes/") + folder + "/q.json", R"({"questions":[{"id":1}]})");
    }
    // Only the base folder loses its listing. The theme folders below can still be listed, which
    // is how q.json is found in them.
    testing_support::UnlistableFolder unlistable(root.path() / "resources/themes");
    // The closing "end" in the pattern follows directly after Englisch, so a further theme at the
    // end of the list would not match.
    EXPECT_EXIT(
        {
            if (!testing_support::drop_root()) testing_support::report_and_exit("could not drop root");
            Services s(root.path(), user.path(), /*with_questions=*/false);
            std::string seen = "themes=";
            for (const auto& t : s.themes->get_all_themes()) seen += t->theme_name + ",";
            testing_support::report_and_exit(seen + " end");
        },
        testing::ExitedWithCode(0), "themes=Allgemein,Gaming,Tiere,Unterwasser,Maerchen,Englisch, end");
}

}  // namespace
