/*
 * Checks the order, transforms, tints and clips with which a TreeRenderer draws an element tree.
 * Items that write their own name as text hang below a plain root, and the recording canvas keeps
 * the resulting calls in sequence. Some tests compare just the texts, others look up a single call
 * or follow the clip pushes and pops between the texts.
 */
#include "platform/draw/tree_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/draw/canvas_item.h"
#include "platform/draw/recording_canvas.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

// Draws its own name as text, so the recorded texts show the drawing order.
class NameItem final : public CanvasItem {
public:
    explicit NameItem(std::string name, std::optional<Rect2> clip = std::nullopt)
        : CanvasItem(std::move(name)), clip_(clip) {}
    void draw(Canvas& canvas, const Transform2D& transform, Color tint) override {
        canvas.draw_text(TextStyle{}, name(), {}, transform, tint);
    }
    // Writes local_rect only when there is a clip, so the caller has to look at the result before
    // using the rectangle.
    bool clips_children(Rect2& local_rect) const override {
        if (clip_) local_rect = *clip_;
        return clip_.has_value();
    }

private:
    std::optional<Rect2> clip_;
};

class TreeRendererTest : public ::testing::Test {
protected:
    std::vector<std::string> render() {
        canvas.clear();
        renderer.render(root, canvas);
        return canvas.texts();
    }
    // Finds the first text with this name, so names must be unique within a test's tree. Use the
    // result before the next render(), which clears the canvas.
    const DrawCall& text_call(const std::string& name) {
        for (const DrawCall& call : canvas.calls()) {
            if (call.kind == DrawCall::Kind::Text && call.text == name) return call;
        }
        // ADD_FAILURE records the failure but does not leave the function, so something must still
        // be returned. Being static, this call outlives the function and the reference stays
        // valid.
        static const DrawCall none;
        ADD_FAILURE() << name << " was not drawn";
        return none;
    }

    Element root{"root"};
    RecordingCanvas canvas;
    TreeRenderer renderer;
};

TEST_F(TreeRendererTest, DrawsParentsBeforeChildrenInChildOrderThroughPlainElements) {
    auto& a = root.add_child<NameItem>("A");
    a.add_child<NameItem>("A1").add_child<NameItem>("A1x");
    a.add_child<NameItem>("A2");
    auto& group = root.add_child<Element>("Group");
    group.add_child<NameItem>("G1");
    root.add_child<NameItem>("B");
    // Group is a plain element and leaves no text, yet its child keeps Group's place between A's
    // whole subtree and B.
    EXPECT_THAT(render(), ElementsAre("A", "A1", "A1x", "A2", "G1", "B"));
}

TEST_F(TreeRendererTest, OrdersSiblingsByZIndexThenChildOrderWithinTheirParent) {
    auto& high = root.add_child<NameItem>("High");
    high.set_z_index(2);
    high.add_child<NameItem>("HighChild");
    auto& low = root.add_child<NameItem>("Low");
    low.set_z_index(-1);
    auto& first_zero = root.add_child<NameItem>("Zero1");
    // A child's z-index orders it among its siblings only, not above its parent's siblings.
    first_zero.add_child<NameItem>("Zero1Child").set_z_index(9);
    first_zero.add_child<NameItem>("Zero1Other");
    root.add_child<NameItem>("Zero2");
    // Low (-1) comes first and High (2) last, each with its subtree. Zero1 and Zero2 tie at 0, so
    // child order decides, and Zero1's children are finished before Zero2 starts, even the one
    // with z-index 9.
    EXPECT_THAT(render(), ElementsAre("Low", "Zero1", "Zero1Other", "Zero1Child", "Zero2", "High", "HighChild"));
}

TEST_F(TreeRendererTest, SkipsHiddenAndFullyTransparentElementsWithEverythingBelow) {
    auto& hidden_group = root.add_child<Element>("HiddenGroup");
    hidden_group.add_child<NameItem>("UnderHidden");
    hidden_group.hide();
    auto& hidden_item = root.add_child<NameItem>("HiddenItem");
    hidden_item.add_child<NameItem>("UnderHiddenItem");
    hidden_item.hide();
    auto& clear = root.add_child<NameItem>("Clear");
    clear.add_child<NameItem>("UnderClear");
    // An opacity of zero cuts off the whole branch just as hide() does, although UnderClear itself
    // is left opaque.
    clear.set_opacity(0.0f);
    auto& shown = root.add_child<NameItem>("Shown");
    shown.add_child<NameItem>("HiddenLeaf").hide();
    EXPECT_THAT(render(), ElementsAre("Shown"));
}

