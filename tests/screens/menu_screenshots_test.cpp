#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/screen_scale.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/window.h"
#include "screens/landing_screenshots.h"
#include "screens/text_contrast.h"

namespace {

using namespace platform;

using screens_test::ScreenshotSize;

// The landing page and its three windows at the design size, at a wider and a taller window
// and at a small phone's.
class MenuScreenshots : public screens_test::LandingScreenshots {};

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
        expect_on_screen(*window);
        const Rect2 r = window->global_rect();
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
                         ::testing::Values(ScreenshotSize{"1080x1920", {1080, 1920}}, ScreenshotSize{"1440x1920", {1440, 1920}},
                                           ScreenshotSize{"1080x2400", {1080, 2400}}, ScreenshotSize{"360x640", {360, 640}},
                                           ScreenshotSize{"1366x768", {1366, 768}}),
                         screens_test::screenshot_size_name);

}  // namespace
