#pragma once

#include <string>

#include "platform/core/element.h"
#include "platform/core/signal.h"

namespace platform {

// A repeating (or one-shot) timer that ticks while it is in a running tree. start() always
// begins a full period, also when the timer is already running.
class Timer final : public Element {
public:
    explicit Timer(std::string name = "Timer", double wait_time = 1.0);
    ~Timer() override;

    void set_wait_time(double seconds) { wait_time_ = seconds; }
    double wait_time() const { return wait_time_; }
    // A one-shot timer stops after its first tick.
    void set_one_shot(bool on) { one_shot_ = on; }
    bool one_shot() const { return one_shot_; }
    // An autostarting timer starts by itself when it first enters a running tree.
    void set_autostart(bool on) { autostart_ = on; }
    bool autostart() const { return autostart_; }

    // Starts a full period of wait_time().
    void start();
    void stop() { running_ = false; }
    bool is_stopped() const { return !running_; }
    double time_left() const { return running_ ? time_left_ : 0.0; }

    // Emitted at the end of every period.
    Signal<> timeout;

    // Advances by `delta`; emits at most one tick per call. Used by the main loop.
    void advance(double delta);

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;
    void on_start() override;

private:
    double wait_time_;
    double time_left_ = 0.0;
    bool one_shot_ = false;
    bool autostart_ = false;
    bool running_ = false;
};

}  // namespace platform
