#include "platform/core/main_loop.h"

#include <algorithm>

#include "platform/core/timer.h"

namespace platform {

MainLoop::MainLoop(Clock& clock, std::uint64_t seed)
    : clock_(clock), random_(seed), root_(std::make_unique<Element>("root")) {
    root_->enter_tree(*this);
    root_->start_pending();
}

MainLoop::~MainLoop() {
    // Leave hooks run at the program's end too (the game screen stops its music there); then
    // the tree goes, while the book-keeping it reports to still exists.
    root_->exit_tree();
    retired_.clear();
    root_.reset();
}

void MainLoop::call_deferred(std::function<void()> fn, Element* bound) {
    deferred_.push_back({std::move(fn), ElementRef<>(bound), bound != nullptr});
}

void MainLoop::call_next_frame(std::function<void()> fn, Element* bound) {
    next_frame_.push_back({std::move(fn), ElementRef<>(bound), bound != nullptr});
}

std::shared_ptr<Tween> MainLoop::create_tween(Element& element) {
    auto tween = std::make_shared<Tween>(element);
    tweens_.push_back(tween);
    return tween;
}

void MainLoop::change_screen(std::unique_ptr<Element> screen) {
    auto holder = std::make_shared<std::unique_ptr<Element>>(std::move(screen));
    call_deferred([this, holder] {
        // The old screen leaves first, so its leave hooks cannot undo what the new one starts.
        if (Element* old = current_screen_.get()) {
            old->queued_for_free_ = true;
            retired_.push_back(root_->take_child(*old));
        }
        current_screen_ = nullptr;
        if (!*holder) return;
        Element& added = root_->add_child(std::move(*holder));
        current_screen_ = &added;
    });
}

void MainLoop::quit(int exit_code) {
    quitting_ = true;
    exit_code_ = exit_code;
}

bool MainLoop::callable(const BoundCall& call) const {
    if (!call.fn) return false;
    if (!call.has_bound) return true;
    Element* bound = call.bound.get();
    return bound && !bound->is_queued_for_free() && bound->is_inside_tree();
}

void MainLoop::run_next_frame_calls() {
    auto calls = std::move(next_frame_);
    next_frame_.clear();
    for (auto& call : calls) {
        if (callable(call)) call.fn();
    }
}

void MainLoop::run_timers(double delta) {
    const auto snapshot = timers_;
    for (Timer* timer : snapshot) {
        // A tick may stop, free or remove other timers; only still-registered ones advance.
        if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) continue;
        if (timer->is_queued_for_free()) continue;
        timer->advance(delta);
    }
}

void MainLoop::run_tweens(double delta) {
    const auto snapshot = tweens_;
    for (const auto& tween : snapshot) tween->step(delta);
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->is_running(); });
}

void MainLoop::run_frame_steps(double delta) {
    frame_step_scratch_.clear();
    std::vector<Element*> stack{root_.get()};
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        if (e->frame_processing_ && !e->queued_for_free_) frame_step_scratch_.push_back(e);
        for (std::size_t i = e->child_count(); i-- > 0;) stack.push_back(&e->child(i));
    }
    std::vector<ElementRef<>> refs(frame_step_scratch_.begin(), frame_step_scratch_.end());
    for (auto& ref : refs) {
        Element* e = ref.get();
        if (e && e->loop_ == this && !e->queued_for_free_) e->on_frame(delta);
    }
}

void MainLoop::flush_deferred() {
    // Calls requested while flushing run in this same flush, after those already waiting.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        BoundCall call = std::move(deferred_[i]);
        if (callable(call)) call.fn();
    }
    deferred_.clear();
}

void MainLoop::free_queued() {
    retired_.clear();
    while (!free_queue_.empty()) {
        auto queue = std::move(free_queue_);
        free_queue_.clear();
        for (auto& ref : queue) {
            Element* e = ref.get();
            if (!e) continue;
            // An element goes with a queued ancestor; the ancestor's turn frees both.
            bool ancestor_queued = false;
            for (Element* p = e->parent(); p; p = p->parent()) ancestor_queued |= p->queued_for_free_;
            if (ancestor_queued) continue;
            if (Element* parent = e->parent()) {
                std::unique_ptr<Element> owned = parent->take_child(*e);
                owned.reset();
            }
        }
    }
}

