/*
 * Records log messages by replacing the log's sink, and steps a loop on a manual clock.
 */
#include "support/test_loop.h"

#include <cmath>

namespace testing_support {

LogCapture::LogCapture(platform::Log& log) : log_(log) {
    // The sink holds `this`, so the destructor must put the previous one back before the entries
    // go.
    previous_ = log_.set_sink([this](platform::LogLevel level, std::string_view message) {
        entries_.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() { log_.set_sink(previous_); }

std::vector<std::string> LogCapture::errors() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.level == platform::LogLevel::Error) out.push_back(e.message);
    }
    return out;
}

std::vector<std::string> LogCapture::warnings() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.level == platform::LogLevel::Warning) out.push_back(e.message);
    }
    return out;
}

TestLoop::TestLoop(std::uint64_t seed) : loop_(clock_, seed), log_(loop_.log()) {}

void TestLoop::run_for(double seconds) {
    // Rounds up to whole frames; the small deduction keeps 0.1 s at 6 frames when the division
    // lands just above 6.
    step(static_cast<int>(std::ceil(seconds / platform::MainLoop::kFrameTime - 1e-6)));
}

}  // namespace testing_support
