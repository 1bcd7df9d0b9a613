/*
 * Runs an animation as a list of groups: steps within a group share one clock, and the groups
 * follow one another. The builder calls append steps through add(), and step() then drives
 * advance_group(), which starts a group on its first advance and hands unused time to the next. A
 * negative result from advance_group() means the frame is used up or the tween was killed.
 */
#include "platform/core/tween.h"

#include <algorithm>
#include <cmath>

namespace platform {

double apply_easing(Easing easing, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::EaseIn: return t * t;
        case Easing::EaseOut: return 1.0 - (1.0 - t) * (1.0 - t);
        // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Easing::EaseInOut: return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
    }
    return t;
}

Tween::Tween(Element& bound) : bound_(&bound) {}

void Tween::add(Step step) {
    // The first step opens a group even after parallel(), as there is nothing to join yet.
    if (groups_.empty() || !(join_next_ || all_parallel_)) groups_.emplace_back();
    groups_.back().push_back(std::move(step));
    // parallel() covers one step only; set_parallel() stays in force.
    join_next_ = false;
}

Tween& Tween::tween_property(Element& target, const Property& property, PropertyValue to,
                             double duration, Easing easing) {
    Step s;
    s.kind = Step::Kind::Property;
    s.target = &target;
    s.property = &property;
    s.to = to;
    s.duration = std::max(0.0, duration);
    s.easing = easing;
    add(std::move(s));
    return *this;
}

Tween& Tween::tween_interval(double duration) {
    Step s;
    s.duration = std::max(0.0, duration);
    add(std::move(s));
    return *this;
}

Tween& Tween::tween_callback(std::function<void()> fn) {
    Step s;
    s.kind = Step::Kind::Callback;
    s.callback = std::move(fn);
    add(std::move(s));
    return *this;
}

Tween& Tween::parallel() {
    join_next_ = true;
    return *this;
}

Tween& Tween::set_parallel(bool on) {
    all_parallel_ = on;
    return *this;
}

Tween& Tween::set_loops(int loops) {
    loops_ = std::max(0, loops);
    return *this;
}

void Tween::kill() { running_ = false; }

double Tween::group_length(const Group& group) {
    double length = 0.0;
    // A group lasts as long as its longest step; callbacks count as zero.
    for (const auto& s : group) length = std::max(length, s.duration);
    return length;
}

void Tween::begin_group() {
    group_begun_ = true;
    elapsed_ = 0.0;
    for (auto& s : groups_[current_]) {
        if (s.kind == Step::Kind::Property) {
            // The start value is read anew on every loop, so a second loop starts from whatever
            // value the property has by then.
            if (Element* target = s.target.get()) s.from = s.property->get(*target);
        } else if (s.kind == Step::Kind::Callback && s.callback) {
            s.callback();
            // The callback may have called kill(), in which case the rest of the group must not
            // start.
            if (!running_) return;
        }
    }
}

double Tween::advance_group(double delta) {
    if (!group_begun_) {
        begin_group();
        if (!running_) return -1.0;
    }
    elapsed_ += delta;
    Group& group = groups_[current_];
    for (auto& s : group) {
        if (s.kind != Step::Kind::Property) continue;
        Element* target = s.target.get();
        if (!target) {
            // One lost target ends the whole tween, including steps on other elements.
            kill();
            return -1.0;
        }
        // A step without duration jumps to its end, which also avoids dividing by zero. Shorter
        // steps of a group go past 1 here, and apply_easing() clamps them to their end value.
        const double t = s.duration <= 0.0 ? 1.0 : elapsed_ / s.duration;
        s.property->set(*target, interpolate(s.from, s.to, apply_easing(s.easing, t)));
    }
    const double length = group_length(group);
    // The tolerance absorbs rounding in summed frame times; max() below keeps a finished group
    // from returning a negative value.
    if (elapsed_ + 1e-9 < length) return -1.0;
    return std::max(0.0, elapsed_ - length);
}

void Tween::step(double delta) {
    if (!running_) return;
    if (!bound_ || groups_.empty()) {
        running_ = false;
        return;
    }
    double left = delta;
    // A loop of steps that take no time would spin forever; stop a frame after one such pass.
    bool time_passed_in_cycle = false;
    while (running_) {
        const double rest = advance_group(left);
        if (rest < 0.0) return;
        time_passed_in_cycle = time_passed_in_cycle || group_length(groups_[current_]) > 0.0;
        // With groups of 0.1 s and 0.5 s, a step of 0.25 s finishes the first and gives the second
        // 0.15 s.
        left = rest;
        group_begun_ = false;
        if (++current_ < groups_.size()) continue;
        current_ = 0;
        ++loops_done_;
        if (loops_ != 0 && loops_done_ >= loops_) {
            running_ = false;
            finished.emit();
            return;
        }
        if (!time_passed_in_cycle) return;
        time_passed_in_cycle = false;
    }
}

}  // namespace platform
