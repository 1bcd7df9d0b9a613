/*
 * Draws the landing page through the SDL backend with the software renderer, drives it with
 * pointer events and reads colours back from the captured window. SetUp attaches the services to
 * the loop of `env` and opens the page. After that, press and shoot step the same loop, so what a
 * press changes is drawn before the next capture. colour_at and close then compare drawn pixels,
 * while expect_on_screen checks the layout in units.
 */
#include "screens/landing_screenshots.h"

#include <SDL_hints.h>

#include <cmath>
#include <filesystem>

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/sdl/screen_scale.h"
#include "platform/sdl/sdl_image_loader.h"
#include "quiz/question_manager.h"
#include "screens/game_behaviours.h"
#include "themes/theme_manager.h"

namespace screens_test {

using namespace platform;

void LandingScreenshots::SetUp() {
    // SDL reads this hint when a renderer is created, so it has to be set before the backend
    // opens.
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

void LandingScreenshots::press(std::string_view name) {
    auto* c = dynamic_cast<Control*>(env.root().find_descendant(name));
    ASSERT_NE(c, nullptr) << name;
    const Rect2 r = c->global_rect();
    const Vec2 at = r.position + r.size / 2.0;
    router->pointer({PointerEvent::Type::Down, at, {}, false});
    router->pointer({PointerEvent::Type::Up, at, {}, false});
    env.test().step(3);
}

Image LandingScreenshots::shoot(const std::string& screen, int frames) {
    env.test().step(frames);
    std::filesystem::create_directories(BQ_SCREENSHOT_DIR);
    const auto file = std::filesystem::path(BQ_SCREENSHOT_DIR) / (screen + "_" + GetParam().name + ".png");
    // A failed save is reported but does not stop the test, and the caller still gets an image.
    EXPECT_TRUE(backend->window().save_screenshot(file));
    return backend->window().capture();
}

Color LandingScreenshots::colour_at(const Image& image, const Control& c, Vec2 local) {
    // Units to the captured pixels as the backend maps them, bars at the sides included.
    const Vec2 pixel = sdl::ScreenScale({image.width, image.height}).design_to_pixels().apply(c.global_rect().position + local);
    const auto x = static_cast<std::size_t>(pixel.x), y = static_cast<std::size_t>(pixel.y);
    // Four bytes per pixel, row after row: with a width of 360, pixel (10, 2) starts at (2 * 360 +
    // 10) * 4 = 2920. The index is not checked, so the point must lie inside the image.
    const std::size_t at = (y * static_cast<std::size_t>(image.width) + x) * 4u;
    return Color::from_rgba8(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]);
}

bool LandingScreenshots::close(Color a, Color b, float tolerance) {
    // Alpha is ignored. A tolerance of 0.05 lets a channel differ by 12 of 255 steps, but not by
    // 13.
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

void LandingScreenshots::expect_on_screen(const Control& c) {
    const Rect2 r = c.global_rect();
    const Vec2 visible = env.loop().backend<Viewport>()->visible_size();
    EXPECT_GE(r.position.x, -0.5) << c.name();
    EXPECT_GE(r.position.y, -0.5) << c.name();
    EXPECT_LE(r.position.x + r.size.x, visible.x + 0.5) << c.name();
    EXPECT_LE(r.position.y + r.size.y, visible.y + 0.5) << c.name();
}

std::string screenshot_size_name(const ::testing::TestParamInfo<ScreenshotSize>& param) {
    return std::string("Window") + param.param.name;
}

}  // namespace screens_test
