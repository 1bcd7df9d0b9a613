/*
 * Measures the contrast of the texts on the program's screens, windows and dialogs, drawn with the
 * shipped data in an offscreen window. SetUp writes a player with a history, starts the program on
 * that user folder and opens a window of the size given by the test parameter. The tests bring up
 * one view after another, by pressing buttons or calling handlers, and let some frames pass before
 * they measure it. expect_readable does the measuring and returns the names it saw, so that a test
 * can also check that the texts it expects were really there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/io/user_data_folder.h"
#include "platform/ui/window.h"
#include "screens/game/main_screen.h"
#include "screens/landing_page.h"
#include "screens/name_entry.h"
#include "screens/player_picker.h"
#include "screens/text_contrast.h"
#include "storage/learning_memory.h"
#include "screens/screen_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace platform;
using testing_support::TextReading;

// Every text of a screen, measured on the real fonts and pictures in a small portrait and a small
// landscape window, must read at a contrast of at least 4.5 : 1 against what lies under it.
class TextContrast : public ::testing::TestWithParam<Vec2i> {
protected:
    // The player files must be in the folder before the fixture is built, because its services
    // start on what they find there.
    void SetUp() override {
        user_.write("players.json", R"({"players":["Mia","Tom"],"current":"Mia"})");
        const UserDataFolder folder(user_.path());
        game::LearningMemory memory;
        game::PlayerMemory& mia = memory.player("Mia");
        // Passes false for 3, 6, 9 and 12 and true for the other eight, so the history holds both
        // kinds of answer.
        for (int id = 1; id <= 12; ++id) mia.record_answer("tiere/id:" + std::to_string(id), "Frage", id % 3 != 0, 1767000000);
        for (long long points : {120, 480, 260}) mia.record_game(1767000000, points);
        ASSERT_TRUE(memory.save_player(&folder, "Mia"));
        fixture_ = std::make_unique<testing_support::ScreenFixture>(BQ_DATA_DIR, user_.path(), 1234);
        backend_ = fixture_->open_window(GetParam());
        ASSERT_NE(backend_, nullptr);
    }

    // Measures every text below `root` as drawn now; each must read. Gives the names of those measured.
    std::set<std::string> expect_readable(Element& root, const std::string& where) {
        SCOPED_TRACE(where);
        const std::string size = std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
        // Each capture first runs a frame, so what read_texts changed on the controls is drawn
        // before the picture is taken.
        const auto readings = testing_support::read_texts(root, [this] {
            fixture_->step();
            return backend_->window().capture();
        });
        std::set<std::string> names;
        bool all_read = true;
        for (const TextReading& r : readings) {
            // Keeps the part after the last slash; without a slash, rfind gives npos and npos + 1
            // wraps to 0, so the whole name stays. Equal names merge, so the size of the set
            // counts distinct names.
            names.insert(r.name.substr(r.name.rfind('/') + 1));
            all_read = all_read && r.ratio >= 4.5;
            EXPECT_GE(r.ratio, 4.5) << where << ": " << r.name << " \"" << r.text << "\" (" << r.letter_pixels
                                    << " letter pixels)";
        }
        // The frame to look at when a text does not read.
        if (!all_read) {
            std::filesystem::create_directories(BQ_SCREENSHOT_DIR);
            std::string file = "contrast_" + where + "_" + size + ".png";
            // "landing page" at 540x960 becomes contrast_landing_page_540x960.png.
            std::replace_if(file.begin(), file.end(), [](char c) { return c == ' ' || c == ','; }, '_');
            EXPECT_TRUE(backend_->window().save_screenshot(std::filesystem::path(BQ_SCREENSHOT_DIR) / file));
        }
        EXPECT_FALSE(readings.empty());
        return names;
    }

    // Falls back to the root when the element is missing, so the reference is valid and the test
    // goes on with the failure recorded. ASSERT_NE cannot be used here, as it needs a function
    // that returns void.
    Element& find(std::string_view name) {
        Element* e = fixture_->find(name);
        EXPECT_NE(e, nullptr) << name;
        return e ? *e : fixture_->loop().root();
    }

    // Declared before the fixture and so destroyed after it: the folder outlives the services that
    // use it.
    testing_support::TempFolder user_;
    std::unique_ptr<testing_support::ScreenFixture> fixture_;
    sdl::SdlBackend* backend_ = nullptr;
};

bool has(const std::set<std::string>& names, const std::string& name) { return names.count(name) > 0; }

TEST_P(TextContrast, TheLandingPageItsWindowsAndThePlayerScreens) {
    auto* page = dynamic_cast<game::LandingPage*>(fixture_->open("scenes/main/landing_page"));
    ASSERT_NE(page, nullptr);
    fixture_->step(3);
    const auto landing = expect_readable(*page, "landing page");
    EXPECT_TRUE(has(landing, "ButtonNewGame"));

    const std::pair<const char*, const char*> windows[] = {
        {"ButtonOptions", "OptionSelector"}, {"ButtonHighscore", "HighscoreMenu"}, {"ButtonTheme", "ThemeSelector"}};
    for (const auto& [button, name] : windows) {
        ASSERT_TRUE(fixture_->press(button));
        fixture_->step(3);
        auto* window = fixture_->find_as<Window>(name);
        ASSERT_NE(window, nullptr);
        const auto seen = expect_readable(*window, name);
        EXPECT_GE(seen.size(), 3u) << name;
        // Hidden again so that the window does not lie over the next button to be pressed.
        window->hide();
        fixture_->step();
    }

    page->_on_player_pressed();
    fixture_->step(3);
    auto* picker = fixture_->find_as<game::PlayerPicker>("PlayerPicker");
    ASSERT_NE(picker, nullptr);
    expect_readable(*picker, "player picker");
    picker->_on_new_player_pressed();
    fixture_->step(3);
    const auto keyboard = expect_readable(find("NameEntry"), "name entry");
    EXPECT_GE(keyboard.size(), 26u) << "every letter key";
    fixture_->find_as<game::NameEntry>("NameEntry")->cancel();
    picker->hide();
    page->_on_progress_pressed();
    fixture_->step(3);
    expect_readable(find("ProgressView"), "progress view");
}

// In every theme: the question, the answers and their key numbers, score, multiplier, the
// preview's and the bonus's labels, then the speech bubble after an answer.
TEST_P(TextContrast, TheGameScreenInEveryThemeAndItsDialogs) {
    auto* screen = dynamic_cast<game::MainScreen*>(fixture_->open(game::MainScreen::DESCRIPTION));
    ASSERT_NE(screen, nullptr);
    std::size_t themes = 0;
    for (const auto& theme : fixture_->themes().get_all_themes()) {
        const std::string where = "game screen, " + theme->theme_name;
        fixture_->themes().apply_theme(theme.get());
        // Calls the handler directly, so that a six-digit score can be measured without playing
        // for it.
        screen->_on_score_changed(123456);
        fixture_->step(3);
        const auto seen = expect_readable(*screen, where);
        for (const char* name : {"QuizLabel", "ButtonAnswer1", "ButtonAnswer2", "ButtonAnswer3", "ScoreLabel", "MultiplierLabel"}) {
            EXPECT_TRUE(has(seen, name)) << where << ": " << name << " not measured";
        }
        ++themes;
    }
    // Keeps the test from passing when the loop ran over too few themes.
    EXPECT_GE(themes, 5u);

    // Points make the menu button ask first.
    game::Grid grid{};
    // Sets columns 0 to 8 of row 19 and then has one gap filled; the score check below confirms
    // that this gave points.
    for (int x = 0; x < 9; ++x) grid[19][static_cast<std::size_t>(x)] = game::TileType::L;
    screen->playfield()->set_grid(grid);
    screen->playfield()->fill_random_gaps(1);
    fixture_->step(3);
    ASSERT_GT(screen->playfield()->get_score(), 0);
    fixture_->press("MenuButton");
    fixture_->step(3);
    const auto leave = expect_readable(find("Dialog"), "leave dialog");
    EXPECT_TRUE(has(leave, "DialogText"));
    fixture_->press("ButtonRight");  // "Nein"
    fixture_->step(3);
    // The dialog must be gone before an answer button is pressed.
    ASSERT_EQ(fixture_->find("Dialog"), nullptr);

    // The index counts from 0, the buttons from 1: index 2 is ButtonAnswer3.
    fixture_->press("ButtonAnswer" + std::to_string(1 + screen->correct_answer_index()));
    // At 1/60 s a frame, 0.35 s is about 21 frames after the answer.
    fixture_->run_for(0.35);
    // The bubble covers part of the answers: only its own words are new.
    const auto answered = expect_readable(find("SpeechBubble"), "after a correct answer");
    EXPECT_TRUE(has(answered, "BlasenLabel"));
}

// Under the sanitizers one window serves: the other only draws more pixels inside SDL.
#ifdef BQ_SANITIZED
#define BQ_CONTRAST_WINDOWS ::testing::Values(Vec2i{540, 960})
#else
#define BQ_CONTRAST_WINDOWS ::testing::Values(Vec2i{540, 960}, Vec2i{1366, 768})
#endif
INSTANTIATE_TEST_SUITE_P(Windows, TextContrast, BQ_CONTRAST_WINDOWS,
                         [](const ::testing::TestParamInfo<Vec2i>& p) {
                             // Gives names such as 540x960; GoogleTest allows only letters, digits
                             // and underscores in them.
                             return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

}  // namespace
