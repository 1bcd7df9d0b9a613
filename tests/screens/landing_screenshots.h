#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/draw/image.h"
#include "platform/scene/screen_service.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/control.h"
#include "platform/ui/input_router.h"
#include "support/service_env.h"
#include "support/temp_folder.h"

namespace screens_test {

// A window size the screenshots are taken at; `name` goes into the file names.
struct ScreenshotSize {
    const char* name;
    platform::Vec2i pixels;
};

// The test's name for a size parameter ("Window1080x1920").
std::string screenshot_size_name(const ::testing::TestParamInfo<ScreenshotSize>& param);

// The whole program's landing page drawn by the SDL backend (offscreen, software renderer) on
// the shipped data, at the window size of the test's parameter, with a fresh user folder.
// Screenshots are written as PNGs under the build folder. A test that needs files in the user
// folder writes them into `user` before calling SetUp().
class LandingScreenshots : public ::testing::TestWithParam<ScreenshotSize> {
protected:
    void SetUp() override;

    // Presses the control named `name` with the pointer and lets three frames pass.
    void press(std::string_view name);
    // Lets `frames` frames pass, saves the frame as <screen>_<size>.png and returns it.
    platform::Image shoot(const std::string& screen, int frames = 1);
    // The colour at a point of a control's rectangle (local units), in the captured pixels.
    static platform::Color colour_at(const platform::Image& image, const platform::Control& c, platform::Vec2 local = {});
    // Colours that differ by less than `tolerance` in every channel.
    static bool close(platform::Color a, platform::Color b, float tolerance = 0.05f);
    // The control lies wholly inside the visible area.
    void expect_on_screen(const platform::Control& c);

    testing_support::TempFolder user;
    testing_support::ServiceEnv env{BQ_DATA_DIR, user.path()};
    std::unique_ptr<platform::sdl::SdlBackend> backend;
    platform::InputRouter* router = nullptr;
    platform::ScreenService* screens = nullptr;
};

}  // namespace screens_test
