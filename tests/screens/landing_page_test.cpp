/*
 * Drives the landing page and its options, theme and highscore windows the way a player would,
 * then checks what they show and what the services and saved files hold. Each test builds a small
 * resource tree and an empty user folder, starts a screen fixture on both and presses controls by
 * name or by tapping their centre. Starting again on the same two folders plays a restart, which
 * is how the tests prove that a choice was saved. A derived fixture adds a file chooser played by
 * the test and a theme importer, for loading a theme of the player's own.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/speech_service.h"
#include "platform/audio/scripted_synthesizer.h"
#include "platform/io/file_pick.h"
#include "platform/io/json.h"
#include "platform/io/user_data_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/h_slider.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/window.h"
#include "screens/highscore_menu.h"
#include "screens/landing_page.h"
#include "screens/screen_fixture.h"
#include "support/later_packages.h"
#include "support/temp_folder.h"
#include "themes/theme_data.h"
#include "screens/theme_selector.h"
#include "themes/own_theme_import.h"

namespace {

using namespace platform;
using testing_support::ScreenFixture;
using testing_support::TempFolder;

constexpr const char* kLanding = "scenes/main/landing_page";

// Works byte by byte, which is enough for the plain names it is given here, such as "Gaming" to
// "gaming". The cast to unsigned char is needed because std::tolower is undefined for negative
// values, which the bytes of an umlaut can have where char is signed.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A question file with the given number of questions per level.
std::string questions(int easy, int medium, int hard) {
    // The three levels go into one list, easy first, and the text takes its number from the list's
    // size before the push. So questions(2, 1, 1) gives "Frage 0" to "Frage 3" with the
    // difficulties 1, 1, 2 and 3. The first answer is the right one, written as an object, while
    // the two wrong ones are bare strings.
    Json list = Json::array();
    const auto add = [&](int count, int level) {
        for (int i = 0; i < count; ++i) {
            list.push_back({{"question", "Frage " + std::to_string(list.size())},
                            {"answers", Json::array({{{"text", "A"}, {"correct", true}}, "B", "C"})},
                            {"difficulty", level}});
        }
    };
    add(easy, 1);
    add(medium, 2);
    add(hard, 3);
    return write_json(Json{{"questions", list}});
}

// A resource tree with the shipped landing page and three small themes of known counts. It has
// no game screen, so "Neues Spiel" has nothing to open.
class LandingPageTest : public ::testing::Test {
protected:
    LandingPageTest() {
        const std::filesystem::path data = BQ_DATA_DIR;
        std::filesystem::create_directories(tree.path() / "scenes/main");
        // The landing page and the windows it embeds.
        for (const char* scene : {"landing_page.scene", "player_picker.scene", "progress_view.scene", "theme_card.scene"}) {
            std::filesystem::copy_file(data / "scenes/main" / scene, tree.path() / "scenes/main" / scene);
        }
        // Several tests rely on these counts. Tiere has 4 questions, Gaming 5 and Musik 2, which
        // makes 11 in total: 6 easy, 2 medium and 3 hard. Gaming has no medium question and Musik
        // no hard one, so a count of 0 is covered too.
        tree.write("resources/themes/tiere/tiere.json", questions(2, 1, 1));
        tree.write("resources/themes/gaming/gaming.json", questions(3, 0, 2));
        tree.write("resources/themes/musik/musik.json", questions(1, 1, 0));
    }

    // Starts the program's services on the tree, as a (re)start does, and opens the landing page;
    // with a voice when one is given.
    ScreenFixture& start(std::unique_ptr<SpeechSynthesizer> voice = nullptr) {
        // The old services go before the new ones are built, since a plain assignment would keep
        // both alive on the same user folder for a while. References and element pointers taken
        // from an earlier start dangle from here on.
        app.reset();
        app = std::make_unique<ScreenFixture>(tree.path(), user.path(), 1234, Viewport::kDesignSize, std::move(voice));
        EXPECT_NE(app->open(kLanding), nullptr);
        return *app;
    }

    game::ThemeSelector& selector() { return *app->find_as<game::ThemeSelector>("ThemeSelector"); }
    // Looks a theme up by its shown name, "Tiere", not by its key, "tiere". A miss fails the test
    // without stopping it and returns null, so a name passed on from here has to exist. The
    // pointer belongs to the theme service and lasts no longer than the current app.
    game::ThemeData* theme(const std::string& name) {
        for (const auto& t : app->themes().get_all_themes()) {
            if (t->theme_name == name) return t.get();
        }
        ADD_FAILURE() << "no theme " << name;
        return nullptr;
    }
    // Taps the middle of the card's button on the screen instead of calling a handler, so the
    // press takes the same way as a player's and something lying above the card would catch it. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    void press_card(const std::string& name) {
        const Button* b = selector().theme_button(theme(name));
        ASSERT_NE(b, nullptr);
        const Rect2 r = b->global_rect();
        app->tap(r.position + r.size / 2.0);
    }
    // Presses the control `name` inside the window `window` (several windows have a BackButton).
    void press_in(const char* window, const char* name) {
        // The search begins at the window, so the control found is the one inside it, whatever
        // else on the page has the same name. The window itself must exist.
        auto* c = dynamic_cast<Control*>(app->find(window)->find_descendant(name));
        ASSERT_NE(c, nullptr) << window << "/" << name;
        const Rect2 r = c->global_rect();
        app->tap(r.position + r.size / 2.0);
    }
    std::string card_text(const std::string& name) { return selector().theme_button(theme(name))->text(); }
    bool exists(const char* file) const { return std::filesystem::exists(user.path() / file); }
    // Returns the whole file as it is on disk. A file that is missing or cannot be opened reads as
    // an empty string, so a test that needs to know whether it was written asks exists() instead.
    std::string read(const char* file) const {
        std::ifstream in(user.path() / file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Members are destroyed in reverse order, so the app goes before the two folders it works on.
    // Keep it declared last.
    TempFolder tree;
    TempFolder user;
    std::unique_ptr<ScreenFixture> app;
};

TEST_F(LandingPageTest, OpensWithItsWindowsHiddenAndEachButtonShowsItsWindow) {
    ScreenFixture& a = start();
    for (const char* w : {"OptionSelector", "ThemeSelector", "HighscoreMenu"}) EXPECT_FALSE(a.shows(w)) << w;
    const std::pair<const char*, const char*> pairs[] = {
        {"ButtonOptions", "OptionSelector"}, {"ButtonHighscore", "HighscoreMenu"}, {"ButtonTheme", "ThemeSelector"}};
    for (const auto& [button, window] : pairs) {
        ASSERT_TRUE(a.press(button));
        EXPECT_TRUE(a.shows(window)) << window;
        // An open window takes every press: the page's buttons beneath are out of reach.
        a.press("ButtonExit");
        EXPECT_FALSE(a.loop().quitting());
        // Hidden directly, without its back button, so that this test depends only on the opening
        // buttons.
        a.find(window)->hide();
        a.step();
    }
    // The same press that did nothing under each window now quits, which shows that it was the
    // open window that held it back and not a dead button.
    a.press("ButtonExit");
    EXPECT_TRUE(a.loop().quitting());
}

// While a window is open the page beneath is dimmed, under the window, and not after it closes.
TEST_F(LandingPageTest, TheDimmerLiesUnderEveryOpenWindowAndGoesWithIt) {
    ScreenFixture& a = start();
    EXPECT_FALSE(a.shows("Dimmer"));
    // One pointer serves the whole loop: the same dimmer is shown and hidden again for each of the
    // three windows.
    const Element* dimmer = a.find("Dimmer");
    ASSERT_NE(dimmer, nullptr);
    const std::pair<const char*, const char*> pairs[] = {
        {"ButtonOptions", "OptionSelector"}, {"ButtonHighscore", "HighscoreMenu"}, {"ButtonTheme", "ThemeSelector"}};
    for (const auto& [button, window] : pairs) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(a.press(button));
        a.step();
        EXPECT_TRUE(a.shows("Dimmer"));
        // The smaller index puts the dimmer beneath the window. With a larger one it would cover
        // the window as well as the page.
        EXPECT_LT(dimmer->index(), a.find(window)->index()) << "the window itself is not dimmed";
        a.find(window)->hide();
        a.step();
        EXPECT_FALSE(a.shows("Dimmer"));
    }
}

TEST_F(LandingPageTest, EscapeClosesEachWindowAsItsBackButtonDoes) {
    ScreenFixture& a = start();
    const std::pair<const char*, const char*> pairs[] = {
        {"ButtonOptions", "OptionSelector"}, {"ButtonHighscore", "HighscoreMenu"}, {"ButtonTheme", "ThemeSelector"}};
    for (const auto& [button, window] : pairs) {
        ASSERT_TRUE(a.press(button));
        ASSERT_TRUE(a.shows(window)) << window;
        a.key(Key::Escape);
        EXPECT_FALSE(a.shows(window)) << window;
        // Escape must be used up by the window. Were it passed on to the page, the screen could
        // change or be left.
        EXPECT_EQ(a.screen()->name(), "LandingPage");
    }
}

// Walks through the active levels: {1, 2, 3} at the start, {1, 3} without Mittel, all three again,
// then {3} once Leicht and Mittel are off. Each press is checked on the button's mark and in the
// question service, so the two cannot drift apart unnoticed.
TEST_F(LandingPageTest, DifficultyMarksFollowTheQuestionServiceAndTheLastLevelStaysOn) {
    ScreenFixture& a = start();
    a.press("ButtonOptions");
    EXPECT_EQ(a.text_of("ButtonLeicht"), "[x] Leicht");
    EXPECT_EQ(a.text_of("ButtonMittel"), "[x] Mittel");
    EXPECT_EQ(a.text_of("ButtonSchwer"), "[x] Schwer");

    a.press("ButtonMittel");
    EXPECT_EQ(a.text_of("ButtonMittel"), "[ ] Mittel");
    EXPECT_FALSE(a.questions().is_difficulty_active(2));
    a.press("ButtonMittel");
    EXPECT_EQ(a.text_of("ButtonMittel"), "[x] Mittel");

    a.press("ButtonLeicht");
    a.press("ButtonMittel");
    EXPECT_EQ(a.questions().active_difficulties(), (std::vector<int>{3}));
    // The file is compared as text before and after the refused press, which would also catch a
    // needless rewrite with other contents.
    const std::string saved = read("quiz_settings.cfg");
    // The only level left refuses to go: mark, levels and file stay as they are.
    a.press("ButtonSchwer");
    EXPECT_EQ(a.text_of("ButtonSchwer"), "[x] Schwer");
    EXPECT_EQ(a.questions().active_difficulties(), (std::vector<int>{3}));
    EXPECT_EQ(read("quiz_settings.cfg"), saved);

    // A change made elsewhere shows the next time the window opens, with the same fixed look.
    a.press("BackButton");
    EXPECT_FALSE(a.shows("OptionSelector"));
    // Goes past the window straight to the service while the window is closed, taking the levels
    // from {3} to {1, 3}. The mark can only be right afterwards if opening the window reads the
    // service again.
    a.questions().toggle_difficulty(1);
    a.press("ButtonOptions");
    EXPECT_EQ(a.text_of("ButtonLeicht"), "[x] Leicht");
    const auto* leicht = a.find_as<Button>("ButtonLeicht");
    EXPECT_EQ(leicht->text_style().color, game::LandingPage::OPTION_COLOR_NORMAL);
    EXPECT_EQ(leicht->text_style().outline_size, game::LandingPage::OPTION_OUTLINE_NORMAL);
}

// The inner block ends the use of the first fixture before the second start destroys it. After the
// restart the flag is read from the service before the window opens, so it must come from the
// saved file and not from a press.
TEST_F(LandingPageTest, ShowAnswerFlipsItsMarkAndTheFlagSurvivesARestart) {
    {
        ScreenFixture& a = start();
        a.press("ButtonOptions");
        EXPECT_EQ(a.text_of("ButtonShowAnswer"), "[ ] Richtige Antwort zeigen");
        a.press("ButtonShowAnswer");
        EXPECT_EQ(a.text_of("ButtonShowAnswer"), "[x] Richtige Antwort zeigen");
        EXPECT_TRUE(a.questions().show_correct_answer());
    }
    ScreenFixture& again = start();
    EXPECT_TRUE(again.questions().show_correct_answer());
    again.press("ButtonOptions");
    EXPECT_EQ(again.text_of("ButtonShowAnswer"), "[x] Richtige Antwort zeigen");
    // Switching off after the restart shows that the loaded flag can be toggled like a fresh one
    // and that the mark goes back with it.
    again.press("ButtonShowAnswer");
    EXPECT_EQ(again.text_of("ButtonShowAnswer"), "[ ] Richtige Antwort zeigen");
    EXPECT_FALSE(again.questions().show_correct_answer());
}

TEST_F(LandingPageTest, LargeTextIsOffAtFirstAndTheChoiceSurvivesARestart) {
    {
        ScreenFixture& a = start();
        a.press("ButtonOptions");
        EXPECT_EQ(a.text_of("ButtonLargeText"), "[ ] Große Schrift");
        // The default is checked in the service as well as on the button, since a wrong mark and a
        // wrong flag are different mistakes.
        EXPECT_FALSE(a.questions().large_answer_text());
        a.press("ButtonLargeText");
        EXPECT_EQ(a.text_of("ButtonLargeText"), "[x] Große Schrift");
        EXPECT_TRUE(a.questions().large_answer_text());
    }
    ScreenFixture& again = start();
    EXPECT_TRUE(again.questions().large_answer_text());
    again.press("ButtonOptions");
    EXPECT_EQ(again.text_of("ButtonLargeText"), "[x] Große Schrift");
    again.press("ButtonLargeText");
    EXPECT_FALSE(again.questions().large_answer_text());
}

TEST_F(LandingPageTest, ReadAloudIsOffAtFirstAndTheChoiceSurvivesARestart) {
    {
        // The scripted voice stands in for a real one. Without a usable voice the option would be
        // greyed and the presses below would do nothing.
        ScreenFixture& a = start(std::make_unique<ScriptedSynthesizer>());
        a.press("ButtonOptions");
        auto* option = a.find_as<Button>("ButtonReadAloud");
        ASSERT_TRUE(option);
        EXPECT_EQ(option->text(), "[ ] Fragen vorlesen");
        EXPECT_FALSE(option->disabled());
        EXPECT_FALSE(a.shows("ReadAloudHint"));
        a.press("ButtonReadAloud");
        EXPECT_EQ(option->text(), "[x] Fragen vorlesen");
        EXPECT_TRUE(a.questions().read_questions_aloud());
        // The key is looked for in the file itself, so a flag held only in memory would fail here,
        // before the restart is even tried.
        EXPECT_NE(read("quiz_settings.cfg").find("read_questions_aloud=true"), std::string::npos);
        EXPECT_TRUE(a.sound().speech()->is_speaking()) << "the voice says that it will read";
    }
    ScreenFixture& again = start(std::make_unique<ScriptedSynthesizer>());
    EXPECT_TRUE(again.questions().read_questions_aloud());
    again.press("ButtonOptions");
    EXPECT_EQ(again.text_of("ButtonReadAloud"), "[x] Fragen vorlesen");
    again.press("ButtonReadAloud");
    EXPECT_EQ(again.text_of("ButtonReadAloud"), "[ ] Fragen vorlesen");
    EXPECT_FALSE(again.questions().read_questions_aloud());
    // Speech starts when the option is switched on, not when it is switched off. The second
    // fixture was started with the option already on, so this also shows that nothing is still
    // being read from the start.
    EXPECT_FALSE(again.sound().speech()->is_speaking());
    EXPECT_NE(read("quiz_settings.cfg").find("read_questions_aloud=false"), std::string::npos);
}

TEST_F(LandingPageTest, WithoutAVoiceReadAloudIsGreyedAndSaysWhy) {
    // The two ways to have no usable voice. With attached false the page gets no synthesiser at
    // all and the languages go unused; with attached true it gets one that speaks only the
    // languages listed, here English.
    struct Case {
        const char* name;
        std::vector<std::string> languages;
        bool attached;
        std::string_view reason;
    };
    const Case cases[] = {{"no synthesiser", {"de"}, false, game::SpeechService::NO_SYNTHESIZER_TEXT},
                          {"no German voice", {"en"}, true, game::SpeechService::NO_GERMAN_VOICE_TEXT}};
    for (const Case& c : cases) {
        ScreenFixture& a = start(c.attached ? std::make_unique<ScriptedSynthesizer>(c.languages) : nullptr);
        a.press("ButtonOptions");
        auto* option = a.find_as<Button>("ButtonReadAloud");
        ASSERT_TRUE(option) << c.name;
        EXPECT_TRUE(option->disabled()) << c.name;
        EXPECT_TRUE(a.shows("ReadAloudHint")) << c.name;
        // Each cause has its own text, so showing the hint is not enough: it must be the one that
        // fits the case.
        EXPECT_EQ(a.text_of("ReadAloudHint"), c.reason) << c.name;
        a.press("ButtonReadAloud");
        EXPECT_EQ(option->text(), "[ ] Fragen vorlesen") << c.name;
        EXPECT_FALSE(a.questions().read_questions_aloud()) << c.name;
        // The rest of the window works as ever.
        a.press("ButtonShowAnswer");
        EXPECT_TRUE(a.questions().show_correct_answer()) << c.name;
        // The second press puts the flag back. Both cases share one user folder, so a flag left on
        // would be loaded by the next start, and the single press there would switch it off and
        // fail the check above.
        a.press("ButtonShowAnswer");
    }
}

TEST_F(LandingPageTest, FirstRunSlidersStartAtTheDefaultVolumeAndWriteOnlyWhenMoved) {
    ScreenFixture& a = start();
    a.press("ButtonOptions");
    auto* music = a.find_as<HSlider>("MusicSlider");
    auto* sfx = a.find_as<HSlider>("SfxSlider");
    ASSERT_TRUE(music && sfx);
    EXPECT_DOUBLE_EQ(music->value(), 0.8);
    EXPECT_DOUBLE_EQ(sfx->value(), 0.8);
    // Changing a level writes quiz_settings.cfg, while the volumes live in settings.json. Opening
    // the window, changing something else and closing it must therefore not create the volume
    // file.
    a.press("ButtonMittel");
    a.press("BackButton");
    EXPECT_FALSE(exists("settings.json"));

    a.press("ButtonOptions");
    // A tap at the left end of the effects slider turns it down to 0.
    const Rect2 r = sfx->global_rect();
    // One unit inside the left edge, so that the tap still hits the slider. The value is
    // nevertheless expected to be exactly 0 and not a small fraction.
    a.tap({r.position.x + 1.0, r.position.y + r.size.y / 2.0});
    EXPECT_DOUBLE_EQ(sfx->value(), 0.0);
    EXPECT_DOUBLE_EQ(a.sound().get_sfx_volume(), 0.0);
    const Json saved = parse_json(read("settings.json"));
    // The fallback of -1 lies outside the range of a volume, so a missing key cannot pass for a
    // stored 0. Moving one slider stores both volumes, which is why the untouched music volume is
    // in the file with its default of 0.8.
    EXPECT_EQ(saved.value("sfx_volume", -1.0), 0.0);
    EXPECT_EQ(saved.value("music_volume", -1.0), 0.8);

    // A restart starts the sliders at the stored volumes.
    ScreenFixture& again = start();
    EXPECT_DOUBLE_EQ(again.find_as<HSlider>("SfxSlider")->value(), 0.0);
    EXPECT_DOUBLE_EQ(again.find_as<HSlider>("MusicSlider")->value(), 0.8);
}

TEST_F(LandingPageTest, HighscoreWindowPadsTheFileAndShowsEachRowTrimmed) {
    ScreenFixture& a = start();
    // The file is read before the window has been opened, so the padding to 20 entries is already
    // done by the time the page stands.
    const Json padded = parse_json(read("highscores.json"));
    ASSERT_TRUE(padded.is_array());
    EXPECT_EQ(padded.size(), 20u);
    a.press("ButtonHighscore");
    EXPECT_EQ(a.text_of("Row1"), "1. ----- - 0");
    EXPECT_EQ(a.text_of("Row20"), "20. ----- - 0");

    // Read afresh before every showing, in file order, only the first 20 of a longer list.
    Json list = Json::array();
    // The three entries cover a name to trim with a score to cut (300.7 shows as 300), a blank
    // name that shows as dashes, and a missing score that counts as 0. The blank one has the
    // highest score but stays second, which proves that the window does not sort.
    list.push_back({{"name", "  Anna  "}, {"score", 300.7}});
    list.push_back({{"name", "   "}, {"score", 900}});
    list.push_back({{"name", "Ben"}});
    // Brings the list to 25 entries. Row 20 is the entry at index 19, and with three entries in
    // front that is P16.
    for (int i = 0; i < 22; ++i) list.push_back({{"name", "P" + std::to_string(i)}, {"score", 10}});
    ASSERT_TRUE(a.loop().backend<UserDataFolder>()->write_text("highscores.json", write_json(list)));
    press_in("HighscoreMenu", "BackButton");
    EXPECT_FALSE(a.shows("HighscoreMenu"));
    a.press("ButtonHighscore");
    EXPECT_EQ(a.text_of("Row1"), "1. Anna - 300");
    EXPECT_EQ(a.text_of("Row2"), "2. ----- - 900");
    EXPECT_EQ(a.text_of("Row3"), "3. Ben - 0");
    EXPECT_EQ(a.text_of("Row20"), "20. P16 - 10");
    auto* entries = a.find("Entries");
    int rows = 0;
    // Rows of an earlier showing may still be children while they wait to be freed. Counting them
    // would give more than the 20 that belong to this showing.
    for (Element* e : entries->children()) rows += e->is_queued_for_free() ? 0 : 1;
    EXPECT_EQ(rows, 20);
    // Showing only 20 rows must not cut the file, which keeps its 25 entries.
    EXPECT_EQ(parse_json(read("highscores.json")).size(), 25u);
}

// Names that a normal game would hardly write, put into the file by hand. The long one is cut to
// 16 characters, the line breaks after Lena are trimmed away, and a name that is no string is
// shown as its JSON text. There the break stays written as a backslash and an n, so the row keeps
// to one line, and its 12 characters are short enough to stay whole.
TEST_F(LandingPageTest, HighscoreRowsShowDamagedNamesOnOneShortLine) {
    ScreenFixture& a = start();
    Json list = Json::array();
    list.push_back({{"name", std::string(100'000, 'W')}, {"score", 900}});
    list.push_back({{"name", "Lena\n\n\n\n\n\n\n\n"}, {"score", 800}});
    list.push_back({{"name", Json::array({"Mia\nTom"})}, {"score", 700}});
    ASSERT_TRUE(a.loop().backend<UserDataFolder>()->write_text("highscores.json", write_json(list)));
    a.press("ButtonHighscore");
    EXPECT_EQ(a.text_of("Row1"), "1. " + std::string(16, 'W') + " - 900");
    EXPECT_EQ(a.text_of("Row2"), "2. Lena - 800");
    EXPECT_EQ(a.text_of("Row3"), "3. [\"Mia\\nTom\"] - 700");
}

TEST_F(LandingPageTest, AFirstStartAsksShowsAndChecksTheDefaultThemeWhereverItIsListed) {
    // Folders are listed in the file system's order (creation order on some, newest first on
    // others): written between and after the others, the default folder is first in neither.
    tree.write("resources/themes/allgemein/allgemein.json", questions(1, 1, 1));
    tree.write("resources/themes/zoo/zoo.json", questions(1, 0, 0));
    ScreenFixture& a = start();
    ASSERT_NE(a.themes().current_theme(), nullptr);
    EXPECT_EQ(a.themes().current_theme()->theme_name, "Allgemein");
    // The theme service and the question service each keep their own idea of what is chosen, so
    // both are checked. A page dressed as Allgemein that asks other questions would pass the first
    // check only.
    EXPECT_EQ(a.questions().active_themes(), std::vector<std::string>{"allgemein"});
    for (const auto& question : a.questions().filtered_all_themes()) {
        EXPECT_EQ(json_string(*question, "_theme"), "allgemein");
    }
    a.press("ButtonTheme");
    for (const auto& t : a.themes().get_all_themes()) {
        // Goes through the cards of all themes, since an extra mark on another card would be as
        // wrong as a missing one on the default.
        EXPECT_EQ(card_text(t->theme_name), (t->theme_name == "Allgemein" ? "[X] " : "[ ] ") + t->theme_name);
    }
    EXPECT_FALSE(a.shows("SkinHBox"));
}

TEST_F(LandingPageTest, TwoSavedThemesAreSelectedAndGiveTheModeBonusAssoonAsThePageExists) {
    {
        ScreenFixture& a = start();
        a.questions().set_active_themes({"tiere", "musik"});
    }
    // Built without start(), which would open the page at once. The gap between the services and
    // the page is needed to see the bonus at 0.0 first, although two themes are already saved, and
    // at 0.2 as soon as the page is open.
    app = std::make_unique<ScreenFixture>(tree.path(), user.path());
    EXPECT_DOUBLE_EQ(app->questions().mode_bonus(), 0.0);
    ASSERT_NE(app->open(kLanding), nullptr);
    EXPECT_DOUBLE_EQ(app->questions().mode_bonus(), 0.2);
    EXPECT_EQ(card_text("Tiere"), "[X] Tiere");
    EXPECT_EQ(card_text("Musik"), "[X] Musik");
    EXPECT_EQ(card_text("Gaming"), "[ ] Gaming");
    app->press("ButtonTheme");
    EXPECT_TRUE(app->shows("SkinHBox"));
}

// Which theme is selected at first is not fixed here, so the other two are worked out from it. If
// it is Gaming, Musik and Tiere follow; if it is Tiere, Gaming and Musik; if it is Musik, Gaming
// and Tiere. The three are different in each case, so each card press below adds a theme and does
// not take one away.
TEST_F(LandingPageTest, TheDropDownShowsOnlyWithSeveralThemesInTheOrderTheyWereChosen) {
    ScreenFixture& a = start();
    a.press("ButtonTheme");
    ASSERT_EQ(selector().selected_themes().size(), 1u);
    const std::string first = selector().selected_themes().front()->theme_name;
    EXPECT_FALSE(a.shows("SkinHBox"));
    const std::string second = first == "Gaming" ? "Musik" : "Gaming";
    const std::string third = first == "Tiere" ? "Musik" : "Tiere";
    press_card(second);
    press_card(third);
    ASSERT_TRUE(a.shows("SkinHBox"));
    auto* dropdown = a.find_as<OptionButton>("SkinDropdown");
    ASSERT_EQ(dropdown->item_count(), 3);
    EXPECT_EQ(dropdown->item_text(0), first);
    EXPECT_EQ(dropdown->item_text(1), second);
    EXPECT_EQ(dropdown->item_text(2), third);
    EXPECT_EQ(dropdown->selected(), 0);
    // Choosing the last theme by its card also sets the all-themes mark, without that button being
    // pressed. The bonus is 0.2 for three themes just as it is for two.
    EXPECT_EQ(a.text_of("ButtonAllThemes"), "[X] Fragen aus allen Themen");
    EXPECT_DOUBLE_EQ(a.questions().mode_bonus(), 0.2);

    // Choosing in the list dresses the screens with that theme and changes nothing else.
    const auto active = a.questions().active_themes();
    // Calls the drop-down's handler directly. The number is a place in the order of choosing, so 2
    // means the third theme.
    selector()._on_skin_selected(2);
    EXPECT_EQ(a.themes().current_theme()->theme_name, third);
    EXPECT_EQ(a.questions().active_themes(), active);

    // The same presses now take the themes away. The third one is dressing the screens at this
    // point, so its removal also tests who takes over.
    press_card(second);
    press_card(third);
    EXPECT_FALSE(a.shows("SkinHBox"));
    EXPECT_EQ(a.questions().active_themes(), (std::vector<std::string>{lower(first)}));
    // The current theme went with the selection: the first one left took its place.
    EXPECT_EQ(a.themes().current_theme()->theme_name, first);
    EXPECT_DOUBLE_EQ(a.questions().mode_bonus(), 0.0);
}

TEST_F(LandingPageTest, AnEmptySelectionWarnsLocksTheBackButtonAndIsNeverHandedOver) {
    ScreenFixture& a = start();
    a.press("ButtonTheme");
    // Both are kept from before the press, so that the checks below can tell an empty selection
    // held back by the window from one that reached the services.
    game::ThemeData* current = a.themes().current_theme();
    const auto active = a.questions().active_themes();
    EXPECT_FALSE(a.shows("WarningLabel"));
    press_card(current->theme_name);
    EXPECT_TRUE(selector().selected_themes().empty());
    EXPECT_TRUE(a.shows("WarningLabel"));
    auto* back = dynamic_cast<Button*>(selector().find_descendant("BackButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->disabled());
    EXPECT_FLOAT_EQ(back->tint().a, 0.5f);
    EXPECT_EQ(a.themes().current_theme(), current);
    EXPECT_EQ(a.questions().active_themes(), active);
    // The rectangle is taken once and used for both taps. The first lands on the locked button and
    // leaves the window open, the second lands on the same spot after a theme is chosen again and
    // closes it.
    const Rect2 r = back->global_rect();
    a.tap(r.position + r.size / 2.0);
    EXPECT_TRUE(a.shows("ThemeSelector"));

    press_card(current->theme_name);
    EXPECT_FALSE(back->disabled());
    EXPECT_FLOAT_EQ(back->tint().a, 1.0f);
    a.tap(r.position + r.size / 2.0);
    EXPECT_FALSE(a.shows("ThemeSelector"));
}

TEST_F(LandingPageTest, AllThemesTogglesBetweenEveryThemeAndTheCurrentOneAndTotalsCoverEveryTheme) {
    ScreenFixture& a = start();
    a.press("ButtonTheme");
    EXPECT_EQ(a.text_of("ButtonAllThemes"), "[ ] Fragen aus allen Themen");
    // Only one theme is selected here, yet the sums take in all three: 4 + 5 + 2 = 11, with 2 + 3
    // + 1 easy, 1 + 0 + 1 medium and 1 + 2 + 0 hard questions.
    EXPECT_EQ(a.text_of("Total"), "Gesamt: 11 Fragen");
    EXPECT_EQ(a.text_of("EasyTotal"), "Easy Peasy: 6");
    EXPECT_EQ(a.text_of("MediumTotal"), "Tricky: 2");
    EXPECT_EQ(a.text_of("HardTotal"), "Genius: 3");
    a.press("ButtonAllThemes");
    EXPECT_EQ(selector().selected_themes().size(), 3u);
    EXPECT_EQ(a.text_of("ButtonAllThemes"), "[X] Fragen aus allen Themen");
    EXPECT_EQ(a.questions().active_themes().size(), 3u);
    // Picking another theme to dress the screens, then all-themes again: only it stays.
    selector()._on_skin_selected(2);
    // Remembered before the press, because the theme that dresses the screens decides which one
    // stays selected. Keeping simply the first of the selection would fail the check below.
    game::ThemeData* dressing = a.themes().current_theme();
    a.press("ButtonAllThemes");
    ASSERT_EQ(selector().selected_themes().size(), 1u);
    EXPECT_EQ(selector().selected_themes().front(), dressing);
    EXPECT_EQ(a.text_of("ButtonAllThemes"), "[ ] Fragen aus allen Themen");
    EXPECT_EQ(a.text_of("Total"), "Gesamt: 11 Fragen");
}

// Each card comes from its description, wearing its theme's colour (lighter under the pointer,
// darker while pressed) and its theme's counts; the design-time card is gone.
TEST_F(LandingPageTest, EachThemeCardWearsItsThemesColourAndCounts) {
    app = std::make_unique<ScreenFixture>(tree.path(), user.path());
    // The colour is set between building the services and opening the page, so that it is in place
    // when the cards are made. That is why this test does not use start().
    theme("Gaming")->quiz_area_background = {0.8f, 0.3f, 0.1f, 1.0f};
    ASSERT_NE(app->open(kLanding), nullptr);
    ScreenFixture& a = *app;
    a.press("ButtonTheme");
    const std::map<std::string, std::vector<std::string>> counts = {
        {"Tiere", {"2", "1", "1"}}, {"Gaming", {"3", "0", "2"}}, {"Musik", {"1", "1", "0"}}};
    auto* grid = a.find("ThemeGrid");
    ASSERT_NE(grid, nullptr);
    std::size_t cards = 0;
    // Hidden children are left out, so the number is that of the cards a player can see. A
    // design-time card still showing would make it 4.
    for (const platform::Element* child : grid->children()) cards += child->visible() ? 1 : 0;
    EXPECT_EQ(cards, counts.size()) << "one card per theme, and no design-time card";
    // The plain sum of the three channels is enough to compare shades of one colour. For Gaming it
    // is 0.8 + 0.3 + 0.1 = 1.2, so the hover fill must come out above that and the pressed fill
    // below it.
    const auto brightness = [](platform::Color c) { return c.r + c.g + c.b; };
    for (const auto& [name, expected] : counts) {
        SCOPED_TRACE(name);
        const Button* button = selector().theme_button(theme(name));
        ASSERT_NE(button, nullptr);
        const platform::Color fill = theme(name)->quiz_area_background;
        EXPECT_EQ(button->style(Button::Look::Normal).fill, fill);
        EXPECT_EQ(button->style(Button::Look::Disabled).fill, fill);
        EXPECT_GT(brightness(button->style(Button::Look::Hover).fill), brightness(fill));
        EXPECT_LT(brightness(button->style(Button::Look::Pressed).fill), brightness(fill));
        // The counts are found from the button's parent, by paths below the card and not by name
        // alone, since each card has labels of the same names.
        const platform::Element* card = button->parent();
        ASSERT_NE(card, nullptr);
        const std::vector<std::string> shown = {dynamic_cast<const Label*>(card->node("Counts/Easy"))->text(),
                                                dynamic_cast<const Label*>(card->node("Counts/Medium"))->text(),
                                                dynamic_cast<const Label*>(card->node("Counts/Hard"))->text()};
        EXPECT_EQ(shown, expected);
    }
}

// The key of a theme whose name begins with an umlaut is lower-cased like the folder name, so
// choosing that theme alone asks its questions alone rather than every theme's.
TEST_F(LandingPageTest, AThemeBeginningWithAnUmlautCanBeChosenAlone) {
    tree.write("resources/themes/übungen/übungen.json", questions(2, 0, 0));
    ScreenFixture& a = start();
    a.press("ButtonTheme");
    const std::string first = selector().selected_themes().front()->theme_name;
    // The new theme may already be the first one selected, and pressing its card would then take
    // it away. Otherwise it is added before the first is dropped, so the selection is not empty in
    // between.
    if (first != "Übungen") {
        press_card("Übungen");
        press_card(first);
    }
    press_in("ThemeSelector", "BackButton");
    EXPECT_EQ(a.questions().active_themes(), (std::vector<std::string>{"übungen"}));
    // The theme has 2 questions, while a filter that matched nothing would fall back to all 13 of
    // the tree.
    ASSERT_EQ(a.questions().get_question_count(), 2u) << "the filter found nothing and fell back to every theme";
    for (const auto* q : a.questions().filtered_all_themes()) EXPECT_EQ(platform::json_string(*q, "_theme"), "übungen");
}

// In the browser a theme's pictures come when it is first chosen: the window says that it loads,
// and when they cannot be fetched it says so and the theme shown stays.
TEST_F(LandingPageTest, AThemeStillToComeSaysItLoadsAndOneThatCannotBeFetchedSaysSoAndTheCurrentStays) {
    ScreenFixture& a = start();
    game::ThemeData* current = a.themes().current_theme();
    ASSERT_NE(current, nullptr);
    game::ThemeData* other = theme(current->theme_name == "Gaming" ? "Tiere" : "Gaming");
    // The loop owns the package service, and the cast only gives the test its own type back so
    // that it can answer for it. The set names the one folder whose pictures are held back.
    auto& packages = static_cast<testing_support::LaterPackages&>(a.loop().attach<platform::ResourcePackages>(
        std::make_unique<testing_support::LaterPackages>(a.loop(), std::set<std::string>{other->folder_path})));
    a.press("ButtonTheme");
    EXPECT_FALSE(a.shows("ThemeStatusLabel"));
    press_card(other->theme_name);
    // Dropping the current theme leaves the other one alone in the selection, so it has to dress
    // the screens and its pictures are needed. Until they come the old theme stays current.
    press_card(current->theme_name);
    EXPECT_TRUE(a.shows("ThemeStatusLabel"));
    EXPECT_EQ(a.text_of("ThemeStatusLabel"), "Das Thema \u201e" + other->theme_name + "\u201c wird geladen \u2026");
    EXPECT_EQ(a.themes().current_theme(), current);

    // The answer is given by the test, so the loading text above could be checked without a race.
    // The step lets the page take the answer in.
    packages.answer(other->folder_path, false);
    a.step();
    EXPECT_EQ(a.text_of("ThemeStatusLabel"), "Das Thema \u201e" + other->theme_name +
                                                 "\u201c konnte nicht geladen werden. Pr\u00fcfe die Verbindung zum "
                                                 "Internet und w\u00e4hle es noch einmal.");
    EXPECT_TRUE(a.shows("ThemeStatusLabel"));
    EXPECT_EQ(a.themes().current_theme(), current);
    EXPECT_TRUE(a.shows("ThemeSelector"));

    // Chosen again as the look of two themes: this time its pictures come.
    press_card(current->theme_name);
    ASSERT_EQ(selector().selected_themes().size(), 2u);
    // The handler wants a place in the selection, so the other theme's place is worked out from
    // who stands first. Asking again after the failure must start a new load, and this one is
    // answered with success.
    selector()._on_skin_selected(selector().selected_themes().front() == other ? 0 : 1);
    EXPECT_EQ(a.text_of("ThemeStatusLabel"), "Das Thema \u201e" + other->theme_name + "\u201c wird geladen \u2026");
    packages.answer(other->folder_path, true);
    a.step();
    EXPECT_EQ(a.themes().current_theme(), other);
    EXPECT_FALSE(a.shows("ThemeStatusLabel"));
    // A fetch that fails is told to the player in the label and leaves no error in the log.
    EXPECT_TRUE(a.logged().errors().empty());
}

TEST_F(LandingPageTest, NewGameWithoutAGameScreenLeavesThePageAsItIs) {
    ScreenFixture& a = start();
    Element* page = a.screen();
    a.press("ButtonNewGame");
    a.step(2);
    // Compares the element itself and not its name, so a page that was torn down and opened again
    // would fail too. The two steps before it give a change of screen time to happen.
    EXPECT_EQ(a.screen(), page);
    EXPECT_TRUE(a.shows("ButtonNewGame"));
}

// The browser's file chooser, played by the test: it keeps what was asked and hands back the
// file the test chooses.
class FakeFilePick final : public FilePick {
public:
    // Only stores the request and returns, as a browser's chooser answers later. The test decides
    // when by calling choose(), and a new request replaces one still waiting.
    void pick(std::string_view kinds, std::size_t /*max_bytes*/, Picked picked) override {
        asked_kinds = std::string(kinds);
        pending = std::move(picked);
    }
    // The player chooses `name` with `bytes`; false when nobody asked.
    bool choose(const std::string& name, std::string bytes, const std::string& error = {}) {
        if (!pending) return false;
        // The callback is moved out and the slot cleared before the call, so that the callback may
        // ask for another file without its new request being wiped. It also means that a request
        // is answered once: a second choose() returns false.
        Picked picked = std::move(pending);
        pending = nullptr;
        picked(name, std::move(bytes), error);
        return true;
    }
    std::string asked_kinds;
    Picked pending;
};

