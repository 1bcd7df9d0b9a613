#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/element_declarations.h"
#include "platform/ui/panel.h"
#include "screens/screen_services.h"

namespace platform {
class Button;
class HSlider;
class Window;
}  // namespace platform

namespace game {

class QuestionManager;
class SoundManager;
class ThemeManager;

// The start screen: five buttons (new game, high scores, options, themes, exit) and three
// windows. It also drives the options window: the difficulty, show-answer and read-aloud
// buttons with their "[x] " / "[ ] " marks, and the two volume sliders.
class LandingPage final : public platform::Panel {
public:
    // The elements the page finds below itself, its three windows' included.
    static platform::ElementDeclarations declared_elements();
    static constexpr std::string_view GAME_SCREEN = "scenes/main/main";
    static constexpr std::string_view PLAYER_NAME = "Spieler";
    static constexpr std::string_view OPTION_CHECKED_PREFIX = "[x] ";
    static constexpr std::string_view OPTION_UNCHECKED_PREFIX = "[ ] ";
    // Dark navy on the white option boxes, without an outline that would blur the letters.
    static constexpr platform::Color OPTION_COLOR_NORMAL{0.04f, 0.15f, 0.29f, 1.0f};
    static constexpr int OPTION_OUTLINE_NORMAL = 0;
    // The text colour of an option that cannot be used here (reading aloud without a voice):
    // greyed, and still readable on the greyed box.
    static constexpr platform::Color OPTION_COLOR_UNAVAILABLE{0.36f, 0.34f, 0.31f, 1.0f};
    // What the voice says when reading aloud is switched on, so the player hears it works.
    static constexpr std::string_view READ_ALOUD_SAMPLE = "Ich lese dir die Fragen vor.";
    // What the player button says while nobody is chosen.
    static constexpr std::string_view NO_PLAYER_TEXT = "Name wählen";
    static constexpr std::string_view PLAYER_BUTTON_PATH = "Center/Menu/PlayerRow/ButtonPlayer";

    explicit LandingPage(std::string name = "LandingPage");

    void _on_new_game_pressed();
    void _on_highscore_pressed();
    void _on_options_pressed();
    void _on_large_text_pressed();
    void _on_theme_pressed();
    void _on_exit_pressed();
    void _on_difficulty_pressed(int level);
    void _on_show_answer_pressed();
    void _on_read_aloud_pressed();
    void _on_options_back_pressed();
    void _on_repeat_wrong_pressed();
    // "Eigenes Thema laden" (only where files can be picked): the theme window's load.
    void _on_load_own_theme_pressed();
    // "Wer spielt?": opens the player picker.
    void _on_player_pressed();
    // Opens the progress view of the current player.
    void _on_progress_pressed();
    // Who plays now: the picker's choice, read from the player list at start ("" for nobody).
    const std::string& current_player() const { return current_player_; }
    void _set_current_player(const std::string& name);
    // Sets every option button's mark from the question service.
    void _update_option_selection();

protected:
    void on_start() override;
    // Keeps the dimmer behind the windows shown while one of them is open.
    void on_frame(double delta) override;
    // The dimmer follows the windows, which change only in frames that run anyway.
    double next_frame_in() const override;

private:
    struct DifficultyButton {
        platform::Button* button = nullptr;
        int level = 0;
    };
    void _setup_sliders();
    void _setup_options();
    // Shows "Eigenes Thema laden" where own themes can be loaded, and wires it.
    void _setup_load_own_theme();
    // Remembers a button's label once and returns the button.
    platform::Button* _register_option_button(platform::Button* button);
    void _set_option_button_selected(platform::Button& button, bool selected);
    void _play_sfx(std::string_view name) const;
    // Whether the sound service has a voice that can read aloud.
    bool _can_read_aloud() const;
    // Greys the read-aloud option, with the reason below it, while there is no voice.
    void _update_read_aloud_offer();
    // The three windows the description holds.
    std::vector<platform::Window*> _windows() const;

    SoundManager* sound() const;
    ThemeManager* themes() const;
    QuestionManager* questions() const;

    std::vector<DifficultyButton> difficulty_buttons_;
    std::map<const platform::Button*, std::string> option_labels_;
    platform::Element* options_column_ = nullptr;
    platform::HSlider* music_slider_ = nullptr;
    platform::HSlider* sfx_slider_ = nullptr;
    platform::Element* dimmer_ = nullptr;
    // The services, found once at start.
    ScreenServices services_;
    // The three windows the dimmer lies under while one is open, found once at start.
    std::vector<platform::ElementRef<platform::Window>> dimmed_windows_;
    std::string current_player_;
};

}  // namespace game
