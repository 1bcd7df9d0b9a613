/*
 * Renders trees of UI controls into a recording canvas and checks the recorded draw calls, so no
 * window or pixels are involved. Each test builds its controls under the root, calls render() and
 * then picks the calls of one kind from the canvas. Boxes are recorded with a local rectangle and
 * a transform, so their place on screen comes from applying one to the other.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw/recording_canvas.h"
#include "platform/draw/tree_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_container.h"
#include "platform/ui/texture_rect.h"
#include "ui_fixture.h"

namespace {

using namespace platform;
using testing_support::UiTest;

class DrawingTest : public UiTest {
protected:
    std::span<const DrawCall> render() {
        // Earlier calls have to go first: the button test renders four times and reads the first
        // style box each time. The returned span does not own the calls, so it should not be kept
        // across another render().
        canvas_.clear();
        TreeRenderer{}.render(root(), canvas_);
        return canvas_.calls();
    }
    RecordingCanvas canvas_;
};

TEST_F(DrawingTest, LayoutChangedInAFrameIsDrawnInThatFrame) {
    auto& screen = root().add_child<Control>("Screen");
    screen.set_anchors(*Control::anchor_preset("full_rect"));
    auto& panel = screen.add_child<Panel>("Panel");
    panel.set_anchors(*Control::anchor_preset("bottom_wide"));
    panel.set_offsets({0, -100, 0, 0});
    // No frame is stepped between this change and render(), so the new size must reach the layout
    // by then. The panel's top is 100 units above the bottom: 2400 - 100 = 2300.
    viewport().set_visible_size({1080, 2400});
    const auto boxes = [&] {
        render();
        return canvas_.calls_of(DrawCall::Kind::StyleBox);
    }();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].transform.apply(boxes[0].rect.position), (Vec2{0, 2300}));
}

TEST_F(DrawingTest, ControlIsDrawnWhereItsAnchorsPutItFromItsFirstFrame) {
    auto& bar = root().add_child<Panel>("Bar");
    bar.set_anchors(*Control::anchor_preset("bottom_wide"));
    bar.set_offsets({0, -100, 0, 0});
    step();  // a frame: its end brings the layout up to date before the backend draws
    const auto boxes = [&] {
        render();
        return canvas_.calls_of(DrawCall::Kind::StyleBox);
    }();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].transform.apply(boxes[0].rect.position), (Vec2{0, 1820}));
}

TEST_F(DrawingTest, LabelDrawsEachLineAlignedInItsRectangle) {
    auto& label = root().add_child<Label>("Label", "ab cd");
    label.set_rect({{0, 0}, {100, 200}});
    label.set_font_size(20);  // 10 units a code point, lines 25 apart
    // At 56 units the text fits the width of 100, so wrapping leaves it on one line and a single
    // text call is expected.
    label.set_autowrap(true);
    label.set_h_align(HAlign::Center);
    label.set_v_align(VAlign::Bottom);
    label.set_outline_size(3);
    render();
    const auto texts = canvas_.calls_of(DrawCall::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ab cd");
    // Centred, the text starts at (100 - 56) / 2 = 22. Aligned to the bottom, its line starts at
    // 200 - 25 = 175; the outline adds nothing to the line's height.
    EXPECT_EQ(texts[0].text_style.outline_size, 3);
    // "ab cd" is 50 wide plus the outline on both sides: 56.
    EXPECT_EQ(texts[0].rect.position, (Vec2{22, 175}));
}

TEST_F(DrawingTest, ButtonDrawsTheLookOfItsState) {
    auto& button = root().add_child<Button>("Button", "OK");
    button.set_rect({{0, 0}, {200, 80}});
    StyleBox normal, hover, pressed, disabled;
    normal.fill = Color{1, 0, 0, 1};
    hover.fill = Color{0, 1, 0, 1};
    pressed.fill = Color{0, 0, 1, 1};
    disabled.fill = Color{0.5f, 0.5f, 0.5f, 1};
    button.set_style(Button::Look::Normal, normal);
    button.set_style(Button::Look::Hover, hover);
    button.set_style(Button::Look::Pressed, pressed);
    button.set_style(Button::Look::Disabled, disabled);
    const auto fill = [&] {
        render();
        return canvas_.calls_of(DrawCall::Kind::StyleBox).at(0).box.fill;
    };
    EXPECT_EQ(fill(), normal.fill);
    move({10, 10});
    EXPECT_EQ(fill(), hover.fill);
    press({10, 10});
    EXPECT_EQ(fill(), pressed.fill);
    // The order matters: the pointer moves over the button, presses it and lets go before the
    // button is disabled, so each look is seen from a settled state.
    release({10, 10});
    button.set_disabled(true);
    EXPECT_EQ(fill(), disabled.fill);
}

TEST_F(DrawingTest, ScrollAreaClipsItsChildrenToItsRectangle) {
    auto& scroll = root().add_child<ScrollContainer>("Scroll");
    scroll.set_rect({{100, 200}, {300, 300}});
    scroll.add_child<Panel>("Content").set_custom_minimum_size({0, 900});
    scroll.set_scroll({0, 50});
    render();
    const auto clips = canvas_.calls_of(DrawCall::Kind::PushClip);
    ASSERT_EQ(clips.size(), 1u);
    // The clip is compared without applying a transform, unlike the box below.
    EXPECT_EQ(clips[0].rect, (Rect2{{100, 200}, {300, 300}}));
    const auto boxes = canvas_.calls_of(DrawCall::Kind::StyleBox);
    ASSERT_EQ(boxes.size(), 1u);
    // Scrolling by 50 moves the content up to 200 - 50 = 150, above the clip's top edge at 200.
    // The draw call keeps the full box and leaves the cutting to the clip.
    EXPECT_EQ(boxes[0].transform.apply(boxes[0].rect.position), (Vec2{100, 150}));
}

TEST_F(DrawingTest, ProgressBarFillsTheShareOfItsValue) {
    auto& bar = root().add_child<ProgressBar>("Bar");
    bar.set_rect({{0, 0}, {400, 20}});
    bar.set_range(0, 100);
    // Fine enough to hold 29.95; a step of 1 could not represent that value.
    bar.set_step(0.01);
    bar.set_value(29.95);
    render();
    const auto boxes = canvas_.calls_of(DrawCall::Kind::StyleBox);
    ASSERT_EQ(boxes.size(), 2u);
    // The fill is the second box, and its width of 119.8 is not rounded to whole units.
    EXPECT_DOUBLE_EQ(boxes[1].rect.size.x, 400 * 0.2995);
}

// The source is measured in the image's pixels, the target in the units of the control.
struct StretchCase {
    const char* name;
    StretchMode mode;
    Rect2 source;
    Rect2 target;
};

TEST_F(DrawingTest, ImageStretchModesPlaceTheImageInItsRectangle) {
    // A 200 × 100 image in a 400 × 400 rectangle.
    auto image = std::make_shared<Image>();
    image->width = 200;
    image->height = 100;
    // Keeping the aspect scales by the smaller of 400 / 200 and 400 / 100, so by 2, giving 400 ×
    // 200 and a top margin of 100 when centred. Covering scales by 4, so only 400 / 4 = 100 of the
    // 200 source pixels fit across, starting at 50.
    const StretchCase cases[] = {
        {"scale", StretchMode::Scale, {{0, 0}, {200, 100}}, {{0, 0}, {400, 400}}},
        {"keep", StretchMode::Keep, {{0, 0}, {200, 100}}, {{0, 0}, {200, 100}}},
        {"keep centred", StretchMode::KeepCentered, {{0, 0}, {200, 100}}, {{100, 150}, {200, 100}}},
        {"keep aspect", StretchMode::KeepAspect, {{0, 0}, {200, 100}}, {{0, 0}, {400, 200}}},
        {"keep aspect centred", StretchMode::KeepAspectCentered, {{0, 0}, {200, 100}}, {{0, 100}, {400, 200}}},
        {"keep aspect covered", StretchMode::KeepAspectCovered, {{50, 0}, {100, 100}}, {{0, 0}, {400, 400}}},
    };
    auto& rect = root().add_child<TextureRect>("Image");
    rect.set_image(image);
    rect.set_rect({{0, 0}, {400, 400}});
    // All cases share one control, so a changed mode must show at the next render.
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.name);
        rect.set_stretch_mode(c.mode);
        render();
        const auto images = canvas_.calls_of(DrawCall::Kind::Image);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].source, c.source);
        EXPECT_EQ(images[0].rect, c.target);
    }
}

TEST_F(DrawingTest, TiledImageRepeatsAndCutsTheLastTiles) {
    auto image = std::make_shared<Image>();
    image->width = 150;
    image->height = 300;
    auto& rect = root().add_child<TextureRect>("Image");
    rect.set_image(image);
    rect.set_expand(true);
    rect.set_rect({{0, 0}, {400, 300}});
    rect.set_stretch_mode(StretchMode::Tile);
    render();
    const auto images = canvas_.calls_of(DrawCall::Kind::Image);
    ASSERT_EQ(images.size(), 3u);
    // Two whole tiles take 300 of the 400 units and the third gets the remaining 100. Source and
    // target are cut alike, so the last tile is cropped rather than squeezed.
    EXPECT_EQ(images[2].rect, (Rect2{{300, 0}, {100, 300}}));
    EXPECT_EQ(images[2].source, (Rect2{{0, 0}, {100, 300}}));
}

}  // namespace
