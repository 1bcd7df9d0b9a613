#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/element.h"
#include "platform/core/main_loop.h"
#include "platform/core/timer.h"
#include "support/test_loop.h"

using platform::Element;

namespace {

// Notes its per-frame step in a shared record.
class Stepper : public Element {
public:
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
    auto& timer = t.root().add_child<platform::Timer>("T", platform::MainLoop::kFrameTime);
    timer.timeout.connect([&] { record.push_back("timer"); });
    timer.start();
    auto tween = t.loop().create_tween(stepper);
    tween->tween_callback([&] { record.push_back("tween"); });
    t.loop().call_next_frame([&] { record.push_back("next-frame"); });
    t.loop().call_deferred([&] { record.push_back("deferred"); });

    t.step();
    EXPECT_EQ(record, (std::vector<std::string>{"next-frame", "timer", "tween", "frame:S", "deferred"}));
}

TEST(MainLoop, DeferredCallsRunInRequestOrderAndLateRequestsJoinTheSameFlush) {
    testing_support::TestLoop t;
    std::vector<int> order;
    t.loop().call_deferred([&] {
        order.push_back(1);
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
    e.queue_free();
    t.step(2);
    EXPECT_EQ(deferred, 0);
    EXPECT_EQ(next, 0);
}

TEST(MainLoop, NextFrameCallsWaitForTheFollowingFrame) {
    testing_support::TestLoop t;
    std::uint64_t ran_in = 0;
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
    EXPECT_EQ(loop.run(), 3);
    EXPECT_NEAR(loop.time(), 0.5, 1.0 / 60.0 + 1e-9);
}

// Hooks that claim vsync; `present` seconds pass on the clock while each frame is shown.
class VsyncHooks final : public platform::FrameHooks {
public:
    VsyncHooks(platform::ManualClock& clock, double present) : clock_(clock), present_(present) {}
    void poll_input(platform::MainLoop&) override {}
    void draw(platform::MainLoop&) override { clock_.advance(present_); }
    bool paces_frames() const override { return true; }

private:
    platform::ManualClock& clock_;
    double present_;
};

TEST(MainLoop, KeepsToSixtyFramesWhenVsyncDoesNotWait) {
    for (const double present : {0.0, 1.0 / 60.0}) {
        SCOPED_TRACE(present);
        platform::ManualClock clock;
        platform::MainLoop loop(clock, 1);
        VsyncHooks hooks(clock, present);
        loop.set_frame_hooks(&hooks);
        auto& timer = loop.root().add_child<platform::Timer>("Stop", 1.0);
        timer.timeout.connect([&] { loop.quit(0); });
        timer.start();
        loop.run();
        // About one second at 60 frames, whether the display held every frame or none.
        EXPECT_NEAR(static_cast<double>(loop.frame_count()), 60.0, 2.0);
        EXPECT_NEAR(clock.now(), 1.0, 2.0 / 60.0);
        loop.set_frame_hooks(nullptr);
    }
}

}  // namespace
