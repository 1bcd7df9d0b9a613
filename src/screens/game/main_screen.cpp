/*
 * Runs one game: it joins the quiz, the playfield, the bonus, the sound and the dialogs on one
 * screen. on_start finds services and elements, connects the signals and shows the first question.
 * From then on a cycle repeats: an answer is recorded, shows feedback and triggers the drop, and
 * the placed piece brings the next question, unless a correction is still being displayed. The
 * flags for feedback and correction decide which of these events may act, so their order against
 * the calls into the playfield matters. Work that must wait for the current input to finish goes
 * through the main loop's deferred calls.
 */
#include "screens/game/main_screen.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "audio/speech_service.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/main_loop.h"
#include "platform/draw/utf8.h"
#include "platform/draw/viewport.h"
#include "platform/io/user_data_folder.h"
#include "platform/scene/element_declarations.h"
#include "platform/scene/screen_service.h"
#include "platform/ui/color_rect.h"
#include "platform/ui/input_router.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/texture_rect.h"
#include "quiz/answer_choice.h"
#include "quiz/question_manager.h"
#include "quiz/question_record.h"
#include "screens/game_dialog.h"
#include "storage/highscore_store.h"
#include "themes/theme_data.h"
#include "themes/theme_manager.h"

namespace game {

using platform::Json;

namespace {

// A lasting object for current_question_ to point at when there is no question, so the pointer can
// be followed without a null check.
const Json EMPTY_QUESTION = Json::object();

}  // namespace

namespace elements {

using platform::Declared;
using platform::Presence;

// The elements the screen finds below itself, each where it is used; scenes/main/main.scene
// provides them.
const Declared<TetrisGame> PLAYFIELD{"TetrisGame"};
const Declared<platform::Control> QUIZ_AREA{"QuizArea"};
const Declared<platform::Control> QUIZ_CONTAINER{"QuizContainer"};
const Declared<platform::Label> QUIZ_LABEL{"QuizLabel"};
const std::array<Declared<platform::Button>, 3> ANSWER_BUTTONS{
    Declared<platform::Button>{"ButtonAnswer1"}, Declared<platform::Button>{"ButtonAnswer2"},
    Declared<platform::Button>{"ButtonAnswer3"}};
const Declared<platform::Label> MULTIPLIER_LABEL{"MultiplierLabel"};
const Declared<platform::Label> DEBUG_LABEL{"DebugLabel"};
const Declared<platform::Label> FEEDBACK_LABEL{"FeedbackLabel"};
const Declared<platform::Control> DIFFICULTY_INDICATOR{"DifficultyIndicator"};
const Declared<platform::TextureRect> SPEECH_BUBBLE{"SpeechBubble"};
const Declared<platform::Label> BUBBLE_LABEL{"BlasenLabel"};
const Declared<platform::Control> FOCUS_SINK{"FocusSink"};
const Declared<platform::Button> MENU_BUTTON{"MenuButton"};
const Declared<platform::Control> NEXT_PIECE_RECT{"NextPieceRect"};
const Declared<platform::TileLayer> PREVIEW_LAYER{"PreviewTileBlock"};
const Declared<platform::Label> SCORE_LABEL{"ScoreLabel"};
// A description may leave these out; the screen then goes without them.
const Declared<platform::Control> FRAME_OVERLAY{"FrameOverlay", Presence::Optional};
const Declared<platform::Button> BONUS_BUTTON{"BonusButton", Presence::Optional};
const Declared<platform::ProgressBar> BONUS_BAR{"BonusBar", Presence::Optional};
const Declared<platform::Label> BONUS_VALUE_LABEL{"BonusValueLabel", Presence::Optional};
const Declared<platform::Button> SPEAKER_BUTTON{"SpeakerButton", Presence::Optional};
const Declared<platform::Button> MUSIC_TOGGLE{"MusicToggle", Presence::Optional};
const Declared<platform::Button> SFX_TOGGLE{"SFXToggle", Presence::Optional};
const Declared<platform::Control> FEEDBACK_FIGURE{"FrauIdle", Presence::Optional};
// Found within each answer button: the badge that shows its number key.
const Declared<platform::Label> KEY_HINT{"KeyHint", Presence::Optional};

}  // namespace elements

// The key hints have the same name in all three answer buttons, so each is declared within its own
// button.
platform::ElementDeclarations MainScreen::declared_elements() {
    using namespace elements;
    return {PLAYFIELD,         QUIZ_AREA,         QUIZ_CONTAINER,    QUIZ_LABEL,        ANSWER_BUTTONS[0],
            ANSWER_BUTTONS[1], ANSWER_BUTTONS[2], MULTIPLIER_LABEL,  DEBUG_LABEL,       FEEDBACK_LABEL,
            DIFFICULTY_INDICATOR, SPEECH_BUBBLE,  BUBBLE_LABEL,      FOCUS_SINK,        MENU_BUTTON,
            NEXT_PIECE_RECT,   PREVIEW_LAYER,     SCORE_LABEL,       FRAME_OVERLAY,     BONUS_BUTTON,
            BONUS_BAR,         BONUS_VALUE_LABEL, SPEAKER_BUTTON,    MUSIC_TOGGLE,      SFX_TOGGLE,
            FEEDBACK_FIGURE,   KEY_HINT.within(ANSWER_BUTTONS[0]), KEY_HINT.within(ANSWER_BUTTONS[1]),
            KEY_HINT.within(ANSWER_BUTTONS[2])};
}

MainScreen::MainScreen(std::string name) : Panel(std::move(name)), current_question_(&EMPTY_QUESTION) {}

// Cuts bytes up to 32, which covers blanks and control characters, from both ends, so " Ada "
// becomes "Ada". The cast to unsigned matters: with a signed char the bytes of an umlaut would be
// negative and be cut as well. A name with nothing left becomes "Spieler".
void MainScreen::set_player_name(std::string_view name) {
    while (!name.empty() && static_cast<unsigned char>(name.front()) <= 32) name.remove_prefix(1);
    while (!name.empty() && static_cast<unsigned char>(name.back()) <= 32) name.remove_suffix(1);
    player_name_ = name.empty() ? std::string("Spieler") : std::string(name);
}

// A missing button leaves an empty text in its place, so the positions still match the buttons.
std::array<std::string, 3> MainScreen::shown_answers() const {
    std::array<std::string, 3> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (const platform::Button* b = answer_buttons_[i].get()) texts[i] = b->text();
    }
    return texts;
}

