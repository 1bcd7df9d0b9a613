#include <gtest/gtest.h>

#include <SDL_hints.h>

#include <algorithm>
#include <cmath>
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
#include "platform/ui/control.h"
#include "platform/ui/input_router.h"
#include "platform/ui/label.h"
#include "platform/ui/window.h"
#include "quiz/question_manager.h"
#include "screens/game_behaviours.h"
#include "screens/text_contrast.h"
#include "support/service_env.h"
#include "support/temp_folder.h"
#include "themes/theme_manager.h"

namespace {

using namespace platform;

struct Size {
    const char* name;
    Vec2i pixels;
};

// The landing page and its three windows drawn by the SDL backend on the shipped data, at the
// design size, at a wider and a taller window and at a small phone's, written as PNGs under the
// build folder.
class MenuScreenshots : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        sdl::WindowOptions options;
        options.size = GetParam().pixels;
        options.software = true;
        options.vsync = false;
        MainLoop& l = env.loop();
        backend = sdl::SdlBackend::open(l, ResourceTree(BQ_DATA_DIR), options);
        ASSERT_NE(backend, nullptr);
        router = static_cast<InputRouter*>(&l.attach<InputSink>(std::make_unique<InputRouter>(l)));
        auto& images = l.attach<ImageLoader>(std::make_unique<sdl::SdlImageLoader>());
        l.attach(std::make_unique<AudioMixer>());
        screens = &l.attach(std::make_unique<ScreenService>(l, env.resources(), &images));
        game::register_game_behaviours(screens->behaviours());
        l.root().add_child<game::SoundManager>();
        l.root().add_child<game::QuestionManager>();
        l.root().add_child<game::ThemeManager>();
        ASSERT_TRUE(screens->change_to("scenes/main/landing_page").empty());
        env.test().step(2);
    }

    void press(std::string_view name) {
        auto* c = dynamic_cast<Control*>(env.root().find_descendant(name));
        ASSERT_NE(c, nullptr) << name;
        const Rect2 r = c->global_rect();
        const Vec2 at = r.position + r.size / 2.0;
        router->pointer({PointerEvent::Type::Down, at, {}, false});
        router->pointer({PointerEvent::Type::Up, at, {}, false});
        env.test().step(3);
    }

    // Saves the frame as <screen>_<size>.png and returns it.
    Image shoot(const std::string& screen) {
        env.test().step();
        std::filesystem::create_directories(BQ_SCREENSHOT_DIR);
        const auto file = std::filesystem::path(BQ_SCREENSHOT_DIR) / (screen + "_" + GetParam().name + ".png");
        EXPECT_TRUE(backend->window().save_screenshot(file));
        return backend->window().capture();
    }

    // The colour at the centre of an element's rectangle, in window pixels.
    static Color colour_at(const Image& image, const Control& c, Vec2 offset = {}) {
        const Rect2 r = c.global_rect();
        // Units to the captured pixels as the backend maps them, bars at the sides included.
        const Vec2 pixel = sdl::ScreenScale({image.width, image.height}).design_to_pixels().apply(r.position + offset);
        const int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
        return Color::from_rgba8(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]);
    }

    testing_support::TempFolder user;
    testing_support::ServiceEnv env{BQ_DATA_DIR, user.path()};
    std::unique_ptr<sdl::SdlBackend> backend;
    InputRouter* router = nullptr;
    ScreenService* screens = nullptr;
};

bool close(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}

