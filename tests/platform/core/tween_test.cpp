/*
 * Runs property animations frame by frame and compares the element's values with hand-computed
 * ones. A tween is created by the loop for one element, gets its steps through chained calls and
 * then advances as the loop steps, with no start call. Steps run one after another unless joined
 * by parallel(), and the tween ends when its steps are done, when it is killed or when its element
 * is freed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/main_loop.h"
#include "platform/core/tween.h"
#include "support/test_loop.h"

using platform::Element;
namespace props = platform::properties;

namespace {

TEST(Tween, LinearOpacityAtSteppedFrames) {
    testing_support::TestLoop t;
    auto& bubble = t.root().add_child<Element>("Bubble");
    bubble.set_opacity(0.0f);
    auto tween = t.loop().create_tween(bubble);
    tween->tween_property(bubble, props::opacity(), 1.0, 0.3);
    // Pairs of frame and opacity. 0.3 s is 18 frames, so frame n gives n/18, and frame 9 gives
    // 0.5.
    const std::vector<std::pair<int, float>> expected = {{1, 1.0f / 18}, {9, 0.5f}, {17, 17.0f / 18}, {18, 1.0f}};
    int frame = 0;
    for (const auto& [at, value] : expected) {
        // The table holds absolute frames but step() takes a distance, so the calls are 1, 8, 8
        // and 1.
        t.step(at - frame);
        frame = at;
        EXPECT_NEAR(bubble.opacity(), value, 1e-5) << "after frame " << at;
    }
    EXPECT_FALSE(tween->is_running());
}

TEST(Tween, SequentialStepsWithPauseAndCallbackThenFinished) {
    testing_support::TestLoop t;
    auto& flash = t.root().add_child<Element>("Flash");
    flash.set_opacity(0.0f);
    std::vector<std::string> events;
    auto tween = t.loop().create_tween(flash);
    // Each timed step lasts 6 frames: up in 1 to 6, pause in 7 to 12, down in 13 to 18. The
    // callback takes no time and runs in frame 12, where the pause ends.
    tween->tween_property(flash, props::opacity(), 0.5, 0.1)
        .tween_interval(0.1)
        .tween_callback([&] { events.push_back("callback"); })
        .tween_property(flash, props::opacity(), 0.0, 0.1);
    tween->finished.connect([&] { events.push_back("finished"); });

    t.step(6);
    EXPECT_NEAR(flash.opacity(), 0.5, 1e-5);
    t.step(6);
    EXPECT_NEAR(flash.opacity(), 0.5, 1e-5) << "held during the pause";
    EXPECT_EQ(events, std::vector<std::string>{"callback"});
    t.step(3);
    EXPECT_NEAR(flash.opacity(), 0.25, 1e-5);
    t.step(3);
    EXPECT_NEAR(flash.opacity(), 0.0, 1e-5);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "finished"}));
}

TEST(Tween, ParallelStepsRunTogether) {
    testing_support::TestLoop t;
    auto& label = t.root().add_child<Element>("Label");
    auto tween = t.loop().create_tween(label);
    tween->tween_property(label, props::scale(), platform::Vec2{2, 2}, 0.2)
        .parallel()
        .tween_property(label, props::tint(), platform::Color{1, 0, 0, 1}, 0.1);
    // After 6 of its 12 frames the scale is half way from 1 to 2, at 1.5, while the shorter tint
    // step is already done.
    t.step(6);
    EXPECT_NEAR(label.tint().g, 0.0, 1e-5);
    EXPECT_NEAR(label.scale().x, 1.5, 1e-5);
    t.step(6);
    EXPECT_NEAR(label.scale().x, 2.0, 1e-5);
}

TEST(Tween, EndlessLoopRepeatsUntilKilled) {
    testing_support::TestLoop t;
    auto& star = t.root().add_child<Element>("Star");
    auto tween = t.loop().create_tween(star);
    tween->set_loops();
    tween->tween_property(star, props::rotation(), 1.0, 0.1).tween_property(star, props::rotation(), 0.0, 0.1);
    bool finished = false;
    tween->finished.connect([&] { finished = true; });
    // One cycle is 12 frames, so 183 frames are 15 cycles and 3 frames, half of the 6-frame way
    // up.
    t.step(60 * 3 + 3);
    EXPECT_NEAR(star.rotation(), 0.5, 1e-5) << "fifteen whole cycles, then half way up";
    tween->kill();
    t.step(6);
    EXPECT_NEAR(star.rotation(), 0.5, 1e-5);
    // Neither the end of a cycle nor kill() emits finished.
    EXPECT_FALSE(finished);
}

TEST(Tween, StopsWhenItsElementIsFreed) {
    testing_support::TestLoop t;
    auto& bound = t.root().add_child<Element>("Bound");
    auto tween = t.loop().create_tween(bound);
    tween->tween_property(bound, props::position(), platform::Vec2{100, 0}, 1.0);
    t.step(3);
    bound.queue_free();
    // Only 6 of the tween's 60 frames have passed, so it cannot have stopped by reaching its end.
    t.step(3);
    EXPECT_FALSE(tween->is_running());
}

TEST(Tween, AnEndlessLoopOfInstantStepsDoesNotHang) {
    testing_support::TestLoop t;
    auto& e = t.root().add_child<Element>("E");
    int calls = 0;
    auto tween = t.loop().create_tween(e);
    // The loop's one step takes no time, so repeating until the frame's time is used up would
    // never end.
    tween->set_loops().tween_callback([&] { ++calls; });
    t.step(3);
    EXPECT_EQ(calls, 3) << "one pass per frame";
}

}  // namespace
