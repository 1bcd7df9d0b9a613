/*
 * Fixes the order of work within a frame, the rules for queued calls and screen changes, and how
 * long the loop may sleep. Tests of single frames step a test loop by hand. Tests of run() use a
 * manual clock that moves only when the loop or the hooks advance it, so seconds pass at once and
 * times can be compared closely. There a timer's callback calls quit(), without which run() would
 * not return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/element.h"
#include "platform/core/main_loop.h"
#include "platform/core/property.h"
#include "platform/core/timer.h"
#include "platform/core/tween.h"
#include "support/test_loop.h"

using platform::Element;

namespace {

// Notes its per-frame step in a shared record.
class Stepper : public Element {
public:
    // Frame processing has to be switched on, or on_frame is not called. The record is borrowed
    // and must outlive the stepping.
    Stepper(std::string name, std::vector<std::string>& record) : Element(std::move(name)), record_(record) {
        set_frame_processing(true);
    }

protected:
    void on_frame(double) override { record_.push_back("frame:" + name()); }

private:
    std::vector<std::string>& record_;
};

TEST(MainLoop, OneFrameRunsItsPhasesInOrder) {
    testing_support::TestLoop t;
    std::vector<std::string> record;
    auto& stepper = t.root().add_child<Stepper>("S", record);
    // A period of exactly one frame makes the timer fire in the first step, together with
    // everything else.
    auto& timer = t.root().add_child<platform::Timer>("T", platform::MainLoop::kFrameTime);
    timer.timeout.connect([&] { record.push_back("timer"); });
    timer.start();
    auto tween = t.loop().create_tween(stepper);
    tween->tween_callback([&] { record.push_back("tween"); });
    t.loop().call_next_frame([&] { record.push_back("next-frame"); });
    t.loop().call_deferred([&] { record.push_back("deferred"); });

    t.step();
    // The work was requested in another order, with the timer before the next-frame call, so this
    // sequence comes from the loop's phases and not from the order of requests.
    EXPECT_EQ(record, (std::vector<std::string>{"next-frame", "timer", "tween", "frame:S", "deferred"}));
}

TEST(MainLoop, DeferredCallsRunInRequestOrderAndLateRequestsJoinTheSameFlush) {
    testing_support::TestLoop t;
    std::vector<int> order;
    t.loop().call_deferred([&] {
        order.push_back(1);
        // This request is made while the queue is being worked off. It lands behind the call that
        // pushes 2 and still runs in the same step, so a deferred call that keeps requesting
        // itself would not let the flush end.
        t.loop().call_deferred([&] { order.push_back(3); });
    });
    t.loop().call_deferred([&] { order.push_back(2); });
    t.step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    t.step();
    EXPECT_EQ(order.size(), 3u) << "a deferred call runs once";
}

TEST(MainLoop, CallsBoundToAFreedElementAreSkipped) {
    testing_support::TestLoop t;
    auto& e = t.root().add_child<Element>("E");
    int deferred = 0, next = 0;
    t.loop().call_deferred([&] { ++deferred; }, &e);
    t.loop().call_next_frame([&] { ++next; }, &e);
    // Both calls come due in the first step, before elements are freed at its end. Being queued
    // for freeing is therefore enough to have them skipped, although the element still exists.
    e.queue_free();
    t.step(2);
    EXPECT_EQ(deferred, 0);
    EXPECT_EQ(next, 0);
}

TEST(MainLoop, NextFrameCallsWaitForTheFollowingFrame) {
    testing_support::TestLoop t;
    std::uint64_t ran_in = 0;
    // The deferred call runs late in frame 1, after that frame's next-frame phase, so the inner
    // call has to wait for frame 2. A value of 0 means it has not run.
    t.loop().call_deferred([&] { t.loop().call_next_frame([&] { ran_in = t.loop().frame_count(); }); });
    t.step();
    EXPECT_EQ(ran_in, 0u);
    t.step();
    EXPECT_EQ(ran_in, 2u);
}

TEST(MainLoop, ChangeScreenSwapsAtTheEndOfTheFrame) {
    testing_support::TestLoop t;
    auto first = std::make_unique<Element>("Landing");
    t.loop().change_screen(std::move(first));
    t.step();
    Element* landing = t.loop().current_screen();
    ASSERT_NE(landing, nullptr);
    platform::ElementRef<> landing_ref(landing);

    t.loop().change_screen(std::make_unique<Element>("Main"));
    // Until the frame ends, the old screen stays current, so code running in that frame does not
    // lose it midway.
    EXPECT_EQ(t.loop().current_screen(), landing);
    t.step();
    EXPECT_FALSE(landing_ref) << "the old screen is freed";
    ASSERT_NE(t.loop().current_screen(), nullptr);
    EXPECT_EQ(t.loop().current_screen()->name(), "Main");
}

TEST(MainLoop, ServicesAreFoundByNameBelowTheRoot) {
    testing_support::TestLoop t;
    auto& service = t.root().add_child<platform::Timer>("SoundManager");
    EXPECT_EQ(t.loop().service<platform::Timer>("SoundManager"), &service);
    EXPECT_EQ(t.loop().service<platform::Timer>("ThemeManager"), nullptr);
}

TEST(MainLoop, RunFollowsTheClockUntilQuit) {
    platform::ManualClock clock;
    platform::MainLoop loop(clock, 1);
    auto& timer = loop.root().add_child<platform::Timer>("Stop", 0.5);
    timer.timeout.connect([&] { loop.quit(3); });
    timer.start();
    // The code given to quit() comes back from run(). The time may overshoot by one frame, because
    // the timer is only looked at once per frame.
    EXPECT_EQ(loop.run(), 3);
    EXPECT_NEAR(loop.time(), 0.5, 1.0 / 60.0 + 1e-9);
}

// Hooks that claim vsync; `present` seconds pass on the clock while each frame is shown.
class VsyncHooks final : public platform::FrameHooks {
public:
    VsyncHooks(platform::ManualClock& clock, double present) : clock_(clock), present_(present) {}
    void poll_input(platform::MainLoop&) override {}
    // Advancing the clock here stands for a display that blocks while it shows the frame; with 0
    // it returns at once.
    void draw(platform::MainLoop&) override { clock_.advance(present_); }
    // Tells the loop that drawing does the waiting, whether or not it really does.
    bool paces_frames() const override { return true; }

private:
    platform::ManualClock& clock_;
    double present_;
};

TEST(MainLoop, KeepsToSixtyFramesWhenVsyncDoesNotWait) {
    // With 0.0 the display does not wait, so the loop must hold the pace itself or frames would
    // run without the clock moving. With 1/60 the display already fills the frame, and a second
    // full wait would halve the count to about 30.
    for (const double present : {0.0, 1.0 / 60.0}) {
        SCOPED_TRACE(present);
        platform::ManualClock clock;
        platform::MainLoop loop(clock, 1);
        VsyncHooks hooks(clock, present);
        loop.set_frame_hooks(&hooks);
        // Something that moves every frame, so the loop has a frame to run at every chance.
        std::vector<std::string> steps;
        loop.root().add_child<Stepper>("Busy", steps);
        auto& timer = loop.root().add_child<platform::Timer>("Stop", 1.0);
        timer.timeout.connect([&] { loop.quit(0); });
        timer.start();
        loop.run();
        // About one second at 60 frames, whether the display held every frame or none.
        EXPECT_NEAR(static_cast<double>(loop.frame_count()), 60.0, 2.0);
        EXPECT_NEAR(clock.now(), 1.0, 2.0 / 60.0);
        // The hooks are declared after the loop and so destroyed before it; clearing the pointer
        // keeps the loop from holding a dead one.
        loop.set_frame_hooks(nullptr);
    }
}

// Hooks without vsync that count the waits for input and can deliver input at a set time.
class SleepyHooks final : public platform::FrameHooks {
public:
    explicit SleepyHooks(platform::ManualClock& clock) : clock_(clock) {}
    void poll_input(platform::MainLoop& loop) override {
        // An input is delivered once, at the first poll at or after its time. It asks for a frame
        // because reading input does not by itself count as due work.
        if (input_due_ && clock_.now() >= input_at_) {
            input_due_ = false;
            ++inputs_read;
            loop.request_frame();
        }
    }
    void draw(platform::MainLoop&) override { ++draws; }
    void wait_for_input(platform::Clock& clock, double until) override {
        ++waits;
        // Input may end the wait early but not lengthen it. If neither work nor input is due, the
        // clock is left alone, as there is no time to move it to.
        if (input_due_ && input_at_ < until) until = input_at_;
        if (until < kForever) clock.wait_until(until);
    }
    void input_at(double time) {
        input_due_ = true;
        input_at_ = time;
    }

    int draws = 0;
    int waits = 0;
    int inputs_read = 0;

private:
    platform::ManualClock& clock_;
    bool input_due_ = false;
    double input_at_ = 0.0;
};

TEST(MainLoop, IdleTimeIsTheTimeToTheNextDueWork) {
    testing_support::TestLoop t;
    platform::MainLoop& loop = t.loop();
    t.step();
    EXPECT_EQ(loop.idle_time(), platform::FrameHooks::kForever) << "an empty tree waits for input alone";

    auto& slow = t.root().add_child<platform::Timer>("Slow", 3.0);
    auto& fast = t.root().add_child<platform::Timer>("Fast", 0.5);
    slow.start();
    fast.start();
    t.step(6);
    // Six frames are 0.1 s, so 0.4 s remain for the fast timer; once it stops, the slow one's 2.9
    // s count.
    EXPECT_NEAR(loop.idle_time(), 0.5 - 6.0 / 60.0, 1e-9) << "the earliest timer tick";
    fast.stop();
    EXPECT_NEAR(loop.idle_time(), 3.0 - 6.0 / 60.0, 1e-9) << "a stopped timer is not waited for";

    // A requested frame and both kinds of queued call bring the idle time to 0. The step after
    // each uses the request up, so the next check starts clean.
    loop.request_frame();
    EXPECT_EQ(loop.idle_time(), 0.0);
    t.step();
    loop.call_deferred([] {});
    EXPECT_EQ(loop.idle_time(), 0.0) << "a waiting call runs next frame";
    t.step();
    loop.call_next_frame([] {});
    EXPECT_EQ(loop.idle_time(), 0.0);
    t.step();

    auto& faded = t.root().add_child<Element>("Faded");
    loop.create_tween(faded)->tween_property(faded, platform::properties::opacity(), 0.0, 0.5);
    EXPECT_EQ(loop.idle_time(), 0.0) << "a running animation wants every frame";
    // The animation lasts 0.5 s, or 30 frames, so 40 steps see it finished. About 2.2 s of the
    // slow timer are then left, which keeps the idle time above 0.
    t.step(40);
    EXPECT_GT(loop.idle_time(), 0.0) << "and no more once it ended";

    std::vector<std::string> record;
    auto& stepper = t.root().add_child<Stepper>("Stepper", record);
    t.step();
    EXPECT_EQ(loop.idle_time(), 0.0) << "an element stepping every frame";
    stepper.set_frame_processing(false);
    EXPECT_GT(loop.idle_time(), 0.0);
}

TEST(MainLoop, AStillLoopSleepsUntilTheNextTickAndKeepsItsTimings) {
    platform::ManualClock clock;
    platform::MainLoop loop(clock, 1);
    SleepyHooks hooks(clock);
    loop.set_frame_hooks(&hooks);
    auto& ticker = loop.root().add_child<platform::Timer>("Ticker", 2.0);
    std::vector<double> ticks;
    ticker.timeout.connect([&] {
        ticks.push_back(loop.time());
        if (ticks.size() == 3) loop.quit(0);
    });
    ticker.start();
    loop.run();
    // Every tick on time although the loop slept through the seconds between them.
    ASSERT_EQ(ticks.size(), 3u);
    // The time slept has to reach the timer in full: a sleep treated as a stall and cut short
    // would make these ticks late.
    EXPECT_NEAR(ticks[0], 2.0, 1e-9);
    EXPECT_NEAR(ticks[1], 4.0, 1e-9);
    EXPECT_NEAR(ticks[2], 6.0, 1e-9);
    EXPECT_LE(loop.frame_count(), 8u) << "a frame per tick and the first, not 360";
    EXPECT_GE(hooks.waits, 3);
    loop.set_frame_hooks(nullptr);
}

TEST(MainLoop, InputEndsTheSleepAndTheNextTickStaysOnTime) {
    platform::ManualClock clock;
    platform::MainLoop loop(clock, 1);
    SleepyHooks hooks(clock);
    loop.set_frame_hooks(&hooks);
    auto& ticker = loop.root().add_child<platform::Timer>("Ticker", 2.0);
    double input_frame_time = -1.0;
    double tick_time = -1.0;
    // The input shows in the frame that reads it; a frame later the loop checks for more.
    struct Watcher : Element {
        SleepyHooks& hooks;
        double& seen;
        // Starts with `seen` negative, which marks that no input has been noticed; on_frame then
        // stores the time of the first frame only.
        Watcher(SleepyHooks& h, double& s) : Element("Watcher"), hooks(h), seen(s) { set_frame_processing(true); }
        void on_frame(double) override {
            if (hooks.inputs_read == 1 && seen < 0.0) seen = loop()->time();
        }
        // An element with frame processing on otherwise wants every frame, which would keep the
        // loop awake and leave nothing to test. Returning kForever lets it watch frames without
        // causing them.
        double next_frame_in() const override { return platform::FrameHooks::kForever; }
    };
    loop.root().add_child<Watcher>(hooks, input_frame_time);
    ticker.timeout.connect([&] {
        tick_time = loop.time();
        loop.quit(0);
    });
    ticker.start();
    hooks.input_at(0.75);
    loop.run();
    EXPECT_NEAR(input_frame_time, 0.75, 1e-9) << "the frame after the input ran at once";
    // Waking at 0.75 must not restart the timer's period, which would put the tick at 2.75; the
    // remaining 1.25 s are slept instead.
    EXPECT_NEAR(tick_time, 2.0, 1e-9);
    EXPECT_EQ(hooks.inputs_read, 1);
    loop.set_frame_hooks(nullptr);
}

}  // namespace
