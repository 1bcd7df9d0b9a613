#include <gtest/gtest.h>

#include <SDL_hints.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/screen_service.h"
#include "platform/sdl/screen_scale.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/input_router.h"
#include "platform/ui/window.h"
#include "quiz/question_manager.h"
#include "screens/game_behaviours.h"
#include "screens/landing_page.h"
#include "screens/name_entry.h"
#include "screens/player_picker.h"
#include "screens/progress_view.h"
#include "screens/stacked_bar.h"
#include "storage/learning_memory.h"
#include "support/service_env.h"
#include "support/temp_folder.h"
#include "themes/theme_manager.h"

namespace {

using namespace platform;

struct Size {
    const char* name;
    Vec2i pixels;
};

// The player picker, the name entry and the progress view drawn by the SDL backend on the
// shipped data for a player with some learning behind her, written as PNGs under the build
// folder: at the design size, a small phone and a landscape window.
class PlayerScreenshots : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        user.write("players.json", R"({"players":["Mia","Tom","Lena"],"current":"Mia"})");
        const UserDataFolder folder(user.path());
        game::LearningMemory memory;
        game::PlayerMemory& mia = memory.player("Mia");
        for (int id = 1; id <= 40; ++id) {
            const std::string key = "tiere/id:" + std::to_string(id);
            for (int i = 0; i < (id <= 10 ? 4 : 1); ++i) mia.record_answer(key, "Frage", true, 1767000000);
            if (id % 5 == 0) mia.record_answer(key, "Frage", false, 1767000000);
        }
        for (long long p : {120, 480, 260, 900, 640, 700}) mia.record_game(1767000000, p);
        ASSERT_TRUE(memory.save_player(&folder, "Mia"));

        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        sdl::WindowOptions options;
        options.size = GetParam().pixels;
        options.software = true;
        options.vsync = false;
        MainLoop& l = env.loop();
        backend = sdl::SdlBackend::open(l, ResourceTree(BQ_DATA_DIR), options);
        ASSERT_NE(backend, nullptr);
        l.attach<InputSink>(std::make_unique<InputRouter>(l));
        auto& images = l.attach<ImageLoader>(std::make_unique<sdl::SdlImageLoader>());
        l.attach(std::make_unique<AudioMixer>());
        screens = &l.attach(std::make_unique<ScreenService>(l, env.resources(), &images));
        game::register_game_behaviours(screens->behaviours());
        l.root().add_child<game::SoundManager>();
        l.root().add_child<game::QuestionManager>();
        l.root().add_child<game::ThemeManager>();
        ASSERT_TRUE(screens->change_to("scenes/main/landing_page").empty());
        env.test().step(2);
        page = dynamic_cast<game::LandingPage*>(screens->current());
        ASSERT_NE(page, nullptr);
    }

    Image shoot(const std::string& screen) {
        env.test().step(3);
        std::filesystem::create_directories(BQ_SCREENSHOT_DIR);
        const auto file = std::filesystem::path(BQ_SCREENSHOT_DIR) / (screen + "_" + GetParam().name + ".png");
        EXPECT_TRUE(backend->window().save_screenshot(file));
        return backend->window().capture();
    }

    // The colour at a point of a control's rectangle (local units), in the captured pixels.
    static Color colour_at(const Image& image, const Control& c, Vec2 local) {
        const Vec2 pixel = sdl::ScreenScale({image.width, image.height}).design_to_pixels().apply(c.global_rect().position + local);
        const auto x = static_cast<std::size_t>(pixel.x), y = static_cast<std::size_t>(pixel.y);
        const std::size_t at = (y * static_cast<std::size_t>(image.width) + x) * 4u;
        return Color::from_rgba8(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]);
    }
    static bool close(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
    }
    // The control lies wholly inside the visible area.
    void expect_on_screen(const Control& c) {
        const Rect2 r = c.global_rect();
        const Vec2 visible = env.loop().backend<Viewport>()->visible_size();
        EXPECT_GE(r.position.x, -0.5) << c.name();
        EXPECT_GE(r.position.y, -0.5) << c.name();
        EXPECT_LE(r.position.x + r.size.x, visible.x + 0.5) << c.name();
        EXPECT_LE(r.position.y + r.size.y, visible.y + 0.5) << c.name();
    }

    testing_support::TempFolder user;
    testing_support::ServiceEnv env{BQ_DATA_DIR, user.path()};
    std::unique_ptr<sdl::SdlBackend> backend;
    ScreenService* screens = nullptr;
    game::LandingPage* page = nullptr;
};

TEST_P(PlayerScreenshots, PickerKeyboardAndProgressAreBigAndOnScreen) {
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
        Button* key = entry->key_for(letter);
        ASSERT_NE(key, nullptr) << letter;
        expect_on_screen(*key);
        EXPECT_GE(key->global_rect().size.x, 80.0) << letter;
        EXPECT_GE(key->global_rect().size.y, 110.0) << letter;
        EXPECT_TRUE(close(colour_at(keyboard, *key, {8, key->global_rect().size.y / 2}), {1.0f, 1.0f, 1.0f, 1.0f})) << letter;
    }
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
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayerScreenshots,
                         ::testing::Values(Size{"1080x1920", {1080, 1920}}, Size{"360x640", {360, 640}},
                                           Size{"1920x1080", {1920, 1080}}),
                         [](const ::testing::TestParamInfo<Size>& param) { return std::string("Window") + param.param.name; });

}  // namespace