// --- start and leaving

void MainScreen::_find_services() {
    // A missing service is logged but does not stop the start; the methods that use one check the
    // reference each time.
    questions_ = loop()->service<QuestionManager>("QuestionManager");
    themes_ = loop()->service<ThemeManager>("ThemeManager");
    // Without the sound service the game runs silent; the other two it cannot do without.
    sound_ = loop()->service<SoundManager>("SoundManager");
    if (!questions_) log_error("MainScreen: der Dienst QuestionManager fehlt");
    if (!themes_) log_error("MainScreen: der Dienst ThemeManager fehlt");
    // The toggles and the voice get what they work with once, here.
    SoundManager* sound = sound_.get();
    mute_toggles_ = MuteToggles(loop()->backend<platform::AudioMixer>(), sound);
    read_aloud_ = ReadAloud(sound ? sound->speech() : nullptr);
}

// Fills the references that the setup steps and later handlers use, so it runs before all of them.
// Elements needed in a single setup step are looked up there instead.
void MainScreen::_find_elements() {
    using namespace elements;
    tetris_game_ = PLAYFIELD.in(*this);
    quiz_area_ = QUIZ_AREA.in(*this);
    quiz_label_ = QUIZ_LABEL.in(*this);
    multiplier_label_ = MULTIPLIER_LABEL.in(*this);
    debug_label_ = DEBUG_LABEL.in(*this);
    score_label_ = SCORE_LABEL.in(*this);
    frame_overlay_ = FRAME_OVERLAY.in(*this);
    focus_sink_ = FOCUS_SINK.in(*this);
    for (std::size_t i = 0; i < answer_buttons_.size(); ++i) answer_buttons_[i] = ANSWER_BUTTONS[i].in(*this);
    bubble_.attach(SPEECH_BUBBLE.in(*this), BUBBLE_LABEL.in(*this));
}

