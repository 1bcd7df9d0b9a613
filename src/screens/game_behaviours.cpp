#include "screens/game_behaviours.h"

#include "playfield/tetris_game.h"
#include "screens/game/main_screen.h"
#include "screens/highscore_menu.h"
#include "screens/landing_page.h"
#include "screens/name_entry.h"
#include "screens/player_picker.h"
#include "screens/progress_view.h"
#include "screens/theme_selector.h"
#include "themes/skin_behaviours.h"

namespace game {

void register_game_behaviours(platform::BehaviourRegistry& registry) {
    registry.add<MainScreen>("main", MainScreen::required_elements());
    registry.add<TetrisGame>("tetris_game", {"Background", "Background/ThemeBackground", "Blockraster", "GravityTimer"});
    registry.add<LandingPage>("landing_page",
                              {"Center/Menu/Buttons/ButtonNewGame", "Center/Menu/Buttons/ButtonHighscore",
                               "Center/Menu/Buttons/ButtonOptions", "Center/Menu/Buttons/ButtonTheme",
                               "Center/Menu/Buttons/ButtonExit", "OptionSelector", "ThemeSelector", "HighscoreMenu",
                               "OptionSelector/Content/VBox/DifficultyRow1/ButtonLeicht",
                               "OptionSelector/Content/VBox/DifficultyRow1/ButtonMittel",
                               "OptionSelector/Content/VBox/DifficultyRow2/ButtonSchwer",
                               "OptionSelector/Content/VBox/ButtonShowAnswer",
                               "OptionSelector/Content/VBox/SoundGroup/MusicSlider",
                               "OptionSelector/Content/VBox/SoundGroup/SfxSlider", "OptionSelector/BackButton",
                               "Center/Menu/PlayerRow/ButtonPlayer", "Center/Menu/Buttons/ButtonProgress",
                               "OptionSelector/Content/VBox/ButtonRepeatWrong", "PlayerPicker", "ProgressView"});
    registry.add<PlayerPicker>("player_picker",
                               {std::string(PlayerPicker::LIST_PATH), std::string(PlayerPicker::NEW_PLAYER_PATH),
                                std::string(PlayerPicker::NO_NAME_PATH), std::string(PlayerPicker::BACK_PATH),
                                std::string(PlayerPicker::NAME_ENTRY), std::string(PlayerPicker::CONFIRM),
                                std::string(PlayerPicker::CONFIRM) + "/" + std::string(PlayerPicker::CONFIRM_TEXT_PATH),
                                std::string(PlayerPicker::CONFIRM) + "/" + std::string(PlayerPicker::CONFIRM_YES_PATH),
                                std::string(PlayerPicker::CONFIRM) + "/" + std::string(PlayerPicker::CONFIRM_NO_PATH)});
    registry.add<NameEntry>("name_entry", {std::string(NameEntry::TYPED_PATH), std::string(NameEntry::MESSAGE_PATH),
                                           std::string(NameEntry::KEYS_PATH), std::string(NameEntry::CANCEL_PATH)});
    registry.add<ProgressView>("progress_view",
                               {std::string(ProgressView::PLAYER_PATH), std::string(ProgressView::BODY_PATH),
                                std::string(ProgressView::EXPORT_PATH), std::string(ProgressView::BACK_PATH),
                                std::string(ProgressView::RESULT_PATH)});
    registry.add<HighscoreMenu>("highscore_menu", {"Content/VBox/Scroll/Entries", "Content/VBox/BackButton"});
    registry.add<ThemeSelector>("theme_selector",
                                {"Content/VBox/TopControls/ButtonAllThemes", "Content/VBox/TopControls/SkinHBox/SkinDropdown",
                                 "Content/VBox/TopControls/WarningLabel", "Content/VBox/ThemeList/ThemeGrid",
                                 "Content/VBox/ThemeList/ThemeGrid/ThemeCard_Template", "Content/VBox/BottomRow/BackButton"});
    register_skin_behaviours(registry);
}

}  // namespace game
