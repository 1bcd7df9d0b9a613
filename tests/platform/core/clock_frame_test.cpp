#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/element.h"
#include "platform/core/main_loop.h"

namespace {

// Keeps the delta of every frame it is stepped in.
class DeltaRecorder final : public platform::Element {
public:
    explicit DeltaRecorder(std::vector<double>& deltas) : deltas_(deltas) { set_frame_processing(true); }

protected:
    void on_frame(double delta) override { deltas_.push_back(delta); }

private:
    std::vector<double>& deltas_;
};

// A host that calls the loop from its own frame callback (a browser) sees the same deltas as
// run() would: the clock's advance since the last frame, none at first, a stall cut short.
TEST(MainLoopClockFrame, DeltasFollowTheClockAndAStallIsCutShort) {
    platform::ManualClock clock;
    platform::MainLoop loop(clock, 1);
    std::vector<double> deltas;
    loop.root().add_child<DeltaRecorder>(deltas);

    const double advances[] = {0.0, 1.0 / 60.0, 0.05, 3.0, 0.0, 1.0 / 30.0};
    std::vector<double> expected;
    for (double advance : advances) {
        clock.advance(advance);
        loop.run_clock_frame();
        expected.push_back(expected.empty() ? 0.0 : std::min(advance, platform::MainLoop::kLongestDelta));
    }
    ASSERT_EQ(deltas.size(), expected.size());
    for (std::size_t i = 0; i < deltas.size(); ++i) EXPECT_NEAR(deltas[i], expected[i], 1e-9) << "frame " << i;
    EXPECT_EQ(loop.frame_count(), 6u);
    EXPECT_NEAR(loop.time(), 1.0 / 60.0 + 0.05 + 0.25 + 1.0 / 30.0, 1e-12);
}

}  // namespace