// The order carries meaning. The layout must have been applied before the first question, whose
// text is fitted to the room the layout assigned. The indicators follow the layout's start,
// because that start clears the list to which the difficulty bars are added.
void MainScreen::on_start() {
    _find_services();
    _find_elements();
    // A named player's wrong answers of the game before do not come back in this one.
    if (questions_) questions_->begin_game();
    // A theme author asked to see which question is on display.
    if (platform::Label* debug = debug_label_.get(); debug && questions_ && questions_->show_question_ids()) {
        debug->set_visible(true);
    }
    _setup_input();
    _setup_bonus();
    multiplier_.start(questions_ ? questions_->mode_bonus() : 0.0);
    _update_multiplier_display();
    _follow_theme();
    // Reading aloud, before the layout remembers where the question label is.
    _setup_speaker();
    _setup_layout();
    _setup_preview();
    _connect_playfield();
    _connect_answer_buttons();
    _setup_indicators();
    _load_next_question();
    bonus_display_.update_visual_state(bonus_.ready());
    // Until here a theme change updates pictures and music but loads no question; the start loads
    // the first one itself.
    is_initializing_ = false;
}

// The areas that may lie over other controls let the mouse through, while the menu button keeps
// its clicks.
void MainScreen::_setup_input() {
    for (platform::Control* c : {quiz_area_.get(), frame_overlay_.get(), static_cast<platform::Control*>(quiz_label_.get())}) {
        if (c) c->set_mouse_filter(platform::MouseFilter::Pass);
    }
    if (platform::Button* menu = elements::MENU_BUTTON.in(*this)) {
        menu->set_mouse_filter(platform::MouseFilter::Stop);
        // Tab reaches it, so a child with only a keyboard or a switch can leave.
        menu->set_focus_mode(platform::FocusMode::All);
        menu->pressed.connect(*this, [this] { _on_menu_button_pressed(); });
    }
}

void MainScreen::_setup_bonus() {
    platform::Button* bonus_button = elements::BONUS_BUTTON.in(*this);
    platform::ProgressBar* bonus_bar = elements::BONUS_BAR.in(*this);
    platform::Label* bonus_label = elements::BONUS_VALUE_LABEL.in(*this);
    if (bonus_button) {
        bonus_button->set_mouse_filter(platform::MouseFilter::Stop);
        bonus_button->set_focus_mode(platform::FocusMode::All);
        bonus_button->pressed.connect(*this, [this] { _on_bonus_button_pressed(); });
    }
    // Bar and label take no mouse events, so they cannot catch a click meant for the bonus button.
    if (bonus_bar) bonus_bar->set_mouse_filter(platform::MouseFilter::Ignore);
    if (bonus_label) bonus_label->set_mouse_filter(platform::MouseFilter::Ignore);
    bonus_display_.attach(bonus_button, bonus_bar, bonus_label);
}

// The signals report later changes only, so a theme that is already current is applied directly
// after connecting.
void MainScreen::_follow_theme() {
    ThemeManager* themes = themes_.get();
    if (!themes) return;
    themes->theme_changed.connect(*this, [this](ThemeData& theme) { _on_theme_changed(&theme); });
    themes->theme_leaving.connect(*this, [this](ThemeData&) { _let_go_of_theme_pictures(); });
    if (ThemeData* theme = themes->current_theme()) {
        _apply_theme_visuals(*theme);
        _update_music_for_theme(*theme);
    }
}

// Hands the layout whatever elements exist; optional ones may be null. The size signal covers
// later changes, so the closing update is needed for the window as it is now.
void MainScreen::_setup_layout() {
    platform::Control* next_piece_rect = elements::NEXT_PIECE_RECT.in(*this);
    preview_.attach(elements::PREVIEW_LAYER.in(*this), next_piece_rect);
    GameLayout::Elements layout;
    layout.playfield = tetris_game_.get();
    layout.quiz_area = quiz_area_.get();
    layout.quiz_label = quiz_label_.get();
    for (const auto& b : answer_buttons_) {
        if (b) layout.answer_buttons.push_back(b.get());
    }
    layout.speaker_button = elements::SPEAKER_BUTTON.in(*this);
    layout.next_piece_rect = next_piece_rect;
    layout.score_label = score_label_.get();
    layout.frame_overlay = frame_overlay_.get();
    layout.multiplier_label = multiplier_label_.get();
    layout.debug_label = debug_label_.get();
    layout.feedback_figure = elements::FEEDBACK_FIGURE.in(*this);
    layout_.start(*this, layout, &preview_);
    question_fit_.attach(quiz_label_.get());
    if (auto* viewport = loop()->backend<platform::Viewport>()) {
        viewport->size_changed.connect(*this, [this] { _update_layout(); });
    }
    _update_layout();
}