TEST_F(TreeRendererTest, PassesTheGlobalTransformAndEffectiveTint) {
    root.set_position({5.0, 5.0});
    auto& parent = root.add_child<NameItem>("Parent");
    parent.set_position({100.0, 200.0});
    parent.set_scale({2.0, 2.0});
    parent.set_tint({1.0f, 0.5f, 1.0f, 0.5f});
    auto& child = parent.add_child<NameItem>("Child");
    child.set_position({10.0, 20.0});
    child.set_tint({0.5f, 1.0f, 1.0f, 1.0f});
    render();

    const DrawCall& drawn = text_call("Child");
    // The child's origin is scaled by the parent and then moved: 5 + 100 + 2 * 10 = 125 and 5 +
    // 200 + 2 * 20 = 245. One unit along the child's x axis is two units outside, hence 127 below.
    EXPECT_EQ(drawn.transform.apply({0.0, 0.0}), (Vec2{125.0, 245.0}));
    EXPECT_EQ(drawn.transform.apply({1.0, 0.0}), (Vec2{127.0, 245.0}));
    // Tints multiply channel by channel down the tree: 1 * 0.5, 0.5 * 1, 1 * 1 and 0.5 * 1. Alpha
    // is treated like the colours.
    EXPECT_EQ(drawn.color, (Color{0.5f, 0.5f, 1.0f, 0.5f}));
    EXPECT_EQ(text_call("Parent").color, (Color{1.0f, 0.5f, 1.0f, 0.5f}));
}

TEST_F(TreeRendererTest, ClipsChildrenToTheItemsRectangleInDesignUnits) {
    auto& list = root.add_child<NameItem>("List", Rect2{{0.0, 0.0}, {100.0, 50.0}});
    list.set_position({10.0, 20.0});
    list.set_scale({2.0, 2.0});
    list.add_child<NameItem>("Row");
    root.add_child<NameItem>("After");
    // An item that clips but has no children pushes nothing.
    root.add_child<NameItem>("EmptyList", Rect2{{0.0, 0.0}, {10.0, 10.0}});
    render();

    std::vector<std::string> sequence;
    for (const DrawCall& call : canvas.calls()) {
        if (call.kind == DrawCall::Kind::Text) sequence.push_back(call.text);
        if (call.kind == DrawCall::Kind::PushClip) sequence.push_back("push");
        if (call.kind == DrawCall::Kind::PopClip) sequence.push_back("pop");
    }
    // The list's own text comes before the push, so it is not clipped by its own rectangle, and
    // the pop comes before the next sibling is drawn.
    EXPECT_THAT(sequence, ElementsAre("List", "push", "Row", "pop", "After", "EmptyList"));
    const auto clips = canvas.calls_of(DrawCall::Kind::PushClip);
    ASSERT_EQ(clips.size(), 1u);
    // The local rectangle is carried through the item's transform: its corner moves to (10, 20)
    // and its size doubles from 100 by 50 to 200 by 100.
    EXPECT_EQ(clips[0].rect, (Rect2{{10.0, 20.0}, {200.0, 100.0}}));
}

TEST_F(TreeRendererTest, ClipOfARotatedItemIsTheBoxAroundItsRectangle) {
    auto& list = root.add_child<NameItem>("List", Rect2{{0.0, 0.0}, {100.0, 50.0}});
    list.set_position({200.0, 0.0});
    // A quarter turn takes (x, y) to (-y, x), so the 100 by 50 rectangle covers x from -50 to 0
    // and y from 0 to 100. Moved by 200 it starts at x = 150 and is 50 wide and 100 high. The
    // cosine of this angle is not exactly zero in floating point, hence the tolerances.
    list.set_rotation(3.14159265358979323846 / 2.0);
    list.add_child<NameItem>("Row");
    render();
    const auto clips = canvas.calls_of(DrawCall::Kind::PushClip);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_NEAR(clips[0].rect.position.x, 150.0, 1e-9);
    EXPECT_NEAR(clips[0].rect.position.y, 0.0, 1e-9);
    EXPECT_NEAR(clips[0].rect.size.x, 50.0, 1e-9);
    EXPECT_NEAR(clips[0].rect.size.y, 100.0, 1e-9);
}

}  // namespace
}  // namespace platform