// One easy question with exactly one right answer among three. The loading test below shows that
// this is enough for the importer to accept it.
const std::string kPlanetQuestions = R"({"questions": [
  {"id": 1, "difficulty": 1, "question": "Welcher Planet ist unser Zuhause?",
   "answers": [{"text": "Die Erde", "correct": true}, {"text": "Der Mars", "correct": false}, {"text": "Der Saturn", "correct": false}]}
]})";

// Where files can be picked (the browser), as the web build attaches it: a chooser and the
// importer into the user folder's own themes.
class LandingPageWithFilePickTest : public LandingPageTest {
protected:
    // Replaces start() for these tests: both services are attached before the page opens, so they
    // are there whenever it looks for them. Call it once per test, as copying a scene onto an
    // existing file fails.
    ScreenFixture& start_with_file_pick() {
        // The report dialog too.
        for (const char* scene : {"dialog.scene", "dialog_button.scene"}) {
            std::filesystem::copy_file(std::filesystem::path(BQ_DATA_DIR) / "scenes/main" / scene,
                                       tree.path() / "scenes/main" / scene);
        }
        app = std::make_unique<ScreenFixture>(tree.path(), user.path());
        // The loop owns the chooser. This pointer is good only as long as the app that was just
        // made.
        picker = &static_cast<FakeFilePick&>(app->loop().attach<FilePick>(std::make_unique<FakeFilePick>()));
        app->loop().attach(std::make_unique<game::OwnThemeImport>(
            BQ_DATA_DIR, user.path() / "themes",
            game::OwnThemeImport::Probes{app->loop().backend<ImageLoader>(), {}}));
        EXPECT_NE(app->open(kLanding), nullptr);
        return *app;
    }
    // The open report dialog's title and text, or empty ones.
    std::pair<std::string, std::string> report() {
        auto* dialog = app->find_as<Window>("Dialog");
        // A dialog that exists but is hidden counts as no report, just like a missing one. An
        // empty title therefore means that the player was told nothing.
        if (!dialog || !app->shows("Dialog")) return {};
        return {dialog->title(), app->text_of("DialogText")};
    }
    FakeFilePick* picker = nullptr;
};

