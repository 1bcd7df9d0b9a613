#pragma once

#include <string>

#include "platform/core/element.h"
#include "platform/draw/node_2d.h"

namespace platform {
class AnimationPlayer;
}

namespace game {

// The underwater skin's root: at its start it asks its animation player for "move" and then
// "new_animation", so the second is the one running when the start is over.
class PremiumUnterwasser final : public platform::Node2D {
public:
    explicit PremiumUnterwasser(std::string name = {});

    // The first animation player among the children; null while there is none.
    platform::AnimationPlayer* anim() const { return anim_.get(); }

protected:
    void on_start() override;

private:
    platform::ElementRef<platform::AnimationPlayer> anim_;
};

}  // namespace game
