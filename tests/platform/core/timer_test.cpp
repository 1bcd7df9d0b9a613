/*
 * Steps a loop in frames of 1/60 s and counts timeouts, so periods become whole numbers of frames.
 * A timer has to be started and be in the loop's tree to tick.
 */
#include <gtest/gtest.h>

#include "platform/core/timer.h"
#include "support/test_loop.h"

namespace {

// The handler holds a pointer to this object, so a counter must stay where it was built and
// outlive the last tick.
struct TickCounter {
    explicit TickCounter(platform::Timer& timer) {
        timer.timeout.connect([this] { ++ticks; });
    }
    int ticks = 0;
};

TEST(Timer, RepeatsEveryPeriodAtSteppedFrames) {
    testing_support::TestLoop t;
    auto& gravity = t.root().add_child<platform::Timer>("GravityTimer", 0.5);
    TickCounter counter(gravity);
    gravity.start();
    t.step(29);
    EXPECT_EQ(counter.ticks, 0);
    t.step(1);
    EXPECT_EQ(counter.ticks, 1) << "30 frames of 1/60 s make one 0.5 s period";
    t.step(30);
    EXPECT_EQ(counter.ticks, 2);
    EXPECT_FALSE(gravity.is_stopped());
}

TEST(Timer, StartAlwaysBeginsAFullPeriod) {
    testing_support::TestLoop t;
    auto& timer = t.root().add_child<platform::Timer>("T", 0.5);
    TickCounter counter(timer);
    timer.start();
    t.step(20);
    timer.start();  // restart while running
    // This makes 49 frames since the first start but 29 since the second: the 20 frames before the
    // restart are dropped.
    t.step(29);
    EXPECT_EQ(counter.ticks, 0);
    t.step(1);
    EXPECT_EQ(counter.ticks, 1);
}

TEST(Timer, StopEndsTicksAndOneShotStopsItself) {
    testing_support::TestLoop t;
    auto& repeating = t.root().add_child<platform::Timer>("R", 0.1);
    auto& once = t.root().add_child<platform::Timer>("O", 0.1);
    once.set_one_shot(true);
    TickCounter r(repeating), o(once);
    repeating.start();
    once.start();
    // A period of 0.1 s is 6 frames, so 12 frames give the repeating timer two ticks.
    t.step(12);
    repeating.stop();
    t.step(30);
    EXPECT_EQ(r.ticks, 2);
    EXPECT_EQ(o.ticks, 1);
    EXPECT_TRUE(once.is_stopped());
}

TEST(Timer, ATimerOutsideTheTreeDoesNotTick) {
    testing_support::TestLoop t;
    auto& holder = t.root().add_child<platform::Element>("Holder");
    auto& timer = holder.add_child<platform::Timer>("T", 0.1);
    TickCounter counter(timer);
    timer.start();
    auto detached = holder.take_child(timer);
    t.step(20);
    EXPECT_EQ(counter.ticks, 0);
    holder.add_child(std::move(detached));
    // The timer was not started again: it stayed running while detached, and those 20 frames did
    // not count.
    t.step(6);
    EXPECT_EQ(counter.ticks, 1);
}

TEST(Timer, AHandlerMayFreeItsOwnTimer) {
    testing_support::TestLoop t;
    auto& timer = t.root().add_child<platform::Timer>("T", 1.0 / 60.0);
    platform::ElementRef<> ref(&timer);
    // The timer is freed while its own signal is still emitting, so the freeing must wait until
    // the handler has returned.
    timer.timeout.connect([&] { timer.queue_free(); });
    timer.start();
    t.step(3);
    EXPECT_FALSE(ref);
}

}  // namespace