TEST_F(LandingPageTest, TheOptionsWindowOffersNoOwnThemeWhereNoFileCanBePicked) {
    ScreenFixture& a = start();
    ASSERT_TRUE(a.press("ButtonOptions"));
    // Makes sure that the button is there but hidden. Without this a renamed button would pass the
    // next check as well.
    ASSERT_NE(a.find("ButtonLoadOwnTheme"), nullptr);
    EXPECT_FALSE(a.shows("ButtonLoadOwnTheme"));
}

TEST_F(LandingPageWithFilePickTest, TheOptionsWindowLoadsAnOwnThemeAndReportsItOverItself) {
    ScreenFixture& a = start_with_file_pick();
    ASSERT_TRUE(a.press("ButtonOptions"));
    ASSERT_TRUE(a.shows("ButtonLoadOwnTheme"));
    EXPECT_EQ(a.text_of("ButtonLoadOwnTheme"), "Eigenes Thema laden");
    ASSERT_TRUE(a.press("ButtonLoadOwnTheme"));
    // The options window asks for the same kinds of file as the theme window's constant names, so
    // the two ways of loading cannot come to differ.
    EXPECT_EQ(picker->asked_kinds, game::ThemeSelector::LOAD_OWN_KINDS);
    ASSERT_TRUE(picker->choose("planeten.json", kPlanetQuestions));
    a.step();
    const auto [title, text] = report();
    EXPECT_EQ(title, "Thema geladen");
    EXPECT_NE(text.find("„planeten“"), std::string::npos) << text;
    // The picked file's name without its ending becomes the theme's folder and file: planeten.json
    // ends up as themes/planeten/planeten.json.
    EXPECT_TRUE(std::filesystem::exists(user.path() / "themes/planeten/planeten.json"));
    // The report shows over the options window, which stays open beneath it.
    EXPECT_TRUE(a.shows("OptionSelector"));
    // The dialog hangs below the options window in the element tree, which is what keeps it over
    // that window and not behind it.
    EXPECT_NE(a.find("OptionSelector")->find_descendant("Dialog"), nullptr);
}

