/*
 * Checks the exact rectangles that controls get from anchors, offsets, minimum sizes, containers,
 * wrapped labels and windows. Most tests hang a child or container below one shared parent and
 * compare rect(), which is relative to the parent; global_rect() is used where the place in the
 * window matters. Values are mostly read straight after a setter, so a change must show without a
 * frame in between. step() is called only to carry out a queue_free() or to let a window with
 * wrapped text settle.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/box_container.h"
#include "platform/ui/center_container.h"
#include "platform/ui/grid_container.h"
#include "platform/ui/label.h"
#include "platform/ui/margin_container.h"
#include "platform/ui/window.h"
#include "ui_fixture.h"

namespace {

using namespace platform;
using testing_support::UiTest;

// A control with a fixed content minimum, standing in for any widget inside a container.
class Block final : public Control {
public:
    explicit Block(Vec2 min, std::string name = {}) : Control(std::move(name)), min_(min) {}

protected:
    // Control combines this with any custom minimum, the larger one winning: a content width of 10
    // with a custom width of 120 gives 120.
    Vec2 content_minimum_size() const override { return min_; }

private:
    Vec2 min_;
};

class LayoutTest : public UiTest {
protected:
    // A 400 × 300 parent at (100, 50) in the window.
    Control& parent() {
        // Built on first use, so tests of top-level controls run without it. Later calls return
        // the same control with whatever size the test has given it since, not a fresh 400 × 300
        // one.
        if (!parent_) {
            parent_ = &root().add_child<Control>("Parent");
            parent_->set_rect({{100, 50}, {400, 300}});
        }
        return *parent_;
    }
    // Null until parent() is first called. GoogleTest makes a new fixture object for each test, so
    // no parent is carried over.
    Control* parent_ = nullptr;
};

struct AnchorCase {
    const char* preset;
    // Left, top, right and bottom, each counted from its own anchor; right and bottom are edges,
    // not a size, so negative values move them inwards from a far anchor.
    std::array<double, 4> offsets;
    Rect2 expected;
};

TEST_F(LayoutTest, AnchorsAndOffsetsPlaceAChildInsideItsParent) {
    // In the second case the right edge is 400 - 30 = 370 and the bottom 300 - 40 = 260; from (10,
    // 20) that leaves 360 × 240. In the centre case all four anchors meet at (200, 150), so the
    // offsets alone make the 100 × 50 size.
    const AnchorCase cases[] = {
        {"full_rect", {0, 0, 0, 0}, {{0, 0}, {400, 300}}},
        {"full_rect", {10, 20, -30, -40}, {{10, 20}, {360, 240}}},
        {"center", {-50, -25, 50, 25}, {{150, 125}, {100, 50}}},
        {"top_wide", {5, 0, -5, 60}, {{5, 0}, {390, 60}}},
        {"bottom_right", {-80, -40, 0, 0}, {{320, 260}, {80, 40}}},
        {"hcenter_wide", {-20, 0, 20, 0}, {{180, 0}, {40, 300}}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(std::string(c.preset));
        auto& child = parent().add_child<Control>("Child");
        // An unknown preset gives an empty result, and it is dereferenced unchecked here, so each
        // name in the table must be a known one.
        child.set_anchors(*Control::anchor_preset(c.preset));
        child.set_offsets(c.offsets);
        EXPECT_EQ(child.rect(), c.expected);
        // Each case starts without the previous child; the removal takes effect in step().
        child.queue_free();
        step();
    }
}

TEST_F(LayoutTest, UnknownPresetNameIsRefused) { EXPECT_FALSE(Control::anchor_preset("middle")); }

TEST_F(LayoutTest, AnchoredChildFollowsItsParentsNewSize) {
    auto& child = parent().add_child<Control>();
    child.set_anchors(*Control::anchor_preset("full_rect"));
    child.set_offsets({10, 10, -10, -10});
    // The offsets stay 10 inside every edge, so 600 × 500 becomes 580 × 480.
    parent().set_size({600, 500});
    EXPECT_EQ(child.size(), (Vec2{580, 480}));
}

TEST_F(LayoutTest, ControlBelowItsMinimumGrowsRightAndDown) {
    auto& child = parent().add_child<Control>();
    child.set_anchors(*Control::anchor_preset("center"));
    // With no offsets set, the centre anchors give an empty rectangle at (200, 150). The minimum
    // extends it from that corner and does not spread it around the centre.
    child.set_custom_minimum_size({120, 80});
    EXPECT_EQ(child.rect(), (Rect2{{200, 150}, {120, 80}}));
}

TEST_F(LayoutTest, TopLevelControlFollowsTheVisibleWindow) {
    auto& screen = root().add_child<Control>("Screen");
    screen.set_anchors(*Control::anchor_preset("full_rect"));
    EXPECT_EQ(screen.size(), (Vec2{1080, 1920}));
    viewport().set_visible_size({1080, 2400});
    EXPECT_EQ(screen.size(), (Vec2{1080, 2400}));
}

TEST_F(LayoutTest, SettingPositionKeepsSizeAndSurvivesRelayout) {
    auto& child = parent().add_child<Control>();
    child.set_rect({{10, 10}, {50, 40}});
    child.set_position({30, 70});
    // The new parent size lays the child out again from anchors and offsets. set_position() must
    // therefore have changed the offsets too, or the child would jump back to (10, 10).
    parent().set_size({500, 500});
    EXPECT_EQ(child.rect(), (Rect2{{30, 70}, {50, 40}}));
}

TEST_F(LayoutTest, ReparentingKeepsTheControlsPlaceOnScreen) {
    auto& other = root().add_child<Control>("Other");
    other.set_rect({{300, 400}, {500, 500}});
    auto& child = parent().add_child<Control>("Child");
    child.set_rect({{20, 30}, {50, 40}});
    // On screen the child is at (100 + 20, 50 + 30) = (120, 80). Below Other, at (300, 400), its
    // own position has to become (-180, -320) to stay there.
    child.reparent(other);
    EXPECT_EQ(child.global_rect(), (Rect2{{120, 80}, {50, 40}}));
    other.set_size({600, 600});  // a later layout keeps it there
    EXPECT_EQ(child.global_rect(), (Rect2{{120, 80}, {50, 40}}));
}

TEST_F(LayoutTest, VerticalBoxStacksChildrenWithSeparation) {
    auto& box = parent().add_child<BoxContainer>(true);
    box.set_rect({{0, 0}, {200, 300}});
    box.set_separation(10);
    auto& a = box.add_child<Block>(Vec2{50, 40});
    auto& b = box.add_child<Block>(Vec2{80, 60});
    // b keeps its width of 80 and is centred, (200 - 80) / 2 = 60, while a and c are stretched to
    // the full 200. Downwards, 40 + 10 puts b at 50, and 50 + 60 + 10 puts c at 120.
    b.set_h_size_flags(SizeFlags::kShrinkCenter);
    auto& c = box.add_child<Block>(Vec2{20, 30});
    EXPECT_EQ(a.rect(), (Rect2{{0, 0}, {200, 40}}));
    EXPECT_EQ(b.rect(), (Rect2{{60, 50}, {80, 60}}));
    EXPECT_EQ(c.rect(), (Rect2{{0, 120}, {200, 30}}));
    EXPECT_EQ(box.minimum_size(), (Vec2{80, 150}));
}

TEST_F(LayoutTest, ExpandingChildrenShareSpareRoomByRatioButKeepTheirMinimum) {
    auto& box = parent().add_child<BoxContainer>(false);
    box.set_rect({{0, 0}, {400, 50}});
    box.set_separation(0);
    auto& fixed = box.add_child<Block>(Vec2{100, 10});
    auto& one = box.add_child<Block>(Vec2{10, 10});
    // Expanding children divide all the room that fixed ones leave, 400 - 100 = 300, including
    // their own minimums: ratio 1 to 3 gives 75 and 225. Once a minimum of 120 exceeds the share
    // of 75, that child is set to 120 and the other gets 300 - 120 = 180.
    one.set_h_size_flags(SizeFlags::kFill | SizeFlags::kExpand);
    auto& three = box.add_child<Block>(Vec2{10, 10});
    three.set_h_size_flags(SizeFlags::kFill | SizeFlags::kExpand);
    three.set_stretch_ratio(3);
    EXPECT_EQ(fixed.size().x, 100);
    EXPECT_EQ(one.rect(), (Rect2{{100, 0}, {75, 50}}));
    EXPECT_EQ(three.rect(), (Rect2{{175, 0}, {225, 50}}));

    // A share below the minimum: the child keeps its minimum, the other takes the rest.
    one.set_custom_minimum_size({120, 10});
    EXPECT_EQ(one.size().x, 120);
    EXPECT_EQ(three.size().x, 180);
}

TEST_F(LayoutTest, HiddenChildGivesItsPlaceBackInTheSameFrame) {
    auto& box = parent().add_child<BoxContainer>(true);
    box.set_separation(0);
    auto& a = box.add_child<Block>(Vec2{10, 40});
    auto& b = box.add_child<Block>(Vec2{10, 40});
    EXPECT_EQ(b.position().y, 40);
    a.hide();
    // Read without a step(): hiding has to lay the box out again at once. The box's minimum height
    // falls from 80 to 40 as well.
    EXPECT_EQ(b.position().y, 0);
    EXPECT_EQ(box.minimum_size().y, 40);
}

TEST_F(LayoutTest, BoxAlignmentPlacesTheBlockOfChildren) {
    const std::pair<BoxAlignment, double> cases[] = {
        {BoxAlignment::Begin, 0}, {BoxAlignment::Center, 150}, {BoxAlignment::End, 300}};
    for (auto [alignment, x] : cases) {
        auto& box = parent().add_child<BoxContainer>(false);
        box.set_rect({{0, 0}, {400, 50}});
        box.set_alignment(alignment);
        // The child does not expand, so 400 - 100 = 300 stays free: none, half or all of it goes
        // before the child.
        auto& only = box.add_child<Block>(Vec2{100, 10});
        EXPECT_EQ(only.position().x, x);
        box.queue_free();
        step();
    }
}

TEST_F(LayoutTest, GridSizesColumnsAndRowsByTheirLargestChild) {
    auto& grid = parent().add_child<GridContainer>();
    grid.set_columns(2);
    // Horizontal gap first, then vertical. Columns are 70 and 30 wide, rows 40 and 10 high, so the
    // second column starts at 70 + 10 = 80 and the second row at 40 + 5 = 45.
    grid.set_separation(10, 5);
    auto& a = grid.add_child<Block>(Vec2{50, 20});
    auto& b = grid.add_child<Block>(Vec2{30, 40});
    auto& c = grid.add_child<Block>(Vec2{70, 10});
    EXPECT_EQ(grid.minimum_size(), (Vec2{70 + 10 + 30, 40 + 5 + 10}));
    // A child fills its cell, not just its own 50 × 20: the width comes from c below it, the
    // height from b beside it.
    EXPECT_EQ(a.rect(), (Rect2{{0, 0}, {70, 40}}));
    EXPECT_EQ(b.rect(), (Rect2{{80, 0}, {30, 40}}));
    EXPECT_EQ(c.rect(), (Rect2{{0, 45}, {70, 10}}));
}

TEST_F(LayoutTest, GridGivesSpareWidthToExpandingColumns) {
    auto& grid = parent().add_child<GridContainer>();
    grid.set_rect({{0, 0}, {300, 100}});
    grid.set_columns(2);
    grid.set_separation(0, 0);
    auto& a = grid.add_child<Block>(Vec2{50, 20});
    auto& b = grid.add_child<Block>(Vec2{50, 20});
    // One expanding child makes its whole column expand: it gets 300 - 50 = 250. No row expands,
    // so the height stays 20 although the grid is 100 high.
    b.set_h_size_flags(SizeFlags::kFill | SizeFlags::kExpand);
    EXPECT_EQ(a.size().x, 50);
    EXPECT_EQ(b.rect(), (Rect2{{50, 0}, {250, 20}}));
}

TEST_F(LayoutTest, MarginKeepsItsMarginsAroundTheChild) {
    auto& margin = parent().add_child<MarginContainer>();
    // Order is left, top, right, bottom. They add 80 to the width and 90 to the height of the
    // minimum, and take the same amounts from the child when the container is 300 × 200.
    margin.set_margins({40, 30, 40, 60});
    auto& inner = margin.add_child<Block>(Vec2{100, 50});
    EXPECT_EQ(margin.minimum_size(), (Vec2{180, 140}));
    margin.set_rect({{0, 0}, {300, 200}});
    EXPECT_EQ(inner.rect(), (Rect2{{40, 30}, {220, 110}}));
}

TEST_F(LayoutTest, CenterKeepsTheChildAtItsMinimumInTheMiddle) {
    auto& centre = parent().add_child<CenterContainer>();
    centre.set_rect({{0, 0}, {300, 200}});
    auto& inner = centre.add_child<Block>(Vec2{100, 50});
    // The free 200 × 150 is halved on each axis, which gives (100, 75).
    EXPECT_EQ(inner.rect(), (Rect2{{100, 75}, {100, 50}}));
}

TEST_F(LayoutTest, WrappedLabelGrowsDownAndPushesItsNeighbours) {
    // Font size 20: every code point is 10 units wide, lines are 25 apart.
    auto& box = parent().add_child<BoxContainer>(true);
    box.set_rect({{0, 0}, {100, 300}});
    box.set_separation(0);
    auto& label = box.add_child<Label>("Text", "aaaa bbbb cccc");
    label.set_font_size(20);
    label.set_autowrap(true);
    auto& below = box.add_child<Block>(Vec2{10, 10});
    // The width of 100 holds ten code points. "aaaa bbbb" needs nine and fits, " cccc" would make
    // fourteen. Two lines of 25 push the block to 50, and the shorter text brings it back to 25.
    EXPECT_EQ(label.lines(), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    EXPECT_EQ(below.position().y, 50);
    label.set_text("aaaa");
    EXPECT_EQ(below.position().y, 25);
}

TEST_F(LayoutTest, WrappingBreaksAWordOnlyWhenItAloneDoesNotFit) {
    auto& label = parent().add_child<Label>("Text");
    label.set_font_size(20);
    label.set_autowrap(true);
    // Six code points fit. "abcdefgh" does not fit beside "ab" and moves to a new line; being too
    // long even there, it is cut after six. The rest, "gh", is treated as the start of a line, so
    // "ab" joins it.
    label.set_rect({{0, 0}, {60, 10}});
    label.set_text("ab abcdefgh ab");
    EXPECT_EQ(label.lines(), (std::vector<std::string>{"ab", "abcdef", "gh ab"}));
}

TEST_F(LayoutTest, UnwrappedLabelMeasuresCodePointsNotBytes) {
    auto& label = parent().add_child<Label>("Text", "Grüße");
    // Five code points give a width of 50; counted in UTF-8 bytes the word would be 70 wide, as ü
    // and ß take two bytes each.
    label.set_font_size(20);
    EXPECT_EQ(label.minimum_size(), (Vec2{50, 25}));
    label.set_text("Zeile 1\nZeile 22");
    EXPECT_EQ(label.minimum_size(), (Vec2{80, 50}));
}

TEST_F(LayoutTest, WindowGrowsWithItsContentAndStaysCentred) {
    auto& window = root().add_child<Window>("Dialog");
    auto& content = window.add_child<Block>(Vec2{500, 300});
    content.set_anchors(*Control::anchor_preset("full_rect"));
    content.set_offsets({40, 30, -40, -60});
    // The requested size is only a lower bound. The content needs 500 + 40 + 40 by 300 + 30 + 60,
    // so the window becomes 580 × 390 and is centred by that size, at (250, 765).
    window.popup_centered({300, 200});
    EXPECT_EQ(window.size(), (Vec2{580, 390}));
    EXPECT_EQ(window.position(), (Vec2{(1080 - 580) / 2.0, (1920 - 390) / 2.0}));
    EXPECT_EQ(content.rect(), (Rect2{{40, 30}, {500, 300}}));
}

TEST_F(LayoutTest, WindowShrinksBackWhenAWrappedTextHasItsWidth) {
    // Before its first layout a wrapped text has no width and breaks after every word, so it
    // asks for a very tall window for one pass; the window must not keep that height.
    auto& window = root().add_child<Window>("Dialog");
    auto& text = window.add_child<Label>("Text", "Dein Punktestand wird zurueckgesetzt! Zurueck zum Menue?");
    text.set_autowrap(true);
    text.set_font_size(20);
    text.set_anchors(*Control::anchor_preset("full_rect"));
    text.set_offsets({40, 30, -40, -60});
    window.popup_centered({700, 350});
    step(2);
    EXPECT_EQ(window.size(), (Vec2{700, 350}));
    EXPECT_EQ(window.position(), (Vec2{(1080 - 700) / 2.0, (1920 - 350) / 2.0}));
    // Shown again, it keeps the size it was given.
    window.hide();
    // Called without a size, it has to reuse the requested 700 × 350 and not the tall size of the
    // first pass.
    window.popup_centered();
    step();
    EXPECT_EQ(window.size(), (Vec2{700, 350}));
}

}  // namespace
