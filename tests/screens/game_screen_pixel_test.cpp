/*
 * Plays a short round on the real game screen in a software-rendered window and saves one picture
 * per window size. A screen fixture supplies the loop and services, and the SDL backend opened on
 * that loop does the drawing. The test body presses answers through the fixture, draws a last
 * frame and writes it as a PNG.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <SDL_hints.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_backend.h"
#include "platform/ui/label.h"
#include "screens/main_screen.h"
#include "screens/screen_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace platform;

// The game screen drawn by the SDL backend on an offscreen software window.
class GameScreenPixels : public ::testing::TestWithParam<Vec2i> {
protected:
    void open(Vec2i pixels) {
        fixture_ = std::make_unique<testing_support::ScreenFixture>(BQ_DATA_DIR, user_.path());
        // The hint has to stand before the backend opens, because SDL reads it when a renderer is
        // created.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        sdl::WindowOptions options;
        options.size = pixels;
        options.software = true;
        options.vsync = false;
        backend_ = sdl::SdlBackend::open(fixture_->loop(), ResourceTree(BQ_DATA_DIR), options);
        ASSERT_NE(backend_, nullptr);
        screen_ = dynamic_cast<game::MainScreen*>(fixture_->open(game::MainScreen::DESCRIPTION));
        ASSERT_NE(screen_, nullptr);
        fixture_->step(2);
    }
    Image frame() {
        fixture_->step();
        return backend_->window().capture();
    }
    void save(const std::string& name) {
        std::filesystem::create_directories(BQ_SCREENSHOT_DIR);
        ASSERT_TRUE(backend_->window().save_screenshot(std::filesystem::path(BQ_SCREENSHOT_DIR) / name));
    }
    ~GameScreenPixels() override {
        // The backend was opened on the fixture's loop, so it goes first.
        backend_.reset();
        fixture_.reset();
    }

    testing_support::TempFolder user_;
    std::unique_ptr<testing_support::ScreenFixture> fixture_;
    std::unique_ptr<sdl::SdlBackend> backend_;
    game::MainScreen* screen_ = nullptr;
};

TEST_P(GameScreenPixels, AGameInProgress) {
    const Vec2i pixels = GetParam();
    open(pixels);
    for (int i = 0; i < 6; ++i) {
        // The index counts from 0 and the buttons from 1: index 2 presses ButtonAnswer3.
        fixture_->press("ButtonAnswer" + std::to_string(1 + screen_->correct_answer_index()));
        fixture_->run_for(2.5);
    }
    fixture_->press("ButtonAnswer1");
    // Only 0.1 seconds pass, so the picture shows the screen just after the press.
    fixture_->run_for(0.1);
    frame();
    save("game_" + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameScreenPixels, ::testing::Values(Vec2i{1080, 1920}, Vec2i{1440, 2560}),
                         [](const ::testing::TestParamInfo<Vec2i>& p) {
                             return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

}  // namespace