void MainScreen::_setup_preview() {
    platform::TileLayer* preview_layer = elements::PREVIEW_LAYER.in(*this);
    if (!preview_layer) return;
    // A tile set the preview layer already has is kept; otherwise it borrows the playfield's, so
    // both draw the same tiles.
    if (!preview_layer->has_tile_set() && tetris_game_ && tetris_game_->get_tileset()) {
        preview_layer->set_tile_set(tetris_game_->get_tileset());
    }
    preview_layer->set_scale({NextPiecePreview::PREVIEW_SCALE, NextPiecePreview::PREVIEW_SCALE});
}

void MainScreen::_connect_playfield() {
    TetrisGame* game = tetris_game_.get();
    if (!game) return;
    game->set_owner(this);
    // The two calls stand in for the signals the playfield sent in its own start, unheard.
    game->next_piece_changed.connect(*this, [this](int type) { _on_next_piece_changed(type); });
    _on_next_piece_changed(game->get_next_piece_type());
    game->score_changed.connect(*this, [this](std::int64_t score) { _on_score_changed(score); });
    _on_score_changed(game->get_score());
    game->piece_placed.connect(*this, [this] { _on_piece_placed(); });
    game->game_over.connect(*this, [this](std::int64_t score) { _on_game_over(score); });
}

void MainScreen::_connect_answer_buttons() {
    for (std::size_t i = 0; i < answer_buttons_.size(); ++i) {
        platform::Button* button = answer_buttons_[i].get();
        if (!button) continue;
        button->set_focus_mode(platform::FocusMode::None);
        // The index is captured by value, so each handler keeps its own button's number after the
        // loop has ended.
        const int index = static_cast<int>(i);
        button->pressed.connect(*this, [this, index] { _on_answer_button_pressed(index); });
    }
    _show_key_hints();
}

// The bars are new and still at their design place when follow_side_column records them. The
// layout has already run once without them, so it has to run again to move them in a landscape
// window.
void MainScreen::_setup_indicators() {
    if (platform::Control* indicator = elements::DIFFICULTY_INDICATOR.in(*this)) indicator->hide();
    difficulty_bars_.build(elements::QUIZ_CONTAINER.in(*this));
    std::vector<platform::Control*> bars;
    for (const auto& bar : difficulty_bars_.bars()) bars.push_back(bar.get());
    // The bars stand in the side column, which moves in a landscape window.
    layout_.follow_side_column(bars);
    _update_layout();
    mute_toggles_.attach(elements::MUSIC_TOGGLE.in(*this), elements::SFX_TOGGLE.in(*this));
    if (platform::Label* feedback = elements::FEEDBACK_LABEL.in(*this)) feedback->hide();
    bubble_.reset();
}

// Has to run before the layout starts: the layout remembers the question label's rectangle, and
// this step may widen it.
void MainScreen::_setup_speaker() {
    platform::Button* speaker = elements::SPEAKER_BUTTON.in(*this);
    const bool shown = read_aloud_.attach(*this, speaker, {answer_buttons_[0].get(), answer_buttons_[1].get(), answer_buttons_[2].get()});
    if (!speaker) return;
    speaker->set_mouse_filter(platform::MouseFilter::Stop);
    speaker->pressed.connect(*this, [this] { _on_speaker_button_pressed(); });
    // Without a voice the button is hidden and the question label takes its room.
    platform::Label* label = quiz_label_.get();
    if (shown || !label) return;
    const platform::Rect2 room = speaker->global_rect();
    const platform::Rect2 was = label->global_rect();
    const double left = std::min(room.position.x, was.position.x);
    const double right = was.position.x + was.size.x;
    // Global minus local position gives the parent's origin, which turns the global left edge back
    // into a local one. With the speaker at 40 and a label from 140 to 940, the label then starts
    // at 40 and is 900 wide; its right edge, top and height stay.
    const platform::Vec2 origin = was.position - label->position();
    label->set_rect({{left - origin.x, label->position().y}, {right - left, was.size.y}});
}