TEST_P(MenuScreenshots, EveryWindowOpensOverTheLandingPageAndShowsItsOwnBackground) {
    const Image landing = shoot("landing");
    auto* page = dynamic_cast<Control*>(env.root().find_descendant("LandingPage"));
    ASSERT_NE(page, nullptr);
    // The page's sky shows in its top left corner, where nothing else lies.
    EXPECT_TRUE(close(colour_at(landing, *page, {4, 4}), Color::from_rgba8(0x4c, 0xc9, 0xf0)));

    const std::pair<const char*, const char*> windows[] = {
        {"ButtonOptions", "OptionSelector"}, {"ButtonHighscore", "HighscoreMenu"}, {"ButtonTheme", "ThemeSelector"}};
    for (const auto& [button, window_name] : windows) {
        SCOPED_TRACE(window_name);
        press(button);
        auto* window = dynamic_cast<Window*>(env.root().find_descendant(window_name));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->is_visible_in_tree());
        // Entirely on screen, whatever the window's size.
        const Rect2 r = window->global_rect();
        const Vec2 visible = env.loop().backend<Viewport>()->visible_size();
        EXPECT_GE(r.position.x, 0.0);
        EXPECT_GE(r.position.y, 0.0);
        EXPECT_LE(r.position.x + r.size.x, visible.x + 0.5);
        EXPECT_LE(r.position.y + r.size.y, visible.y + 0.5);
        const Image image = shoot(window_name);
        // Just inside the window's border its own fill shows, drawn over the page.
        EXPECT_TRUE(close(colour_at(image, *window, {r.size.x / 2, 14}), window->style().fill));
        window->hide();
    }
}

using testing_support::contrast;

// The contrast a text reaches on screen: inside its control's rectangle, the pixel that differs
// most from what lies under the text (the colour at `ground`, a point in the rectangle that no
// letter covers; for an outlined text, a point of its outline).
double drawn_contrast(const Image& image, const Control& c, Color ground) {
    const Rect2 r = c.global_rect();
    const Transform2D to_pixels = sdl::ScreenScale({image.width, image.height}).design_to_pixels();
    const Vec2 from = to_pixels.apply(r.position), to = to_pixels.apply(r.position + r.size);
    double best = 1.0;
    for (int y = std::max(0, static_cast<int>(from.y)); y < std::min(image.height, static_cast<int>(to.y)); ++y) {
        for (int x = std::max(0, static_cast<int>(from.x)); x < std::min(image.width, static_cast<int>(to.x)); ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
            best = std::max(best, contrast(Color::from_rgba8(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]), ground));
        }
    }
    return best;
}

TEST_P(MenuScreenshots, OptionLabelsAndLevelCountsReadAtAContrastOfFourAndAHalf) {
    press("ButtonOptions");
    Image image = shoot("OptionSelector");
    for (const char* name : {"ButtonLeicht", "ButtonMittel", "ButtonSchwer", "ButtonShowAnswer", "ButtonReadAloud"}) {
        auto* button = dynamic_cast<Button*>(env.root().find_descendant(name));
        if (!button) continue;
        SCOPED_TRACE(name);
        // The box's own fill, just inside its border, lies under the letters.
        const Color fill = colour_at(image, *button, {button->size().x - 14, button->size().y / 2});
        EXPECT_GE(drawn_contrast(image, *button, fill), 4.5);
        EXPECT_EQ(button->text_style().outline_size, 0) << "no outline to blur the letters";
    }
    dynamic_cast<Window*>(env.root().find_descendant("OptionSelector"))->hide();
    press("ButtonTheme");
    image = shoot("ThemeSelector");
    // The counts are light letters on a black outline: the letters against the outline.
    int counted = 0;
    for (const char* name : {"Easy", "Medium", "Hard", "EasyTotal", "MediumTotal", "HardTotal"}) {
        auto* label = dynamic_cast<Label*>(env.root().find_descendant(name));
        if (!label) continue;
        SCOPED_TRACE(name);
        ++counted;
        EXPECT_GE(contrast(label->text_style().color, label->text_style().outline_color), 4.5);
        EXPECT_GE(drawn_contrast(image, *label, label->text_style().outline_color), 4.5);
    }
    EXPECT_GE(counted, 6);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreenshots,
                         ::testing::Values(Size{"1080x1920", {1080, 1920}}, Size{"1440x1920", {1440, 1920}},
                                           Size{"1080x2400", {1080, 2400}}, Size{"360x640", {360, 640}},
                                           Size{"1366x768", {1366, 768}}),
                         [](const ::testing::TestParamInfo<Size>& param) { return std::string("Window") + param.param.name; });

}  // namespace
