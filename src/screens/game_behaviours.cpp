#include "screens/game_behaviours.h"

#include "playfield/tetris_game.h"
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
    registry.add<PlayerPicker>("player_picker",
                               platform::required_paths({std::string(PlayerPicker::LIST_PATH), std::string(PlayerPicker::NEW_PLAYER_PATH),
                                std::string(PlayerPicker::NO_NAME_PATH), std::string(PlayerPicker::BACK_PATH),
                                std::string(PlayerPicker::NAME_ENTRY), std::string(PlayerPicker::CONFIRM),
                                std::string(PlayerPicker::CONFIRM) + "/" + std::string(PlayerPicker::CONFIRM_TEXT_PATH),
                                std::string(PlayerPicker::CONFIRM) + "/" + std::string(PlayerPicker::CONFIRM_YES_PATH),
                                std::string(PlayerPicker::CONFIRM) + "/" + std::string(PlayerPicker::CONFIRM_NO_PATH)}));
    registry.add<NameEntry>("name_entry", platform::required_paths({std::string(NameEntry::TYPED_PATH), std::string(NameEntry::MESSAGE_PATH),
                                           std::string(NameEntry::KEYS_PATH), std::string(NameEntry::CANCEL_PATH)}));
    registry.add<ProgressView>("progress_view",
                               platform::required_paths({std::string(ProgressView::PLAYER_PATH), std::string(ProgressView::BODY_PATH),
                                std::string(ProgressView::EXPORT_PATH), std::string(ProgressView::BACK_PATH),
                                std::string(ProgressView::RESULT_PATH)}));
    registry.add<HighscoreMenu>("highscore_menu", HighscoreMenu::declared_elements());
    registry.add<ThemeSelector>("theme_selector", ThemeSelector::declared_elements());
    registry.add<ThemeCard>("theme_card", ThemeCard::declared_elements());
    register_skin_behaviours(registry);
}

}  // namespace game
