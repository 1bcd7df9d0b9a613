#include <array>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/control.h"
#include "ui_fixture.h"

namespace {

using namespace platform;
using testing_support::UiTest;

// The rectangle every case starts from, in a full-window parent: (100, 200), 200 × 60.
constexpr Rect2 kOnScreen{{100, 200}, {200, 60}};

struct PresetCase {
    const char* preset;
    // Offsets that put the child at kOnScreen inside a 1080 × 1920 parent.
    std::array<double, 4> offsets;
};

constexpr PresetCase kPresets[] = {
    {"top_left", {100, 200, 300, 260}},
    {"full_rect", {100, 200, -780, -1660}},
    {"center", {-440, -760, -240, -700}},
    {"bottom_right", {-980, -1720, -780, -1660}},
};

constexpr Vec2 kParentOffsets[] = {{0, 0}, {0, 100}, {250, 100}};

class ReparentTest : public UiTest {};

// Descriptions set anchors and offsets only; a screen's start step may reparent before any
// layout has run. The child must stay where it was going to be drawn either way.
TEST_F(ReparentTest, KeepsTheRectangleOnScreenForEveryAnchorParentAndLayoutState) {
    for (const PresetCase& preset : kPresets) {
        for (const Vec2 parent_at : kParentOffsets) {
            for (const bool laid_out_before : {false, true}) {
                SCOPED_TRACE(std::string(preset.preset) + " parent at " + std::to_string(parent_at.x) + "," +
                             std::to_string(parent_at.y) + (laid_out_before ? " after layout" : " before layout"));
                auto& screen = root().add_child<Control>("Screen");
                screen.set_anchors(*Control::anchor_preset("full_rect"));
                auto& child = screen.add_child<Control>("Child");
                child.set_anchors(*Control::anchor_preset(preset.preset));
                child.set_offsets(preset.offsets);
                auto& target = screen.add_child<Control>("Target");
                target.set_offsets({parent_at.x, parent_at.y, parent_at.x + 500, parent_at.y + 700});
                if (laid_out_before) screen.update_layout();

                child.reparent(target);
                EXPECT_EQ(child.global_rect(), kOnScreen);
                step(2);
                EXPECT_EQ(child.global_rect(), kOnScreen);
                EXPECT_EQ(child.parent(), &target);

                screen.queue_free();
                step();
            }
        }
    }
}

TEST_F(ReparentTest, WithoutKeepingThePlaceTheOffsetsApplyInTheNewParent) {
    auto& screen = root().add_child<Control>("Screen");
    screen.set_anchors(*Control::anchor_preset("full_rect"));
    auto& child = screen.add_child<Control>("Child");
    child.set_offsets({100, 200, 300, 260});
    auto& target = screen.add_child<Control>("Target");
    target.set_offsets({0, 100, 500, 800});
    child.reparent(target, false);
    EXPECT_EQ(child.global_rect(), (Rect2{{100, 300}, {200, 60}}));
}

}  // namespace
