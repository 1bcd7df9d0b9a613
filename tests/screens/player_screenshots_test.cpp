/*
 * Takes screenshots of the player picker, the name entry and the progress view, and checks their
 * sizes, positions and colours. SetUp saves three players and Mia's learning first and only then
 * lets the base class start the program, which finds her as the current player. The test calls the
 * page's handlers directly and takes a picture of each window before going on to the next. Sizes
 * are compared in units and colours in captured pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/io/user_data_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/window.h"
#include "screens/landing_page.h"
#include "screens/landing_screenshots.h"
#include "screens/name_entry.h"
#include "screens/player_picker.h"
#include "screens/progress_view.h"
#include "screens/stacked_bar.h"
#include "storage/learning_memory.h"

namespace {

using namespace platform;

using screens_test::ScreenshotSize;

// The player picker, the name entry and the progress view for a player with some learning
// behind her, at the design size, a small phone and a landscape window.
class PlayerScreenshots : public screens_test::LandingScreenshots {
protected:
    void SetUp() override {
        user.write("players.json", R"({"players":["Mia","Tom","Lena"],"current":"Mia"})");
        const UserDataFolder folder(user.path());
        game::LearningMemory memory;
        game::PlayerMemory& mia = memory.player("Mia");
        // Ids 1 to 10 get four right answers and 11 to 40 one; each id divisible by 5 is then
        // missed once. Id 10 thus ends with four right and one wrong, id 15 with one right and one
        // wrong.
        for (int id = 1; id <= 40; ++id) {
            const std::string key = "tiere/id:" + std::to_string(id);
            for (int i = 0; i < (id <= 10 ? 4 : 1); ++i) mia.record_answer(key, "Frage", true, 1767000000);
            if (id % 5 == 0) mia.record_answer(key, "Frage", false, 1767000000);
        }
        for (long long p : {120, 480, 260, 900, 640, 700}) mia.record_game(1767000000, p);
        ASSERT_TRUE(memory.save_player(&folder, "Mia"));
        LandingScreenshots::SetUp();
        // A failed assertion in the base SetUp returns only from there. Without this check the
        // next line could use `screens` while it is still null.
        if (HasFatalFailure()) return;
        page = dynamic_cast<game::LandingPage*>(screens->current());
        ASSERT_NE(page, nullptr);
    }

    // Hides the base version and lets three frames pass before the capture, where the base default
    // is one.
    Image shoot(const std::string& screen) { return LandingScreenshots::shoot(screen, 3); }
    // A little wider than the base default: 0.06 allows 15 of 255 steps per channel.
    static bool close(Color a, Color b) { return LandingScreenshots::close(a, b, 0.06f); }

    game::LandingPage* page = nullptr;
};

TEST_P(PlayerScreenshots, PickerKeyboardAndProgressAreBigAndOnScreen) {
    // Calls the handler instead of tapping the button. No frame passes before the lookup, so the
    // picker must be a child of the page as soon as the handler returns.
    page->_on_player_pressed();
    auto* picker = dynamic_cast<game::PlayerPicker*>(page->find_child("PlayerPicker"));
    ASSERT_NE(picker, nullptr);
    const Image chooser = shoot("players");
    Button* mia = picker->row_button("Mia");
    ASSERT_NE(mia, nullptr);
    expect_on_screen(*picker);
    // A name is a big target: as tall as a menu button, a child's finger wide at least.
    EXPECT_GE(mia->global_rect().size.y, 110.0);
    EXPECT_TRUE(close(colour_at(chooser, *mia, {30, mia->global_rect().size.y / 2}), mia->style(Button::Look::Normal).fill));

    picker->_on_new_player_pressed();
    auto* entry = dynamic_cast<game::NameEntry*>(picker->find_child("NameEntry"));
    ASSERT_NE(entry, nullptr);
    const Image keyboard = shoot("keyboard");
    expect_on_screen(*entry);
    for (const char* letter : {"q", "ü", "ä", "ß"}) {
        // The limits below are in units and not in pixels, so the same numbers serve for each
        // window size.
        Button* key = entry->key_for(letter);
        ASSERT_NE(key, nullptr) << letter;
        expect_on_screen(*key);
        EXPECT_GE(key->global_rect().size.x, 80.0) << letter;
        EXPECT_GE(key->global_rect().size.y, 110.0) << letter;
        EXPECT_TRUE(close(colour_at(keyboard, *key, {8, key->global_rect().size.y / 2}), {1.0f, 1.0f, 1.0f, 1.0f})) << letter;
    }
    // The entry and the picker are closed first, so that neither covers the progress view in the
    // next picture.
    entry->cancel();
    picker->hide();

    page->_on_progress_pressed();
    auto* view = dynamic_cast<game::ProgressView*>(page->find_child("ProgressView"));
    ASSERT_NE(view, nullptr);
    const Image progress = shoot("progress");
    expect_on_screen(*view);
    auto* bar = dynamic_cast<game::StackedBar*>(view->find_descendant("Theme_tiere")->find_child("Bar"));
    ASSERT_NE(bar, nullptr);
    // Mia knows a sixth of the animals: the bar starts green and ends in the grey of the new.
    EXPECT_TRUE(close(colour_at(progress, *bar, {bar->global_rect().size.x * 0.04, 26}), game::ProgressView::MASTERED_COLOR));
    EXPECT_TRUE(close(colour_at(progress, *bar, {bar->global_rect().size.x * 0.95, 26}), game::ProgressView::NEW_COLOR));
    // Each part of the bar has its picture on a disc of the part's colour, seen left of the middle.
    const std::pair<const char*, Color> pictures[] = {{"MasteredPicture", game::ProgressView::MASTERED_COLOR},
                                                      {"PractisedPicture", game::ProgressView::PRACTISED_COLOR},
                                                      {"NewPicture", game::ProgressView::NEW_COLOR}};
    for (const auto& [name, colour] : pictures) {
        auto* picture = dynamic_cast<Control*>(view->find_descendant(name));
        ASSERT_NE(picture, nullptr) << name;
        expect_on_screen(*picture);
        // The point is taken as a share of the picture's size, so it stays on the disc if the
        // picture is laid out larger or smaller.
        const Vec2 side = picture->global_rect().size;
        EXPECT_TRUE(close(colour_at(progress, *picture, {side.x * 0.2, side.y * 0.55}), colour)) << name;
    }
}

// The `name` of a size becomes part of the test's name, where GoogleTest accepts only letters,
// digits and underscores, and no name twice.
INSTANTIATE_TEST_SUITE_P(Sizes, PlayerScreenshots,
                         ::testing::Values(ScreenshotSize{"1080x1920", {1080, 1920}}, ScreenshotSize{"360x640", {360, 640}},
                                           ScreenshotSize{"1920x1080", {1920, 1080}}),
                         screens_test::screenshot_size_name);

}  // namespace
