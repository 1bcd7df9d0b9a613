#pragma once

#include "platform/scene/behaviour_registry.h"

namespace game {

// Registers every class that the game's descriptions name as a behaviour (screens, windows, the
// playfield and the skins), each with the elements it finds below itself.
void register_game_behaviours(platform::BehaviourRegistry& registry);

}  // namespace game
