#pragma once

#include <string>

#include "platform/core/signal.h"
#include "platform/ui/control.h"

namespace platform {

// A value between a minimum and a maximum, rounded to a step (0: no rounding).
class Range : public Control {
public:
    explicit Range(std::string name = {});

    double min_value() const { return min_; }
    double max_value() const { return max_; }
    double step() const { return step_; }
    double value() const { return value_; }
    // The value's place in the range, 0 to 1.
    double ratio() const;
    void set_range(double min, double max);
    void set_step(double step);
    // Clamps and rounds; emits value_changed when the value changes.
    void set_value(double value);
    // Same, without the signal.
    void set_value_no_signal(double value);

    // Emitted with the new value after every change through set_value.
    Signal<double> value_changed;

private:
    double fitted(double value) const;

    double min_ = 0.0;
    double max_ = 100.0;
    double step_ = 1.0;
    double value_ = 0.0;
};

}  // namespace platform
