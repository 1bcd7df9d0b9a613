/*
 * Enters the game's classes into the behaviour registry, each under the name that descriptions use
 * for it and with the element list from its own declared_elements(). The names are lookup keys, so
 * renaming one here means renaming it in the descriptions as well. Registration has to be done
 * before a loader using this registry is asked for one of these names.
 */
#include "screens/game_behaviours.h"

#include "playfield/tetris_game.h"
#include "screens/dialog_window.h"
#include "screens/game/main_screen.h"
#include "screens/highscore_menu.h"
#include "screens/landing_page.h"
#include "screens/name_entry.h"
#include "screens/player_picker.h"
#include "screens/progress_view.h"
#include "screens/theme_card.h"
#include "screens/theme_selector.h"
#include "themes/skin_behaviours.h"

namespace game {

void register_game_behaviours(platform::BehaviourRegistry& registry) {
    registry.add<MainScreen>("main", MainScreen::declared_elements());
    registry.add<TetrisGame>("tetris_game", TetrisGame::declared_elements());
    registry.add<LandingPage>("landing_page", LandingPage::declared_elements());
    registry.add<PlayerPicker>("player_picker", PlayerPicker::declared_elements());
    registry.add<NameEntry>("name_entry", NameEntry::declared_elements());
    registry.add<ProgressView>("progress_view", ProgressView::declared_elements());
    registry.add<HighscoreMenu>("highscore_menu", HighscoreMenu::declared_elements());
    registry.add<ThemeSelector>("theme_selector", ThemeSelector::declared_elements());
    registry.add<ThemeCard>("theme_card", ThemeCard::declared_elements());
    registry.add<DialogWindow>("dialog_window", DialogWindow::declared_elements());
    // The skins are entered by their own function, into the same registry.
    register_skin_behaviours(registry);
}

}  // namespace game
