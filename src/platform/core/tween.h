#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/element.h"
#include "platform/core/property.h"
#include "platform/core/signal.h"

namespace platform {

// How an animated step moves from its start to its end.
enum class Easing { Linear, EaseIn, EaseOut, EaseInOut };
double apply_easing(Easing easing, double t);

// A property animation: steps that run one after another, or together when joined with
// parallel(). Made by MainLoop::create_tween and stepped by the loop each frame; it stops by
// itself when its element, or an element one of its steps moves, is destroyed.
class Tween final {
public:
    explicit Tween(Element& bound);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Moves `property` of `target` from its value when the step begins to `to`.
    Tween& tween_property(Element& target, const Property& property, PropertyValue to,
                          double duration, Easing easing = Easing::Linear);
    // Waits.
    Tween& tween_interval(double duration);
    // Calls `fn` when the step is reached.
    Tween& tween_callback(std::function<void()> fn);
    // The next step runs together with the previous one.
    Tween& parallel();
    // Every following step runs together with the previous one (until set_parallel(false)).
    Tween& set_parallel(bool on = true);
    // Runs the steps `loops` times; 0 repeats endlessly.
    Tween& set_loops(int loops = 0);

    // Stops at once, without the finished signal.
    void kill();
    bool is_running() const { return running_; }

    // Emitted once when the last loop ends (never for an endless or killed tween).
    Signal<> finished;

    // Advances by `delta` seconds; used by the main loop.
    void step(double delta);

private:
    struct Step {
        enum class Kind { Property, Interval, Callback } kind = Kind::Interval;
        ElementRef<> target;
        const Property* property = nullptr;
        PropertyValue from, to;
        double duration = 0.0;
        Easing easing = Easing::Linear;
        std::function<void()> callback;
    };
    using Group = std::vector<Step>;

    void add(Step step);
    void begin_group();
    // Advances the current group; returns time left over when it finishes, or a negative value.
    double advance_group(double delta);
    static double group_length(const Group& group);

    ElementRef<> bound_;
    std::vector<Group> groups_;
    bool join_next_ = false;
    bool all_parallel_ = false;
    int loops_ = 1;
    int loops_done_ = 0;
    std::size_t current_ = 0;
    double elapsed_ = 0.0;
    bool group_begun_ = false;
    bool running_ = true;
};

}  // namespace platform
