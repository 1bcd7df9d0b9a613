#include "platform/core/timer.h"

#include "platform/core/main_loop.h"

namespace platform {

namespace {
// Frame deltas such as 1/60 do not add up exactly; a period ends when this close.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Timer::Timer(std::string name, double wait_time) : Element(std::move(name)), wait_time_(wait_time) {}

Timer::~Timer() {
    if (loop()) loop()->unregister_timer(*this);
}

void Timer::start() {
    time_left_ = wait_time_;
    running_ = true;
}

void Timer::advance(double delta) {
    if (!running_ || wait_time_ <= 0.0) return;
    time_left_ -= delta;
    if (time_left_ > kTimeEpsilon) return;
    if (one_shot_) {
        running_ = false;
    } else {
        // Keep the remainder so the average period stays exact; never owe more than one tick.
        time_left_ += wait_time_;
        if (time_left_ <= kTimeEpsilon) time_left_ = wait_time_;
    }
    timeout.emit();
}

void Timer::on_enter_tree() { loop()->register_timer(*this); }

void Timer::on_exit_tree() { loop()->unregister_timer(*this); }

void Timer::on_start() {
    if (autostart_) start();
}

}  // namespace platform