void MainScreen::_on_speaker_button_pressed() {
    // Once answered, the question is no longer asked; the voice waits for the next one.
    if (is_showing_feedback_) return;
    read_aloud_.read();
}

// Silences the voice and the music, as both come from services that are not part of this screen.
void MainScreen::on_exit_tree() {
    read_aloud_.stop();
    Panel::on_exit_tree();
    if (SoundManager* sound = sound_.get()) sound->stop_music();
}

// --- the question cycle

void MainScreen::_load_next_question() {
    // Without a question service, or when it returns an empty question, the texts on display stay
    // as they are.
    _request_focus_clearing();
    QuestionManager* questions = questions_.get();
    current_question_ = questions ? &questions->get_next_question() : &EMPTY_QUESTION;
    if (current_question_->empty()) return;
    _display_question(*current_question_);
}

// Sets texts first, then fits their sizes, and enables the buttons once the new correct index is
// known. Reading aloud comes last, after the voice has been given the new question. A question
// that cannot be shown changes nothing.
void MainScreen::_display_question(const Json& question) {
    const QuestionRecord record = QuestionRecord::read(question);
    if (!record.showable()) return;

    // A new question silences the one before.
    read_aloud_.stop();
    if (platform::Label* label = quiz_label_.get()) label->set_text(record.text);
    _fit_question_text();
    difficulty_bars_.show(record.level_or(0));
    const AnswerChoice choice = AnswerChoice::choose(record.answers, loop()->random());
    if (platform::Label* debug = debug_label_.get()) debug->set_text("Theme: " + record.theme + " | ID: " + record.id);

    std::vector<std::string> spoken;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < answer_buttons_.size(); ++i) {
        const QuestionRecord::Answer& answer = choice.shown()[i];
        // The spoken texts are collected in button order, so the voice's answers match the buttons
        // as they are shown.
        spoken.push_back(answer.spoken);
        // Counts characters, not bytes: "Bär" has three letters but takes four bytes in UTF-8.
        longest = std::max(longest, platform::utf8::count(answer.text));
        if (platform::Button* button = answer_buttons_[i].get()) button->set_text(answer.text);
    }
    for (const auto& b : answer_buttons_) {
        if (platform::Button* button = b.get()) button->set_autowrap(true);
    }
    // Kept as a member because a later change of the window fits the answers again without a new
    // question.
    longest_answer_ = longest;
    _fit_answer_text();
    correct_answer_index_ = choice.correct_index();
    _set_answer_buttons_enabled(true);
    _request_focus_clearing();
    read_aloud_.set_question(record.spoken_text, std::move(spoken));
    if (questions_ && questions_->read_questions_aloud()) read_aloud_.read();
}

// Shared by clicks and number keys. While feedback is showing, a further answer is ignored, so a
// question is recorded once. Everything that needs the current question happens before
// trigger_drop, because a piece landing inside that call runs _on_piece_placed, which may already
// replace the question.
void MainScreen::_on_answer_button_pressed(int button_index) {
    if (is_showing_feedback_) return;
    read_aloud_.stop();
    _play_sfx("select.mp3");
    _request_focus_clearing();
    const bool correct = button_index == correct_answer_index_;
    if (QuestionManager* questions = questions_.get()) questions->record_answer(*current_question_, correct);
    // Stops the sound still waiting from an earlier answer, so it cannot play after this one.
    if (answer_sound_) answer_sound_->kill();
    answer_sound_ = loop()->create_tween(*this);
    // The result is captured by value: when the delay is over, correct_answer_index_ may belong to
    // the next question.
    answer_sound_->tween_interval(ANSWER_SOUND_DELAY).tween_callback([this, correct] {
        _play_sfx(correct ? "richtig.mp3" : "falsch.mp3");
    });
    // A piece that lands within this very frame has already brought the next question, whose
    // buttons must stay enabled.
    loop()->call_deferred(
        [this] {
            if (is_showing_feedback_) _set_answer_buttons_enabled(false);
        },
        this);
    // The feedback flags must be set before the drop. If the piece lands at once, _on_piece_placed
    // then finds the correction running and waits, or clears the feedback and goes on.
    _show_feedback(correct);
    TetrisGame* game = tetris_game_.get();
    if (correct) {
        // A question without a level counts as 1 for the multiplier, although _display_question
        // lights no bar for it.
        _increase_multiplier(QuestionRecord::read(*current_question_).level_or(1));
        if (game) game->trigger_drop(true);
    } else if (game) {
        game->trigger_drop(false);
    }
}

