#include "platform/anim/animation_player.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Sums of frame deltas land a hair before a step's start; that still counts as the step.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

AnimationPlayer::AnimationPlayer(std::string name) : Element(std::move(name)) {}

void AnimationPlayer::add_animation(Animation animation) {
    for (Animation& existing : animations_) {
        if (existing.name() == animation.name()) {
            existing = std::move(animation);
            return;
        }
    }
    animations_.push_back(std::move(animation));
}

bool AnimationPlayer::has_animation(std::string_view name) const { return animation(name) != nullptr; }

std::vector<std::string> AnimationPlayer::animation_names() const {
    std::vector<std::string> out;
    for (const Animation& a : animations_) out.push_back(a.name());
    return out;
}

const Animation* AnimationPlayer::animation(std::string_view name) const {
    for (const Animation& a : animations_) {
        if (a.name() == name) return &a;
    }
    return nullptr;
}

bool AnimationPlayer::play(std::string_view name) {
    const Animation* a = animation(name);
    if (!a) return false;
    current_ = std::string(name);
    position_ = 0.0;
    playing_ = true;
    set_frame_processing(true);
    if (Element* root = parent()) a->apply(*root, 0.0);
    return true;
}

void AnimationPlayer::stop() {
    playing_ = false;
    set_frame_processing(false);
}

void AnimationPlayer::on_start() {
    if (!autoplay_.empty()) play(autoplay_);
}

void AnimationPlayer::on_frame(double delta) {
    const Animation* a = playing_ ? animation(current_) : nullptr;
    Element* root = parent();
    if (!a || !root) return;
    const double shown_before = shown_position();
    position_ += delta;
    if (a->loop() && a->length() > 0.0) {
        position_ = std::fmod(position_, a->length());
    } else if (position_ >= a->length()) {
        position_ = a->length();
        a->apply(*root, position_);
        stop();
        // The handler may start another animation; it runs from the next frame.
        animation_finished.emit(current_);
        return;
    }
    // Between steps the elements keep their values, so the frame has nothing new to draw.
    if (frame_rate_ > 0.0 && shown_position() == shown_before) return;
    a->apply(*root, shown_position());
}

double AnimationPlayer::shown_position() const {
    if (frame_rate_ <= 0.0) return position_;
    return std::floor(position_ * frame_rate_ + kTimeEpsilon) / frame_rate_;
}

double AnimationPlayer::next_frame_in() const {
    const Animation* a = playing_ ? animation(current_) : nullptr;
    if (!a || frame_rate_ <= 0.0) return 0.0;
    // The next step starts a step after the shown one, or at the end, where a loop starts over.
    const double next_step = std::min(shown_position() + 1.0 / frame_rate_, a->length());
    return std::max(0.0, next_step - position_ - kTimeEpsilon);
}

std::vector<AnimationPlayer*> AnimationPlayer::find_all(const Element& root) {
    std::vector<AnimationPlayer*> out;
    std::vector<Element*> stack;
    for (std::size_t i = root.child_count(); i-- > 0;) stack.push_back(&root.child(i));
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        if (auto* p = dynamic_cast<AnimationPlayer*>(e)) out.push_back(p);
        for (std::size_t i = e->child_count(); i-- > 0;) stack.push_back(&e->child(i));
    }
    return out;
}

}  // namespace platform
