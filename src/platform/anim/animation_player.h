#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/core/element.h"
#include "platform/core/signal.h"

namespace platform {

// Plays named animations on the elements around it: track paths start at the player's parent.
// Animations keep the order in which they were added. The autoplay animation starts with the
// player; play() starts an animation from its beginning, also the one already playing.
class AnimationPlayer final : public Element {
public:
    explicit AnimationPlayer(std::string name = "AnimationPlayer");

    // Adds an animation, replacing one of the same name in its place.
    void add_animation(Animation animation);
    bool has_animation(std::string_view name) const;
    // The names of the animations, in the order they were added.
    std::vector<std::string> animation_names() const;
    const Animation* animation(std::string_view name) const;

    const std::string& autoplay() const { return autoplay_; }
    void set_autoplay(std::string name) { autoplay_ = std::move(name); }

    // Starts `name` from its beginning; false (and nothing changes) when there is none.
    bool play(std::string_view name);
    // Stops where it is; the elements keep the values they have.
    void stop();
    bool is_playing() const { return playing_; }
    // How many times a second the elements take the animation's values: 0 (the default) in
    // every frame; otherwise at whole steps of 1 / rate seconds, and the loop may sleep in
    // between. Slow decoration that moves a pixel or so a step looks the same at a fraction of
    // the frames.
    double frame_rate() const { return frame_rate_; }
    void set_frame_rate(double steps_per_second) { frame_rate_ = steps_per_second > 0.0 ? steps_per_second : 0.0; }
    // The animation playing or last played, or an empty text.
    const std::string& current_animation() const { return current_; }
    double current_position() const { return position_; }

    // Emitted with its name when an animation that does not loop reaches its end.
    Signal<std::string> animation_finished;

    // Every player below `root`, depth first in child order.
    static std::vector<AnimationPlayer*> find_all(const Element& root);

protected:
    void on_start() override;
    void on_frame(double delta) override;
    double next_frame_in() const override;

private:
    // The position the elements show: `position_`, or the start of its step under a frame rate.
    double shown_position() const;

    std::vector<Animation> animations_;
    std::string autoplay_;
    std::string current_;
    double position_ = 0.0;
    bool playing_ = false;
    double frame_rate_ = 0.0;
};

}  // namespace platform