TEST_F(LandingPageWithFilePickTest, WhatTheOptionsWindowCannotLoadIsReportedAndNothingIsKept) {
    ScreenFixture& a = start_with_file_pick();
    ASSERT_TRUE(a.press("ButtonOptions"));
    ASSERT_TRUE(a.press("ButtonLoadOwnTheme"));
    // The JSON breaks off after the opening bracket, so parsing fails. The report must say so, and
    // no half-made folder may stay behind.
    ASSERT_TRUE(picker->choose("kaputt.json", "{\"questions\": ["));
    a.step();
    EXPECT_EQ(report().first, "Thema nicht geladen");
    EXPECT_FALSE(std::filesystem::exists(user.path() / "themes/kaputt"));
}

TEST_F(LandingPageWithFilePickTest, ChoosingNothingInTheOptionsWindowSaysNothing) {
    ScreenFixture& a = start_with_file_pick();
    ASSERT_TRUE(a.press("ButtonOptions"));
    ASSERT_TRUE(a.press("ButtonLoadOwnTheme"));
    // An empty name stands for a chooser closed without a choice. It still has to be answered, but
    // it is neither a success nor a failure, so no dialog appears.
    ASSERT_TRUE(picker->choose("", ""));
    a.step();
    EXPECT_EQ(report().first, "");
    EXPECT_TRUE(a.shows("OptionSelector"));
}

}  // namespace
