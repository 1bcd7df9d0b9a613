#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/main_loop.h"

namespace testing_support {

// Collects what is logged while it lives.
class LogCapture {
public:
    explicit LogCapture(platform::Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        platform::LogLevel level;
        std::string message;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> errors() const;
    std::vector<std::string> warnings() const;

private:
    platform::Log& log_;
    platform::Log::Sink previous_;
    std::vector<Entry> entries_;
};

// A main loop on a manual clock with a fixed seed, stepped by hand at 1/60 s.
class TestLoop {
public:
    explicit TestLoop(std::uint64_t seed = 1234);

    platform::MainLoop& loop() { return loop_; }
    platform::Element& root() { return loop_.root(); }
    LogCapture& logged() { return log_; }
    // Runs `frames` frames of 1/60 s.
    void step(int frames = 1) { loop_.step_frames(frames); }
    // Runs frames until `seconds` of game time have passed.
    void run_for(double seconds);

private:
    platform::ManualClock clock_;
    platform::MainLoop loop_;
    LogCapture log_;
};

}  // namespace testing_support
