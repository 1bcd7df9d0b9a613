/*
 * Checks a canvas that stores a frame's draw calls, replays them onto another canvas and compares
 * them with those of another frame. The tests render a small element tree into one record, change
 * the tree, render it into a second record and compare the two. The answer is either whether the
 * frames are the same or which areas changed. A record is cleared before it is used again, so that
 * it holds a single frame.
 */
#include "platform/draw/frame_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/draw/canvas_item.h"
#include "platform/draw/fixed_text_metrics.h"
#include "platform/draw/recording_canvas.h"
#include "platform/draw/tree_renderer.h"

namespace platform {
namespace {

// Draws one of each kind of call, with values a test can change.
class EveryCall final : public CanvasItem {
public:
    explicit EveryCall(std::shared_ptr<Image> image) : CanvasItem("EveryCall"), image_(std::move(image)) {}
    void draw(Canvas& canvas, const Transform2D& transform, Color tint) override {
        // fill_rect takes a single colour, so the tint is multiplied in here; the other calls are
        // handed the tint as it is.
        canvas.fill_rect({{0.0, 0.0}, {100.0, 50.0}}, transform, fill * tint);
        canvas.draw_style_box(box, {{0.0, 60.0}, {100.0, 50.0}}, transform, tint);
        // The clip covers the image and the text and has to be popped again, or it would stay in
        // force for whatever is drawn next.
        canvas.push_clip(clip);
        canvas.draw_image(*image_, {{0.0, 0.0}, {2.0, 2.0}}, {{0.0, 120.0}, {40.0, 40.0}}, transform, tint);
        canvas.draw_text(style, text, {0.0, 170.0}, transform, tint);
        canvas.pop_clip();
    }
    void set_image(std::shared_ptr<Image> image) { image_ = std::move(image); }

    Color fill{1.0f, 0.0f, 0.0f, 1.0f};
    StyleBox box;
    Rect2 clip{{0.0, 0.0}, {500.0, 500.0}};
    TextStyle style;
    std::string text = "Richtig!";

private:
    // Must not be null, since draw() dereferences it without a check.
    std::shared_ptr<Image> image_;
};

// Every call makes a new object, so two of these have equal pixels but count as different
// pictures.
std::shared_ptr<Image> tiny_image() {
    auto image = std::make_shared<Image>();
    image->width = image->height = 2;
    // 2 × 2 pixels of four bytes each, all opaque white.
    image->rgba.assign(16, 255);
    return image;
}

// The order of the members matters: `item` refers to an element owned by `root`, and both records
// are built with `metrics`, so `root` and `metrics` have to come first.
class FrameRecordTest : public ::testing::Test {
protected:
    FrameRecordTest() : item(root.add_child<EveryCall>(tiny_image())) {}

    // Records the tree into `into`.
    void record(FrameRecord& into) {
        into.clear();
        renderer.render(root, into);
    }

