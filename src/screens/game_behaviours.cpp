#include "screens/game_behaviours.h"

#include "playfield/tetris_game.h"
#include "screens/main_screen.h"

namespace game {

void register_game_behaviours(platform::BehaviourRegistry& registry) {
    registry.add<MainScreen>("main", MainScreen::required_elements());
    registry.add<TetrisGame>("tetris_game", {"Background", "Background/ThemeBackground", "Blockraster", "GravityTimer"});
}

}  // namespace game