void MainLoop::run_frame(double delta) {
    frame_requested_ = false;
    ++frames_;
    time_ += delta;
    run_next_frame_calls();
    if (hooks_) hooks_->poll_input(*this);
    run_timers(delta);
    run_tweens(delta);
    run_frame_steps(delta);
    flush_deferred();
    free_queued();
    if (hooks_) hooks_->draw(*this);
    allowed_gap_ = idle_time();
}

double MainLoop::idle_time() const {
    if (quitting_ || frame_requested_ || !next_frame_.empty() || !deferred_.empty() || !free_queue_.empty()) return 0.0;
    for (const auto& tween : tweens_) {
        if (tween->is_running()) return 0.0;
    }
    double idle = FrameHooks::kForever;
    for (const Timer* timer : timers_) {
        if (timer->is_stopped() || timer->wait_time() <= 0.0 || timer->is_queued_for_free()) continue;
        idle = std::min(idle, std::max(timer->time_left(), 0.0));
    }
    std::vector<const Element*> stack{root_.get()};
    while (!stack.empty() && idle > 0.0) {
        const Element* e = stack.back();
        stack.pop_back();
        if (e->frame_processing_ && !e->queued_for_free_) idle = std::min(idle, std::max(e->next_frame_in(), 0.0));
        for (std::size_t i = e->child_count(); i-- > 0;) stack.push_back(&e->child(i));
    }
    return idle;
}

void MainLoop::step_frames(int frames, double delta) {
    for (int i = 0; i < frames && !quitting_; ++i) run_frame(delta);
}

void MainLoop::run_clock_frame() {
    const double frame_start = clock_.now();
    // A long stall (a dragged window, a debugger, a hidden browser tab) must not make the game
    // jump ahead.
    // Time the loop slept through because nothing was due counts in full.
    const double longest = kLongestDelta + allowed_gap_;
    const double delta = clock_started_ ? std::clamp(frame_start - last_clock_frame_, 0.0, longest) : 0.0;
    clock_started_ = true;
    last_clock_frame_ = frame_start;
    run_frame(delta);
}

int MainLoop::run() {
    while (!quitting_) {
        run_clock_frame();
        // Never more than 60 frames a second. With vsync at 60 Hz presenting has already waited
        // and this returns at once; a hidden window, a driver that ignores vsync or a faster
        // display would otherwise let the loop draw as fast as it can, on every core it gets.
        clock_.wait_until(last_clock_frame_ + kFrameTime);
        // A still screen sleeps until its next due time or the player's input.
        const double idle = allowed_gap_;
        if (idle > kFrameTime && !quitting_) {
            const double until = last_clock_frame_ + idle;
            if (hooks_) {
                hooks_->wait_for_input(clock_, until);
            } else if (until < FrameHooks::kForever) {
                clock_.wait_until(until);
            } else {
                // Nothing can ever wake a loop without input: end instead of hanging.
                quit(exit_code_);
            }
        }
    }
    return exit_code_;
}

bool MainLoop::run_clock_frame_if_due() {
    // A frame or a call asked for since the last frame (from outside the loop, as a browser
    // event does) is due at once.
    const bool due = !clock_started_ || allowed_gap_ <= 0.0 || frame_requested_ || !deferred_.empty() ||
                     (hooks_ && hooks_->input_pending()) ||
                     clock_.now() >= last_clock_frame_ + allowed_gap_;
    if (due) run_clock_frame();
    return due;
}

void MainLoop::element_entered(Element& element) { live_.insert(&element); }

void MainLoop::element_exited(Element& element) {
    live_.erase(&element);
}

void MainLoop::queue_free(Element& element) { free_queue_.emplace_back(&element); }

void MainLoop::register_timer(Timer& timer) {
    if (std::find(timers_.begin(), timers_.end(), &timer) == timers_.end()) timers_.push_back(&timer);
}

void MainLoop::unregister_timer(Timer& timer) { std::erase(timers_, &timer); }

bool MainLoop::is_live(const Element* element) const {
    return element && live_.count(element) && !element->is_queued_for_free();
}

}  // namespace platform
