#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/tween.h"
#include "platform/core/size_ladder.h"
#include "platform/io/json.h"
#include "platform/scene/element_declarations.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "playfield/tetris_game.h"
#include "playfield/tetris_game_owner.h"
#include "screens/game/bonus_charge.h"
#include "screens/game/bonus_display.h"
#include "screens/game/difficulty_bars.h"
#include "screens/game/game_layout.h"
#include "screens/game/question_text_fit.h"
#include "screens/game/answer_text_fit.h"
#include "screens/game/mute_toggles.h"
#include "screens/game/next_piece_preview.h"
#include "screens/game/read_aloud.h"
#include "screens/game/score_multiplier.h"
#include "screens/game/speech_bubble.h"

namespace game {

class QuestionManager;
class SoundManager;
class ThemeData;
class ThemeManager;

// The game screen: it asks a question, releases one piece per answer (placed well for a correct
// one), answers every press with the speech bubble, and shows the next question when the piece
// has landed. It owns the playfield, keeps the score multiplier and the bonus charge, lays the
// screen out for the window and opens the leave and game-over dialogs.
class MainScreen final : public platform::Panel, public TetrisGameOwner {
public:
    static constexpr const char* DESCRIPTION = "scenes/main/main";
    static constexpr const char* LANDING_PAGE = "scenes/main/landing_page";
    static constexpr const char* DEFAULT_PLAYER_NAME = "Quenlo";
    // Seconds from the click of an answer to its sound, so the click is heard first (one effect
    // plays at a time).
    static constexpr double ANSWER_SOUND_DELAY = 0.18;
    // The colour the window is cleared to behind the screen. The screen draws no fill of its own
    // across the whole window: in a software renderer that would be one more full pass a frame.
    static constexpr platform::Color BACKDROP_COLOR{0.043f, 0.102f, 0.227f, 1.0f};
    // The elements the screen finds below itself, required and optional, with their classes.
    static platform::ElementDeclarations declared_elements();


    explicit MainScreen(std::string name = "Main");

    // The name under which game over enters the score; trimmed, "Spieler" when nothing is left.
    void set_player_name(std::string_view name);
    const std::string& player_name() const { return player_name_; }

    // --- owner of the playfield
    double get_score_multiplier() override { return multiplier_.value(); }
    void reduce_multiplier_for_rows(int rows) override;

    // --- read by tests and the speech of answers
    const platform::Json& current_question() const { return *current_question_; }
    int correct_answer_index() const { return correct_answer_index_; }
    bool is_showing_feedback() const { return is_showing_feedback_; }
    bool is_showing_correction() const { return is_showing_correction_; }
    const ScoreMultiplier& multiplier() const { return multiplier_; }
    const BonusCharge& bonus() const { return bonus_; }
    const BonusDisplay& bonus_display() const { return bonus_display_; }
    const DifficultyBars& difficulty_bars() const { return difficulty_bars_; }
    TetrisGame* playfield() const { return tetris_game_.get(); }
    // The three answer texts shown now, in button order.
    std::array<std::string, 3> shown_answers() const;
    const ReadAloud& read_aloud() const { return read_aloud_; }
    // The room the question has above the first answer in the present layout.
    platform::Vec2 question_room() const { return layout_.question_room(); }

    // --- handlers, connected at start
    void _on_answer_button_pressed(int button_index);
    void _on_piece_placed();
    void _on_theme_changed(ThemeData* theme);
    // Drops the shown theme's playfield background before another theme's pictures are loaded.
    void _let_go_of_theme_pictures();
    void _on_next_piece_changed(int next_type);
    void _on_score_changed(std::int64_t new_score);
    void _on_game_over(std::int64_t final_score);
    void _on_menu_button_pressed();
    void _on_bonus_button_pressed();
    // Reads the question on display and its answers aloud (the speaker beside the question).
    void _on_speaker_button_pressed();
    void _update_layout();
    // Keys 1 to 3 answer like a click on that button; Escape does what the menu button does.
    bool on_unhandled_key(const platform::KeyEvent& event) override;

    // --- multiplier operations nothing in the game calls, kept for tools
    void reset_multiplier();
    void set_mode_bonus(double bonus);

protected:
    void on_start() override;
    void on_exit_tree() override;

private:
    // The steps of the start, in order.
    void _find_services();
    void _find_elements();
    void _setup_input();
    void _setup_bonus();
    void _follow_theme();
    void _setup_layout();
    void _setup_preview();
    void _connect_playfield();
    void _connect_answer_buttons();
    void _setup_indicators();
    void _on_answer_key_pressed(int button_index);
    void _show_key_hints();
    void _fit_question_text();
    void _fit_answer_text();
    void _setup_speaker();
    void _load_next_question();
    void _display_question(const platform::Json& question);
    void _show_feedback(bool correct);
    void _on_correction_display_finished();
    void _hide_feedback();
    void _set_answer_buttons_enabled(bool enabled);
    void _clear_gui_focus();
    void _clear_gui_focus_next_frame();
    void _request_focus_clearing();
    void _drop_answer_focus();
    void _play_sfx(std::string_view name);
    void _apply_theme_visuals(ThemeData& theme);
    void _update_music_for_theme(ThemeData& theme);
    void _increase_multiplier(int difficulty);
    void _update_multiplier_display();
    void _update_bonus_progress();
    void _go_to_landing_page();
    void _start_new_game();

    std::string player_name_ = DEFAULT_PLAYER_NAME;
    const platform::Json* current_question_;
    int correct_answer_index_ = -1;
    // The longest shown answer's length in characters, which picks the answers' font size.
    std::size_t longest_answer_ = 0;
    bool is_showing_feedback_ = false;
    bool is_showing_correction_ = false;
    bool piece_placed_during_correction_ = false;
    bool is_initializing_ = true;

    // The services, found once at start.
    platform::ElementRef<QuestionManager> questions_;
    platform::ElementRef<ThemeManager> themes_;
    platform::ElementRef<SoundManager> sound_;

    platform::ElementRef<TetrisGame> tetris_game_;
    platform::ElementRef<platform::Label> quiz_label_;
    platform::ElementRef<platform::Label> multiplier_label_;
    platform::ElementRef<platform::Label> debug_label_;
    platform::ElementRef<platform::Label> score_label_;
    platform::ElementRef<platform::Control> quiz_area_;
    platform::ElementRef<platform::Control> frame_overlay_;
    platform::ElementRef<platform::Control> focus_sink_;
    std::array<platform::ElementRef<platform::Button>, 3> answer_buttons_;

    ScoreMultiplier multiplier_;
    BonusCharge bonus_;
    BonusDisplay bonus_display_;
    SpeechBubble bubble_;
    GameLayout layout_;
    QuestionTextFit question_fit_;
    NextPiecePreview preview_;
    DifficultyBars difficulty_bars_;
    MuteToggles mute_toggles_;
    ReadAloud read_aloud_;
    std::shared_ptr<platform::Tween> answer_sound_;
};

}  // namespace game