// Expects an index from 0 to 2, which on_unhandled_key ensures, as the array is accessed without a
// check.
void MainScreen::_on_answer_key_pressed(int button_index) {
    const platform::Button* button = answer_buttons_[static_cast<std::size_t>(button_index)].get();
    // Only what a click could do: a disabled or hidden button takes no key either.
    if (!button || button->disabled() || !button->is_visible_in_tree()) return;
    _on_answer_button_pressed(button_index);
}

// Digits 1 to 3 map to the indices 0 to 2. Repeats and releases of the handled keys also return
// true but do nothing, so holding a key down gives a single answer and no other handler receives
// the rest.
bool MainScreen::on_unhandled_key(const platform::KeyEvent& event) {
    const bool press = event.pressed && !event.repeat;
    if (event.key == platform::Key::Digit && event.digit >= 1 && event.digit <= 3) {
        if (press) _on_answer_key_pressed(event.digit - 1);
        return true;
    }
    if (event.key == platform::Key::Escape) {
        if (press) _on_menu_button_pressed();
        return true;
    }
    return false;
}

void MainScreen::_show_key_hints() {
    for (std::size_t i = 0; i < answer_buttons_.size(); ++i) {
        platform::Button* button = answer_buttons_[i].get();
        if (!button) continue;
        // The hint is searched inside the button, since all three badges share one name.
        if (platform::Label* hint = elements::KEY_HINT.in(*button)) {
            hint->set_text(std::to_string(i + 1));
        }
    }
}

// Normally ends the feedback and brings the next question. While a correction is displayed it just
// notes that the piece has landed; _on_correction_display_finished then loads the question, so the
// player has time to read the right answer.
void MainScreen::_on_piece_placed() {
    _play_sfx("fallen.mp3");
    if (is_showing_correction_) {
        piece_placed_during_correction_ = true;
        return;
    }
    _hide_feedback();
    _request_focus_clearing();
    _load_next_question();
}

// The feedback flag is set even without a usable bubble, because it also blocks further answers
// until the piece has landed. A correction appears for a wrong answer when the question service
// asks for it and the correct index names a button.
void MainScreen::_show_feedback(bool correct) {
    is_showing_feedback_ = true;
    if (!bubble_.usable()) return;
    bubble_.show(correct);
    const bool show_correction = !correct && questions_ && questions_->show_correct_answer() &&
                                 correct_answer_index_ >= 0 && correct_answer_index_ <= 2;
    if (!show_correction) return;
    const platform::Button* button = answer_buttons_[static_cast<std::size_t>(correct_answer_index_)].get();
    // Both flags are set before the bubble gets its callback, so they are in place whenever it
    // reports the end.
    is_showing_correction_ = true;
    piece_placed_during_correction_ = false;
    bubble_.append_correction(button ? button->text() : std::string{}, [this] { _on_correction_display_finished(); });
}

// Clears the correction flag, then catches up on a piece that landed meanwhile. If none has
// landed, the question stays until _on_piece_placed loads the next one.
void MainScreen::_on_correction_display_finished() {
    is_showing_correction_ = false;
    _hide_feedback();
    if (piece_placed_during_correction_) {
        piece_placed_during_correction_ = false;
        _request_focus_clearing();
        _load_next_question();
    }
}

void MainScreen::_hide_feedback() {
    is_showing_feedback_ = false;
    bubble_.hide();
}

// Disabling also takes back the pressed look, without a signal, so no button stays sunk and no
// second answer is sent.
void MainScreen::_set_answer_buttons_enabled(bool enabled) {
    for (const auto& b : answer_buttons_) {
        platform::Button* button = b.get();
        if (!button) continue;
        button->set_disabled(!enabled);
        if (!enabled) button->set_pressed_no_signal(false);
    }
}

// --- focus: the answer buttons never keep it, so Space or Enter cannot answer twice

