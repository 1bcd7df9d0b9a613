#pragma once

#include <string>

#include "platform/core/element.h"
#include "platform/draw/node_2d.h"
#include "platform/scene/element_declarations.h"

namespace platform {
class AnimatedSprite;
class AnimationPlayer;
class Timer;
}  // namespace platform

namespace game {

// The fairy-tale skin's root: the flying book plays "Eichhörnchen" from the start, and the
// skin's animation player starts "Eichhörnchen" afresh at once and then every minute, so the
// squirrel comes back while the skin is shown.
class PremiumMaerchen final : public platform::Node2D {
public:
    // The child that plays the book's own frames.
    static constexpr const char* BOOK = "Fliegendes Buch";
    static constexpr const char* ANIMATION = "Eichhörnchen";
    static constexpr const char* TIMER = "eichhoernchen_timer";
    static constexpr double PERIOD = 60.0;

    explicit PremiumMaerchen(std::string name = {});

    // A theme's own skin may leave the book out, or give a still picture of that name; the
    // behaviour then has nothing to animate.
    static platform::ElementDeclarations declared_elements();

    // "Fliegendes Buch", the first animation player among the children, and the timer made at
    // start; each null while absent.
    platform::AnimatedSprite* anim_buch() const { return anim_buch_.get(); }
    platform::AnimationPlayer* anim_eich() const { return anim_eich_.get(); }
    platform::Timer* eichhoernchen_timer() const { return timer_.get(); }

    // Stops the animation player and plays "Eichhörnchen" on it from its beginning.
    void _play_eichhoernchen();

protected:
    void on_start() override;

private:
    platform::ElementRef<platform::AnimatedSprite> anim_buch_;
    platform::ElementRef<platform::AnimationPlayer> anim_eich_;
    platform::ElementRef<platform::Timer> timer_;
};

}  // namespace game
