#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/element.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"

namespace platform {

class Timer;
class MainLoop;

// What a backend adds to each frame: reading input at its start, drawing at its end.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    virtual void poll_input(MainLoop& loop) = 0;
    virtual void draw(MainLoop& loop) = 0;
    // True when drawing waits for the display (vsync). The loop keeps to 60 frames a second
    // either way, since a display may not wait (a hidden window) or run faster.
    virtual bool paces_frames() const { return false; }
    // Waits until the clock reaches `until` or input arrives, whichever comes first; `until`
    // may be infinite. Without input to wait for, this just waits for the time.
    virtual void wait_for_input(Clock& clock, double until) {
        if (until < kForever) clock.wait_until(until);
    }
    // True when input is waiting to be read (hosts that call the loop from their own frames).
    virtual bool input_pending() { return false; }

    static constexpr double kForever = std::numeric_limits<double>::infinity();
};

// The single main loop and the tree it runs. One frame: next-frame waits → input → timers →
// property animations → per-frame steps → deferred calls in request order → frees → draw.
class MainLoop final {
public:
    explicit MainLoop(Clock& clock, std::uint64_t seed = Random::fresh_seed());
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // The root of the running tree, named "root"; services and the current screen live below.
    Element& root() { return *root_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Clock& clock() { return clock_; }

    // The direct child of the root named `name` and of type T: how the services are found.
    template <class T>
    T* service(std::string_view name) const {
        return dynamic_cast<T*>(root_->find_child(name));
    }

    // Backend objects (image loader, mixer, …) by type, owned by the loop.
    template <class T>
    T& attach(std::unique_ptr<T> backend) {
        T& ref = *backend;
        backends_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(backend));
        return ref;
    }
    template <class T>
    T* backend() const {
        auto it = backends_.find(std::type_index(typeid(T)));
        return it == backends_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Runs `fn` at the end of this frame, after the per-frame steps, in request order; calls
    // requested meanwhile run in the same flush. Skipped when `bound` is gone or being freed.
    void call_deferred(std::function<void()> fn, Element* bound = nullptr);
    // Runs `fn` at the start of the next frame. Skipped when `bound` is gone or being freed.
    void call_next_frame(std::function<void()> fn, Element* bound = nullptr);
    // A property animation bound to `element`; the loop keeps it running until it ends.
    std::shared_ptr<Tween> create_tween(Element& element);

    // Makes `screen` the current screen at the end of this frame: the old screen leaves the tree
    // (its leave hooks run), then the new one enters and starts; the old one is destroyed with
    // the frame's other frees. A null screen only removes the current one.
    void change_screen(std::unique_ptr<Element> screen);
    Element* current_screen() const { return current_screen_.get(); }

    void set_frame_hooks(FrameHooks* hooks) { hooks_ = hooks; }
    // One frame with the given delta in seconds.
    void run_frame(double delta);
    // Runs `frames` frames of `delta` seconds each (tests).
    void step_frames(int frames, double delta = kFrameTime);
    // One frame against the clock: its delta is the time since the previous clock frame, at
    // most kLongestDelta, and 0 for the first. For hosts that call the loop from their own
    // frame callback, such as a browser's animation frames; run() is made of these.
    void run_clock_frame();
    // Runs frames against the clock until quit(); returns the exit code. Between frames with
    // nothing to do it sleeps in the backend's input wait until the next due time.
    int run();
    // Runs a clock frame when one is due (input waits, or idle_time() has passed since the
    // last one); true when it ran. For hosts that call the loop from their own frames.
    bool run_clock_frame_if_due();

    // Asks for another frame as soon as possible: something changed that the next frame may
    // react to or draw (input arrived, the picture on screen changed).
    void request_frame() { frame_requested_ = true; }
    // Seconds after the latest frame until the next one has work: 0 while anything asks for
    // every frame (a running property animation, waiting calls, a requested frame, an element
    // stepping every frame); otherwise the time to the earliest timer tick or element step that
    // is due; infinite when only input can change anything.
    double idle_time() const;
    void quit(int exit_code = 0);
    bool quitting() const { return quitting_; }

    std::uint64_t frame_count() const { return frames_; }
    // Seconds of game time run so far.
    double time() const { return time_; }

    static constexpr double kFrameTime = 1.0 / 60.0;
    // The longest step of game time one clock frame makes.
    static constexpr double kLongestDelta = 0.25;

    // Book-keeping called by elements and timers.
    void element_entered(Element& element);
    void element_exited(Element& element);
    void queue_free(Element& element);
    void register_timer(Timer& timer);
    void unregister_timer(Timer& timer);
    bool is_live(const Element* element) const;

private:
    struct BoundCall {
        std::function<void()> fn;
        ElementRef<> bound;
        bool has_bound = false;
    };
    void run_next_frame_calls();
    void run_timers(double delta);
    void run_tweens(double delta);
    void run_frame_steps(double delta);
    void flush_deferred();
    void free_queued();
    bool callable(const BoundCall& call) const;

    Clock& clock_;
    Random random_;
    Log log_;
    std::unique_ptr<Element> root_;
    ElementRef<> current_screen_;
    FrameHooks* hooks_ = nullptr;
    std::unordered_map<std::type_index, std::shared_ptr<void>> backends_;
    std::unordered_set<const Element*> live_;
    std::vector<BoundCall> deferred_;
    std::vector<BoundCall> next_frame_;
    std::vector<ElementRef<>> free_queue_;
    // Screens that left the tree this frame, destroyed at its end.
    std::vector<std::unique_ptr<Element>> retired_;
    std::vector<Timer*> timers_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<Element*> frame_step_scratch_;
    std::uint64_t frames_ = 0;
    double time_ = 0.0;
    bool clock_started_ = false;
    double last_clock_frame_ = 0.0;
    bool quitting_ = false;
    int exit_code_ = 0;
    bool frame_requested_ = true;
    // How long the loop may leave between clock frames without it counting as a stall: the
    // idle time after the latest frame, in which nothing was due.
    double allowed_gap_ = 0.0;
};

}  // namespace platform
