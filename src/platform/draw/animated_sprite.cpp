#include "platform/draw/animated_sprite.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
// A frame rate beyond this is a typing error, and zero would never advance.
constexpr double kMinSpeed = 0.01;
constexpr double kMaxSpeed = 240.0;
// Frame deltas such as 1/60 do not add up exactly; a frame's time is over when this close.
constexpr double kTimeEpsilon = 1e-9;
constexpr double kForever = std::numeric_limits<double>::infinity();
}  // namespace

AnimatedSprite::AnimatedSprite(std::string name) : Sprite(std::move(name)) { set_frame_processing(true); }

void AnimatedSprite::set_frame_images(std::vector<ImageRef> images) {
    frame_images_ = std::move(images);
    if (!frame_images_.empty()) {
        set_frames(1, 1);
        set_image(frame_images_.front());
    }
}

void AnimatedSprite::add_animation(SpriteAnimation animation) {
    animation.speed = std::clamp(animation.speed, kMinSpeed, kMaxSpeed);
    for (SpriteAnimation& a : animations_) {
        if (a.name == animation.name) {
            a = std::move(animation);
            return;
        }
    }
    animations_.push_back(std::move(animation));
}

bool AnimatedSprite::has_animation(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> AnimatedSprite::animation_names() const {
    std::vector<std::string> names;
    for (const SpriteAnimation& a : animations_) names.push_back(a.name);
    return names;
}

bool AnimatedSprite::play(std::string_view name) {
    if (!find(name)) return false;
    if (playing_ && current_ == name) return true;
    current_ = std::string(name);
    index_ = 0;
    elapsed_ = 0.0;
    playing_ = true;
    show_sequence_frame();
    return true;
}

void AnimatedSprite::stop() { playing_ = false; }

void AnimatedSprite::on_start() {
    if (!autoplay_.empty()) play(autoplay_);
}

void AnimatedSprite::on_frame(double delta) {
    if (!playing_) return;
    const SpriteAnimation* a = find(current_);
    if (!a || a->frames.empty()) {
        playing_ = false;
        return;
    }
    const double frame_time = 1.0 / a->speed;
    elapsed_ += delta;
    // A long frame may pass several sequence frames; each is counted, none is skipped twice.
    while (playing_ && elapsed_ + kTimeEpsilon >= frame_time) {
        elapsed_ -= frame_time;
        if (index_ + 1 < a->frames.size()) {
            ++index_;
        } else if (a->loop) {
            index_ = 0;
        } else {
            playing_ = false;
            animation_finished.emit();
            return;
        }
        show_sequence_frame();
    }
}

double AnimatedSprite::next_frame_in() const {
    const SpriteAnimation* a = playing_ ? find(current_) : nullptr;
    // A sprite that stands still needs no frames; one whose sequence is gone stops next frame.
    if (!playing_) return kForever;
    if (!a || a->frames.empty()) return 0.0;
    return std::max(0.0, 1.0 / a->speed - elapsed_ - kTimeEpsilon);
}

const SpriteAnimation* AnimatedSprite::find(std::string_view name) const {
    for (const SpriteAnimation& a : animations_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

void AnimatedSprite::show_sequence_frame() {
    const SpriteAnimation* a = find(current_);
    if (!a || a->frames.empty()) return;
    const int frame = a->frames[std::min(index_, a->frames.size() - 1)];
    if (!frame_images_.empty()) {
        const auto i = static_cast<std::size_t>(std::clamp(frame, 0, static_cast<int>(frame_images_.size()) - 1));
        set_image(frame_images_[i]);
    } else {
        set_frame(frame);
    }
}

}  // namespace platform
