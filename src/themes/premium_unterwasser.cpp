/*
 * Finds the first animation player among the direct children at the start and plays two animations
 * on it; without such a player nothing happens.
 */
#include "themes/premium_unterwasser.h"

#include "platform/anim/animation_player.h"

namespace game {

PremiumUnterwasser::PremiumUnterwasser(std::string name) : Node2D(std::move(name)) {}

void PremiumUnterwasser::on_start() {
    for (platform::Element* child : children()) {
        if (auto* player = dynamic_cast<platform::AnimationPlayer*>(child)) {
            anim_ = player;
            break;
        }
    }
    platform::AnimationPlayer* player = anim_.get();
    if (!player) return;
    player->play("move");
    player->play("new_animation");
}

}  // namespace game
