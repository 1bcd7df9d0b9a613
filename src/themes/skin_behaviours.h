#pragma once

#include "platform/scene/behaviour_registry.h"

namespace game {

// Adds the behaviours of the shipped skins, premium_maerchen and premium_unterwasser, to a
// registry, each with the elements it finds below its root.
void register_skin_behaviours(platform::BehaviourRegistry& registry);

}  // namespace game
