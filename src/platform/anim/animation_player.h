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

private:
    std::vector<Animation> animations_;
    std::string autoplay_;
    std::string current_;
    double position_ = 0.0;
    bool playing_ = false;
};

}  // namespace platform