    Element root{"root"};
    EveryCall& item;
    FixedTextMetrics metrics;
    FrameRecord shown{metrics}, next{metrics};
    TreeRenderer renderer;
};

TEST_F(FrameRecordTest, ReplayMakesTheSameCallsAsDrawingTheTree) {
    // A moved and half transparent item makes a lost transform or tint show up in the comparison.
    item.set_position({10.0, 20.0});
    item.set_tint({1.0f, 1.0f, 1.0f, 0.5f});
    record(shown);
    RecordingCanvas direct, replayed;
    renderer.render(root, direct);
    shown.replay(replayed);
    ASSERT_EQ(replayed.calls().size(), direct.calls().size());
    // Fill, style box, clip push, image, text and clip pop. The fixed number also rules out two
    // equal but empty lists.
    ASSERT_EQ(replayed.calls().size(), 6u);
    for (std::size_t i = 0; i < direct.calls().size(); ++i) {
        SCOPED_TRACE(i);
        const DrawCall& d = direct.calls()[i];
        const DrawCall& r = replayed.calls()[i];
        EXPECT_EQ(r.kind, d.kind);
        EXPECT_EQ(r.image, d.image);
        EXPECT_EQ(r.source, d.source);
        EXPECT_EQ(r.rect, d.rect);
        EXPECT_EQ(r.transform.tx, d.transform.tx);
        EXPECT_EQ(r.transform.ty, d.transform.ty);
        EXPECT_EQ(r.color, d.color);
        EXPECT_EQ(r.text, d.text);
        EXPECT_EQ(r.text_style, d.text_style);
        EXPECT_EQ(r.box.corner_radius, d.box.corner_radius);
    }
}

TEST_F(FrameRecordTest, AnyVisibleChangeMakesTheFramesDiffer) {
    record(shown);
    record(next);
    EXPECT_TRUE(next.same_as(shown)) << "an unchanged tree records the same frame";

    // The changes are not undone, so each one adds to those before it. Hiding has to come last,
    // because a hidden item records no calls and a later change would not show.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"position", [&] { item.set_position({0.5, 0.0}); }},
        {"rotation", [&] { item.set_rotation(0.01); }},
        {"scale", [&] { item.set_scale({1.0, 1.01}); }},
        {"tint", [&] { item.set_tint({1.0f, 1.0f, 0.9f, 1.0f}); }},
        {"fill colour", [&] { item.fill = {0.0f, 1.0f, 0.0f, 1.0f}; }},
        {"corner radius", [&] { item.box.corner_radius = 3.0; }},
        {"content margin", [&] { item.box.content_margin[2] = 1.0; }},
        {"clip", [&] { item.clip.size.y = 400.0; }},
        {"text", [&] { item.text = "Falsch"; }},
        {"font size", [&] { item.style.size = 40; }},
        {"outline", [&] { item.style.outline_size = 2; }},
        {"another picture", [&] { item.set_image(tiny_image()); }},
        {"hidden", [&] { item.hide(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Records the state left by the earlier changes, so the comparison sees just the one made
        // next.
        record(shown);
        change();
        record(next);
        EXPECT_FALSE(next.same_as(shown));
        EXPECT_FALSE(shown.same_as(next));
        // Recording the changed tree again must give equal frames, which shows that the difference
        // came from the change and not from the recording.
        record(shown);
        EXPECT_TRUE(next.same_as(shown)) << "and nothing else";
    }
}

TEST_F(FrameRecordTest, APictureThatGotItsTextureSinceCountsAsChanged) {
    // A picture freed and another made at its address is told apart by its texture: the
    // recorded one had its texture, a new one has none yet.
    auto image = tiny_image();
    // The item shares this picture with the test, so setting its cache below changes the very
    // object that was recorded.
    item.set_image(image);
    record(shown);
    image->cache = std::make_shared<int>(1);
    record(next);
    EXPECT_FALSE(next.same_as(shown));
    record(shown);
    EXPECT_TRUE(next.same_as(shown));
}

// A plain square of 10 × 10 units.
class Square final : public CanvasItem {
public:
    using CanvasItem::CanvasItem;
    void draw(Canvas& canvas, const Transform2D& transform, Color tint) override {
        canvas.fill_rect({{0.0, 0.0}, {10.0, 10.0}}, transform, tint);
    }
};

TEST(FrameRecordAreas, ChangedCallsGiveBoxesAroundBeforeAndNow) {
    Element root{"root"};
    auto& a = root.add_child<Square>("A");
    auto& b = root.add_child<Square>("B");
    auto& c = root.add_child<Square>("C");
    b.set_position({500.0, 600.0});
    c.set_position({520.0, 0.0});
    FixedTextMetrics metrics;
    FrameRecord shown{metrics}, next{metrics};
    TreeRenderer renderer;
    const auto record = [&](FrameRecord& into) {
        into.clear();
        renderer.render(root, into);
    };
    record(shown);
    record(next);
    // An empty list means that nothing changed, while no value means that the two frames cannot be
    // matched call by call.
    ASSERT_TRUE(next.changed_areas(shown).has_value());
    EXPECT_TRUE(next.changed_areas(shown)->empty()) << "nothing changed";

    a.set_position({100.0, 0.0});
    record(next);
    auto areas = next.changed_areas(shown);
    ASSERT_TRUE(areas && areas->size() == 1u);
    // From the old place to the new one, a unit around for smoothed edges.
    EXPECT_EQ((*areas)[0], (Rect2{{-1.0, -1.0}, {112.0, 12.0}}));

    // A is back where `shown` has it, so it adds no area.
    a.set_position({0.0, 0.0});
    b.set_position({500.0, 620.0});
    c.set_tint({0.5f, 0.5f, 0.5f, 1.0f});
    record(next);
    areas = next.changed_areas(shown);
    ASSERT_TRUE(areas.has_value());
    EXPECT_EQ(areas->size(), 2u) << "B's move and C's tint lie far apart";
    // C's box now spans its old and new place, x 515 to 530 and y 0 to 625. B's spans x 500 to 510
    // and y 600 to 630, so with a unit around each they are 3 apart and are still joined.
    c.set_position({515.0, 615.0});
    record(next);
    EXPECT_EQ(next.changed_areas(shown)->size(), 1u) << "C's new place nearly touches B's box";
    EXPECT_EQ(next.changed_areas(shown, 1)->size(), 1u) << "at most as many as asked for";

    // Without C there are two calls against three, so the calls no longer pair up.
    c.hide();
    record(next);
    EXPECT_FALSE(next.changed_areas(shown).has_value()) << "another list of calls changes it all";
}

}  // namespace
}  // namespace platform
