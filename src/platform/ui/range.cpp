/*
 * Passes every new value through fitted(), which rounds and then clamps it; changing the range or
 * step refits the current value without emitting value_changed.
 */
#include "platform/ui/range.h"

#include <algorithm>
#include <cmath>

namespace platform {

Range::Range(std::string name) : Control(std::move(name)) {}

// An empty range gives 0 instead of dividing by zero.
double Range::ratio() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0; }

void Range::set_range(double min, double max) {
    min_ = min;
    max_ = std::max(min, max);
    value_ = fitted(value_);
}

void Range::set_step(double step) {
    step_ = std::max(0.0, step);
    value_ = fitted(value_);
}

double Range::fitted(double value) const {
    // Steps count from min_, not from 0. The clamp comes last and may leave the grid: in 0 to 10
    // with step 4, 10 rounds to 12 and ends at 10.
    if (step_ > 0.0) value = min_ + std::round((value - min_) / step_) * step_;
    return std::clamp(value, min_, max_);
}

void Range::set_value(double value) {
    const double next = fitted(value);
    if (next == value_) return;
    value_ = next;
    value_changed.emit(value_);
}

void Range::set_value_no_signal(double value) { value_ = fitted(value); }

}  // namespace platform
