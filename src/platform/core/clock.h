#pragma once

#include <chrono>

namespace platform {

// Where the main loop's time comes from, in seconds.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() = 0;
    // Blocks until now() reaches `time`; returns at once when it already has.
    virtual void wait_until(double time) = 0;
};

// Wall-clock time for the real game.
class SteadyClock final : public Clock {
public:
    double now() override;
    void wait_until(double time) override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Time that moves only when told to: waiting advances it at once.
class ManualClock final : public Clock {
public:
    double now() override { return now_; }
    void wait_until(double time) override {
        if (time > now_) now_ = time;
    }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace platform