void MainScreen::_request_focus_clearing() {
    // Deferred, so the click or key being handled finishes first and cannot set the focus again
    // afterwards.
    loop()->call_deferred([this] { _clear_gui_focus(); }, this);
}

// Takes the focus away from the buttons and gives it to the sink. Without a sink the input router
// drops the focus altogether.
void MainScreen::_drop_answer_focus() {
    for (const auto& b : answer_buttons_) {
        platform::Button* button = b.get();
        if (!button) continue;
        button->set_focus_mode(platform::FocusMode::None);
        button->release_focus();
        button->set_pressed_no_signal(false);
    }
    auto* router = platform::InputRouter::of(*loop());
    if (platform::Control* sink = focus_sink_.get()) {
        sink->grab_focus();
    } else if (router) {
        router->drop_focus();
    }
}

// Clears the focus twice: now, and again in the next frame through a further deferred call. The
// second pass catches a focus that is set between the two.
void MainScreen::_clear_gui_focus() {
    _drop_answer_focus();
    loop()->call_deferred([this] { _clear_gui_focus_next_frame(); }, this);
}

void MainScreen::_clear_gui_focus_next_frame() {
    loop()->call_next_frame([this] { _drop_answer_focus(); }, this);
}

// --- theme and sound

void MainScreen::_play_sfx(std::string_view name) {
    SoundManager* sound = sound_.get();
    if (!sound) return;
    // The current theme goes along with the name, or null when there is no theme service.
    sound->play_sfx(name, themes_ ? themes_->current_theme() : nullptr);
}

// The colour applies if the quiz area is a ColorRect, and the picture is replaced if the theme
// brings one. The tint is set in either case, so it also colours an overlay kept from the theme
// before.
void MainScreen::_apply_theme_visuals(ThemeData& theme) {
    if (auto* area = dynamic_cast<platform::ColorRect*>(quiz_area_.get())) area->set_color(theme.quiz_area_background);
    if (platform::Control* overlay = frame_overlay_.get()) {
        if (auto* image = dynamic_cast<platform::TextureRect*>(overlay); image && theme.overlay_texture) {
            image->set_image(theme.overlay_texture);
        }
        overlay->set_tint(theme.texture_modulate);
    }
}

void MainScreen::_let_go_of_theme_pictures() {
    // The next theme's pictures follow within the same frame, so nothing is drawn without them.
    // The frame overlay stays: a theme without one keeps the overlay already shown.
    if (TetrisGame* field = playfield()) field->let_go_of_background();
}

void MainScreen::_update_music_for_theme(ThemeData& theme) {
    if (SoundManager* sound = sound_.get()) sound->play_music(&theme);
}

// After the start a new theme also replaces the question at once, since the one on display came
// from the theme before.
void MainScreen::_on_theme_changed(ThemeData* theme) {
    if (!theme) return;
    _apply_theme_visuals(*theme);
    _update_music_for_theme(*theme);
    if (!is_initializing_) _load_next_question();
}

// --- multiplier and bonus

void MainScreen::_increase_multiplier(int difficulty) {
    multiplier_.increase(difficulty);
    _update_multiplier_display();
}

// Like the other changes to the multiplier, this ends by refreshing the label; the label does not
// follow the value by itself.
void MainScreen::reduce_multiplier_for_rows(int rows) {
    multiplier_.reduce_for_rows(rows);
    _update_multiplier_display();
}

void MainScreen::reset_multiplier() {
    multiplier_.reset();
    _update_multiplier_display();
}

void MainScreen::set_mode_bonus(double bonus) {
    multiplier_.set_mode_bonus(bonus);
    _update_multiplier_display();
}

void MainScreen::_update_multiplier_display() {
    platform::Label* label = multiplier_label_.get();
    if (!label) return;
    label->set_text(multiplier_.label_text());
    label->set_font_color(multiplier_.label_color());
}

// The bonus receives the total score, not the gain since the last call. The display is refreshed
// after it has been added.
void MainScreen::_on_score_changed(std::int64_t new_score) {
    if (platform::Label* label = score_label_.get()) label->set_text("Score:\n" + std::to_string(new_score));
    bonus_.accumulate(new_score);
    _update_bonus_progress();
}

void MainScreen::_update_bonus_progress() { bonus_display_.show(bonus_); }

