#include "screens/game_behaviours.h"

#include "playfield/tetris_game.h"
#include "screens/game/main_screen.h"
#include "screens/highscore_menu.h"
#include "screens/landing_page.h"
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
                               "OptionSelector/Content/VBox/SoundGroup/SfxSlider", "OptionSelector/BackButton"});
    registry.add<HighscoreMenu>("highscore_menu", {"Content/VBox/Scroll/Entries", "Content/VBox/BackButton"});
    registry.add<ThemeSelector>("theme_selector",
                                {"Content/VBox/TopControls/ButtonAllThemes", "Content/VBox/TopControls/SkinHBox/SkinDropdown",
                                 "Content/VBox/TopControls/WarningLabel", "Content/VBox/ThemeList/ThemeGrid",
                                 "Content/VBox/ThemeList/ThemeGrid/ThemeCard_Template", "Content/VBox/BottomRow/BackButton"});
    register_skin_behaviours(registry);
}

}  // namespace game
