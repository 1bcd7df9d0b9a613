/*
 * Checks how window pixels map to design units and back, from a table of window sizes. Each row
 * holds the expected scale, visible area and side bar, and the parameterised test works out the
 * far corner from them. A separate test covers a window without pixels.
 */
#include "platform/sdl/screen_scale.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

struct ScaleCase {
    const char* name;
    Vec2i pixels;
    double pixels_per_unit;
    Vec2 visible;
    double bar = 0.0;  // pixels on either side of the design width
};

class ScreenScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScreenScaleTest, ShowsTheDesignAreaWithRoomBelowOrBesideOrBarsAtTheSides) {
    const ScaleCase& c = GetParam();
    const ScreenScale scale(c.pixels);
    EXPECT_DOUBLE_EQ(scale.pixels_per_unit(), c.pixels_per_unit);
    EXPECT_NEAR(scale.visible_size().x, c.visible.x, 1e-9);
    EXPECT_NEAR(scale.visible_size().y, c.visible.y, 1e-9);
    // The origin's x is the bar in pixels: in a 960 by 960 window the 1080 units fill 540 pixels,
    // leaving (960 - 540) / 2 = 210 on each side.
    EXPECT_NEAR(scale.origin().x, c.bar, 1e-9);
    // The visible area's far corner is the window's less the right bar, both ways round.
    const Vec2 far{c.pixels.x - c.bar, static_cast<double>(c.pixels.y)};
    // In the square window the far corner is pixel 750, and (750 - 210) / 0.5 gives back 1080
    // units.
    EXPECT_NEAR(scale.to_units(far).x, scale.visible_size().x, 1e-9);
    EXPECT_NEAR(scale.to_units(far).y, scale.visible_size().y, 1e-9);
    EXPECT_NEAR(scale.design_to_pixels().apply(scale.visible_size()).x, far.x, 1e-9);
    EXPECT_NEAR(scale.design_to_pixels().apply({0.0, 0.0}).x, c.bar, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenScaleTest,
    ::testing::Values(ScaleCase{"ExactDesign", {1080, 1920}, 1.0, {1080.0, 1920.0}},
                      ScaleCase{"HalfSize", {540, 960}, 0.5, {1080.0, 1920.0}},
                      ScaleCase{"TallerPhone", {1080, 2400}, 1.0, {1080.0, 2400.0}},
                      // Square is not landscape yet: the portrait design between bars.
                      ScaleCase{"Square", {960, 960}, 0.5, {1080.0, 1920.0}, 210.0},
                      ScaleCase{"SlightlyWider", {1200, 1920}, 1.0, {1080.0, 1920.0}, 60.0},
                      ScaleCase{"HiDpiDouble", {2160, 3840}, 2.0, {1080.0, 1920.0}},
                      // Landscape: 1920 units high and the whole width, no bars.
                      ScaleCase{"BarelyLandscape", {1200, 960}, 0.5, {2400.0, 1920.0}},
                      ScaleCase{"Whiteboard", {1920, 1080}, 0.5625, {1920.0 / 0.5625, 1920.0}},
                      ScaleCase{"Laptop", {1366, 768}, 0.4, {1366.0 / 0.4, 1920.0}},
                      ScaleCase{"OldMonitor", {800, 600}, 600.0 / 1920, {2560.0, 1920.0}}),
    [](const ::testing::TestParamInfo<ScaleCase>& param_info) { return std::string(param_info.param.name); });

// Without pixels the ratio to the design size would be 0, and no position could be divided by it,
// so the scale must stay positive.
TEST(ScreenScaleTest, EmptyOutputStillGivesAUsableScale) {
    const ScreenScale scale(Vec2i{0, 0});
    EXPECT_GT(scale.pixels_per_unit(), 0.0);
    EXPECT_GT(scale.visible_size().x, 0.0);
}

}  // namespace
}  // namespace platform::sdl
