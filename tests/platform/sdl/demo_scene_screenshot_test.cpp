#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scene/behaviour_registry.h"
#include "platform/scene/scene_loader.h"
#include "sdl_fixture.h"

namespace platform::sdl {
namespace {

using testing_support::pixel_at;
using testing_support::same;

// The shipped demo description, built and drawn by the real widgets at 720 × 1280 pixels.
class DemoSceneScreenshotTest : public testing_support::SdlFixture {
protected:
    DemoSceneScreenshotTest() { window_size = {720, 1280}; }
};

TEST_F(DemoSceneScreenshotTest, RendersTheDemoDescriptionToAPng) {
    const ResourceTree resources(BQ_DATA_DIR);
    const BehaviourRegistry behaviours;
    const SceneLoader loader(resources, behaviours);
    SceneResult demo = loader.instantiate("scenes/demo/demo.scene");
    ASSERT_TRUE(demo) << (demo.errors.empty() ? "" : demo.errors.front());
    test_loop.loop().change_screen(std::move(demo.root));
    test_loop.step(3);
    const Image image = frame();

    // The panel's fill shows in the margin around the content (#1b2433).
    EXPECT_PRED2(same, pixel_at(image, 10, 10), (testing_support::Pixel{0x1b, 0x24, 0x33, 255}));
    std::filesystem::create_directories(BQ_SCREENSHOT_DIR);
    const std::filesystem::path file = std::filesystem::path(BQ_SCREENSHOT_DIR) / "demo_scene.png";
    ASSERT_TRUE(backend->window().save_screenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
}  // namespace platform::sdl
