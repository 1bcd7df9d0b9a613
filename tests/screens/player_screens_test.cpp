/*
 * Plays through the player features on the shipped data without a window: choosing, typing and
 * removing names, the marked high scores and the progress view. Each PlayerScreens test owns a
 * temporary user folder, and start() builds the whole program on it, so calling start() twice acts
 * as a restart. Input goes in through taps, keys and text. Results are checked on the controls and
 * also in the files, which folder() and players() read anew. Tests that need saved data write it
 * before start().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/io/json.h"
#include "platform/io/user_data_folder.h"
#include "platform/sdl/screen_scale.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/window.h"
#include "screen_fixture.h"
#include "screens/game/main_screen.h"
#include "screens/game_dialog.h"
#include "screens/highscore_menu.h"
#include "screens/name_entry.h"
#include "screens/player_picker.h"
#include "screens/progress_view.h"
#include "screens/stacked_bar.h"
#include "storage/learning_memory.h"
#include "storage/player_list.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ScreenFixture;
using testing_support::TempFolder;

constexpr const char* kLanding = "scenes/main/landing_page";

// The shipped game on a fresh user folder, started on the landing page.
class PlayerScreens : public ::testing::Test {
protected:
    ScreenFixture& start(platform::Vec2 visible = platform::Viewport::kDesignSize) {
        // The old program goes before the new one is built. With the assignment alone, both would
        // exist for a while on the same user folder.
        app.reset();
        app = std::make_unique<ScreenFixture>(BQ_DATA_DIR, user.path(), 1234, visible);
        EXPECT_NE(app->open(kLanding), nullptr);
        return *app;
    }
    platform::UserDataFolder folder() const { return platform::UserDataFolder(user.path()); }
    // Loads the list from disk on each call, so a test sees what was really saved and not what the
    // running program holds.
    game::PlayerList players() const {
        const auto f = folder();
        return game::PlayerList::load(&f);
    }
    // Types a name on the on-screen keys and presses OK.
    void tap_name(const std::string& letters) {
        // Goes byte by byte, so `letters` must be plain ASCII: an "ü" is two bytes in UTF-8 and
        // would ask for two keys that do not exist. Keys are named by the small letter, also while
        // they show a capital. A failed assertion leaves only this helper, not the test that
        // called it.
        for (char c : letters) ASSERT_TRUE(app->press("Key_" + std::string(1, c))) << c;
        ASSERT_TRUE(app->press("KeyOk"));
    }
    // Needs the landing page in front. The new player becomes the current one and the picker
    // closes, so calls can follow one another; the last one added is then current.
    void add_player(const std::string& letters) {
        ASSERT_TRUE(app->press("ButtonPlayer"));
        ASSERT_TRUE(app->press("ButtonNewPlayer"));
        tap_name(letters);
    }

    // Declared before `app` so that it is destroyed after it: the program never outlives its
    // folder.
    TempFolder user;
    std::unique_ptr<ScreenFixture> app;
};

TEST_F(PlayerScreens, NobodyChosenPlaysAsSpielerAndRemembersNothing) {
    ScreenFixture& a = start();
    EXPECT_EQ(a.text_of("ButtonPlayer"), "Name wählen");
    EXPECT_FALSE(a.shows("ButtonProgress")) << "there is no progress of nobody";
    ASSERT_TRUE(a.press("ButtonNewGame"));
    a.step();
    auto* game = dynamic_cast<game::MainScreen*>(a.screen());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->player_name(), "Spieler");
    // "Spieler" is only the name shown in the game; the learner stays empty, so no answers are
    // kept under it.
    EXPECT_EQ(a.questions().learner(), "");
    EXPECT_FALSE(folder().exists("players.json"));
}

TEST_F(PlayerScreens, AChildTypesANameOnTheKeysAndPlaysUnderIt) {
    ScreenFixture& a = start();
    ASSERT_TRUE(a.press("ButtonPlayer"));
    EXPECT_TRUE(a.shows("PlayerPicker"));
    ASSERT_TRUE(a.press("ButtonNewPlayer"));
    ASSERT_TRUE(a.shows("NameEntry"));
    EXPECT_EQ(a.text_of("Key_m"), "M") << "a name starts with a capital";
    ASSERT_TRUE(a.press("Key_m"));
    EXPECT_EQ(a.text_of("Key_m"), "m") << "and goes on in small letters";
    // A letter of two bytes, typed and deleted again: if only its last byte went, "Mia_" could not
    // come out below. The underscore belongs to the label and is not saved with the name.
    ASSERT_TRUE(a.press("Key_ü"));
    ASSERT_TRUE(a.press("KeyDelete"));
    ASSERT_TRUE(a.press("Key_i"));
    ASSERT_TRUE(a.press("Key_a"));
    EXPECT_EQ(a.text_of("Typed"), "Mia_");
    ASSERT_TRUE(a.press("KeyOk"));
    EXPECT_FALSE(a.shows("NameEntry"));
    EXPECT_FALSE(a.shows("PlayerPicker")) << "the new player plays at once";
    EXPECT_EQ(a.text_of("ButtonPlayer"), "Mia");
    EXPECT_TRUE(a.shows("ButtonProgress"));
    EXPECT_EQ(players().names(), std::vector<std::string>{"Mia"});
    EXPECT_EQ(players().current(), "Mia");

    ASSERT_TRUE(a.press("ButtonNewGame"));
    a.step();
    auto* game = dynamic_cast<game::MainScreen*>(a.screen());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->player_name(), "Mia");
    EXPECT_EQ(a.questions().learner(), "Mia");
}

TEST_F(PlayerScreens, ThePhysicalKeyboardTypesDeletesAndConfirms) {
    ScreenFixture& a = start();
    ASSERT_TRUE(a.press("ButtonPlayer"));
    ASSERT_TRUE(a.press("ButtonNewPlayer"));
    // The backspace takes the "y" and leaves "Zoë". Of the next text the control character is
    // dropped and the space is kept.
    a.router().text("Zoëy");
    a.key(platform::Key::Backspace);
    a.router().text("\x01 ");
    EXPECT_EQ(a.text_of("Typed"), "Zoë _") << "control characters are not typed";
    a.key(platform::Key::Enter);
    EXPECT_EQ(players().current(), "Zoë") << "the space at the end is trimmed";
}

TEST_F(PlayerScreens, ASecondChildWithTheSameNameInOtherCaseIsToldAndTheEntryStaysOpen) {
    ScreenFixture& a = start();
    add_player("mia");
    ASSERT_TRUE(a.press("ButtonPlayer"));
    ASSERT_TRUE(a.press("ButtonNewPlayer"));
    a.router().text("MIA");
    ASSERT_TRUE(a.press("KeyOk"));
    EXPECT_TRUE(a.shows("NameEntry"));
    EXPECT_TRUE(a.shows("Message"));
    EXPECT_EQ(a.text_of("Message"), game::PlayerPicker::TAKEN_TEXT);
    // Confirming the refused name once more adds nothing either: after Escape the list still holds
    // one name.
    ASSERT_TRUE(a.press("KeyOk"));
    a.key(platform::Key::Escape);
    EXPECT_FALSE(a.shows("NameEntry"));
    EXPECT_EQ(players().names().size(), 1u);
}

// Taps the middle of a control.
void tap(ScreenFixture& a, const platform::Control& c) {
    // The remove buttons are found through the picker by player and not by a name of their own, so
    // they are tapped by position.
    const platform::Rect2 r = c.global_rect();
    a.tap(r.position + r.size / 2.0);
}

TEST_F(PlayerScreens, RemovingAPlayerAsksFirstAndForgetsTheirLearning) {
    ScreenFixture& a = start();
    add_player("tom");
    add_player("mia");
    // No game is started here, so the learner is set by hand. The wrong answer then creates the
    // memory that the removal has to delete.
    a.questions().set_learner("Mia");
    a.questions().record_answer(a.questions().get_next_question(), false);
    ASSERT_NE(a.questions().learning_memory().find("Mia"), nullptr);
    ASSERT_TRUE(a.press("ButtonPlayer"));
    auto* picker = a.find_as<game::PlayerPicker>("PlayerPicker");
    ASSERT_NE(picker, nullptr);

    ASSERT_NE(picker->remove_button("Mia"), nullptr);
    tap(a, *picker->remove_button("Mia"));
    ASSERT_TRUE(a.shows("ConfirmRemove"));
    EXPECT_EQ(a.text_of("Question"), "Mia entfernen?");
    ASSERT_TRUE(a.press("ButtonNo"));
    EXPECT_FALSE(a.shows("ConfirmRemove"));
    EXPECT_EQ(players().names().size(), 2u) << "no means no";

    tap(a, *picker->remove_button("Mia"));
    ASSERT_TRUE(a.press("ButtonYes"));
    EXPECT_EQ(players().names(), std::vector<std::string>{"Tom"});
    // Mia was added last and was therefore current. Removing her leaves nobody chosen; Tom does
    // not move up.
    EXPECT_EQ(players().current(), "");
    EXPECT_EQ(a.text_of("ButtonPlayer"), "Name wählen") << "the removed player plays no longer";
    EXPECT_EQ(a.questions().learning_memory().find("Mia"), nullptr);
    // The running program has forgotten her above; loading from the folder shows that the saved
    // memory is gone too.
    const auto f = folder();
    EXPECT_EQ(game::LearningMemory::load(&f).find("Mia"), nullptr);
    EXPECT_EQ(picker->row_button("Mia"), nullptr);
    EXPECT_NE(picker->row_button("Tom"), nullptr);
}

TEST_F(PlayerScreens, PlayingWithoutANameAgainAfterChoosingOne) {
    ScreenFixture& a = start();
    add_player("mia");
    ASSERT_TRUE(a.press("ButtonPlayer"));
    ASSERT_TRUE(a.press("ButtonNoName"));
    EXPECT_EQ(a.text_of("ButtonPlayer"), "Name wählen");
    EXPECT_EQ(players().names(), std::vector<std::string>{"Mia"}) << "the player stays on the list";
    // This destroys the fixture `a` refers to, so from here on only `app` may be used.
    start();
    EXPECT_EQ(app->text_of("ButtonPlayer"), "Name wählen") << "nobody chosen survives a restart";
}

TEST_F(PlayerScreens, TheHighScoreListMarksTheCurrentPlayersRows) {
    // Both files must be there before start(), which builds the program on this folder. The third
    // score differs from "Mia" in case and in the spaces around it.
    user.write("highscores.json", R"([{"name":"Mia","score":300},{"name":"Tom","score":200},{"name":" mia ","score":100}])");
    user.write("players.json", R"({"players":["Mia","Tom"],"current":"Mia"})");
    ScreenFixture& a = start();
    ASSERT_TRUE(a.press("ButtonHighscore"));
    auto* menu = a.find_as<game::HighscoreMenu>("HighscoreMenu");
    ASSERT_NE(menu, nullptr);
    const auto row = [&](int place) { return a.find_as<platform::Label>("Row" + std::to_string(place)); };
    ASSERT_NE(row(3), nullptr);
    EXPECT_TRUE(menu->is_marked(*row(1)));
    EXPECT_FALSE(menu->is_marked(*row(2)));
    EXPECT_TRUE(menu->is_marked(*row(3))) << "the same name in other case and with spaces";
    // Three scores are saved, yet there is a fourth row to look up: unused places have labels as
    // well.
    EXPECT_FALSE(menu->is_marked(*row(4))) << "empty places are nobody's";
    EXPECT_EQ(row(1)->text(), "1. Mia - 300");
    ASSERT_TRUE(a.press("ProgressButton"));
    EXPECT_TRUE(a.shows("ProgressView")) << "the progress is one tap away from the scores";
}

TEST(GameOverDialog, NamesANamedPlayerAboveThePoints) {
    EXPECT_EQ(game::GameDialog::game_over(340, "Mia").text, "GAME OVER!\n\nMia\nPunkte: 340");
    EXPECT_EQ(game::GameDialog::game_over(340).text, "GAME OVER!\n\nPunkte: 340");
}

// A memory of Mia's: tiere questions met, two games played.
void write_progress_fixture(const TempFolder& user) {
    user.write("players.json", R"({"players":["Mia"],"current":"Mia"})");
    const platform::UserDataFolder folder(user.path());
    game::LearningMemory memory;
    game::PlayerMemory& mia = memory.player("Mia");
    // Ids 1 to 12 are answered right four times, 13 to 30 once, and each id divisible by 4 is
    // missed once afterwards. So id 4 ends with four right and one wrong, id 16 with one right and
    // one wrong, and id 1 without a miss.
    for (int id = 1; id <= 30; ++id) {
        const std::string key = "tiere/id:" + std::to_string(id);
        const int rights = id <= 12 ? 4 : 1;
        for (int i = 0; i < rights; ++i) mia.record_answer(key, "Frage " + std::to_string(id), true, 1767000000);
        if (id % 4 == 0) mia.record_answer(key, "Frage " + std::to_string(id), false, 1767000000);
    }
    for (long long points : {120, 480, 260, 900, 640}) mia.record_game(1767000000, points);
    ASSERT_TRUE(memory.save_player(&folder, "Mia"));
}

TEST_F(PlayerScreens, TheProgressViewShowsBarsTheMostMissedAndExports) {
    write_progress_fixture(user);
    ScreenFixture& a = start();
    ASSERT_TRUE(a.press("ButtonProgress"));
    auto* view = a.find_as<game::ProgressView>("ProgressView");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(a.shows("ProgressView"));
    EXPECT_EQ(a.text_of("PlayerName"), "Mia");
    auto* bar = dynamic_cast<game::StackedBar*>(view->find_descendant("Theme_tiere")->find_child("Head")
                                                    ? view->find_descendant("Theme_tiere")->find_child("Bar")
                                                    : nullptr);
    ASSERT_NE(bar, nullptr);
    const double total = static_cast<double>(a.questions().get_all_themes_question_count());
    (void)total;
    // The order of the parts counts: mastered comes first, practised second.
    ASSERT_EQ(bar->parts().size(), 2u);
    EXPECT_GT(bar->parts()[0].share, 0.0) << "mastered questions show green";
    EXPECT_GT(bar->parts()[1].share, 0.0) << "practised ones yellow";
    // The questions she knows are counted as stars: 12 answered right four times, of which 4, 8
    // and 12 were then missed.
    EXPECT_EQ(a.text_of("Stars"), "9");
    EXPECT_TRUE(a.shows("Missed0"));
    ASSERT_TRUE(a.press("ExportButton"));
    EXPECT_TRUE(a.shows("ExportResult"));
    const auto csv = folder().read_text("lernstand.csv");
    ASSERT_TRUE(csv);
    // Question 1 was answered right four times and never missed, as 1 is not divisible by 4. The
    // search text stops after a semicolon, so whatever follows in the row is left open.
    EXPECT_NE(csv->find("Mia;tiere;Frage 1;5;4;4;0;ja;"), std::string::npos);
    EXPECT_NE(a.text_of("ExportResult").find("lernstand.csv"), std::string::npos) << "it says where the file went";
}

}  // namespace