// The bonus is spent after at least one gap has been filled. If it is not ready, there is no
// playfield or no gap was filled, the player gets the empty feedback and keeps what was collected.
void MainScreen::_on_bonus_button_pressed() {
    if (!bonus_.ready()) {
        _play_sfx("select.mp3");
        bonus_display_.play_empty_feedback();
        return;
    }
    TetrisGame* game = tetris_game_.get();
    const int filled = game ? game->fill_random_gaps(bonus_.blocks()) : 0;
    if (filled == 0) {
        _play_sfx("select.mp3");
        bonus_display_.play_empty_feedback();
        return;
    }
    bonus_.spend();
    _update_bonus_progress();
    bonus_display_.play_use_feedback();
}

// --- layout and preview

void MainScreen::_update_layout() {
    const auto* viewport = loop()->backend<platform::Viewport>();
    // The layout runs first, because the bubble's scale, the room for the question and the text
    // scale used below are results of this update.
    layout_.update(viewport ? viewport->visible_size() : platform::Viewport::kDesignSize);
    bubble_.set_text_scale(layout_.figure_scale());
    _fit_question_text();
    _fit_answer_text();
}

// A missing button is passed on as null in its place. The longest answer sets the measure for all
// three, so they are fitted together rather than one by one.
void MainScreen::_fit_answer_text() {
    std::array<platform::Button*, 3> buttons{};
    for (std::size_t i = 0; i < answer_buttons_.size(); ++i) buttons[i] = answer_buttons_[i].get();
    AnswerTextFit::fit(buttons, longest_answer_, questions_ && questions_->large_answer_text(), layout_.text_scale());
}

void MainScreen::_fit_question_text() {
    const platform::Vec2 room = layout_.question_room();
    // The room is zero as long as no layout has placed a question label; there is nothing to fit
    // the text into then.
    if (room.x > 0.0 && room.y > 0.0) question_fit_.fit(room, layout_.text_scale());
}

void MainScreen::_on_next_piece_changed(int next_type) { preview_.draw(next_type); }

// --- dialogs

void MainScreen::_go_to_landing_page() {
    if (auto* screens = loop()->backend<platform::ScreenService>()) screens->change_to(LANDING_PAGE);
}

void MainScreen::_start_new_game() {
    auto* screens = loop()->backend<platform::ScreenService>();
    // A local copy goes into the callback, because the callback runs for the new screen and must
    // not read the name from this one.
    if (!screens) return;
    // The next game goes on under the name of this one.
    const std::string name = player_name_;
    screens->reload_current([name](platform::Element& screen) {
        if (auto* next = dynamic_cast<MainScreen*>(&screen)) next->set_player_name(name);
    });
}

// Serves the menu button and Escape. With no points yet there is nothing to lose, so it leaves at
// once; otherwise a dialog asks first, and declining closes the dialog.
void MainScreen::_on_menu_button_pressed() {
    read_aloud_.stop();
    _play_sfx("select.mp3");
    const TetrisGame* game = tetris_game_.get();
    if (!game || game->get_score() <= 0) {
        _go_to_landing_page();
        return;
    }
    GameDialog::open(
        *this, GameDialog::leave(), [this](platform::Window&) { _go_to_landing_page(); }, &GameDialog::close);
}

// Saves the score before the dialog opens, so the result is kept whichever button is chosen. The
// highscore list gets every game; the question service records it only when a learner is set, and
// then the dialog shows the player's name too.
void MainScreen::_on_game_over(std::int64_t final_score) {
    read_aloud_.stop();
    // The answer that ended the game must not cut the game-over tune short.
    if (answer_sound_) answer_sound_->kill();
    _play_sfx("gameover.mp3");
    HighscoreStore::add_score(loop()->backend<platform::UserDataFolder>(), player_name_, final_score);
    QuestionManager* questions = questions_.get();
    const bool named = questions && !questions->learner().empty();
    if (named) questions->record_game(final_score);
    // The first callback starts a new game under the same name, the second returns to the landing
    // page.
    GameDialog::open(
        *this, GameDialog::game_over(final_score, named ? player_name_ : std::string()), [this](platform::Window&) { _start_new_game(); },
        [this](platform::Window&) { _go_to_landing_page(); });
}

}  // namespace game
