/*
 * Runs the start page: it connects the buttons to their handlers, opens and hides the windows, and
 * keeps the options window in step with the question and sound services. on_start finds the
 * services first, because the later steps read them, then wires the buttons, sets the player,
 * hides the windows and sets up sliders and options. An option handler changes the question
 * service and then has all marks redrawn from it, so the service, not the button, holds the state.
 * The current player decides which buttons show and which rows the high scores mark. Elements are
 * looked up by declaration and checked for null before use.
 */
#include "screens/landing_page.h"
#include "screens/theme_selector.h"

#include <limits>

#include "audio/sound_manager.h"
#include "audio/speech_service.h"
#include "platform/core/main_loop.h"
#include "platform/scene/screen_service.h"
#include "platform/ui/button.h"
#include "platform/ui/h_slider.h"
#include "platform/ui/label.h"
#include "platform/ui/window.h"
#include "platform/scene/element_declarations.h"
#include "quiz/question_manager.h"
#include "screens/highscore_menu.h"
#include "screens/player_picker.h"
#include "screens/progress_view.h"
#include "platform/io/user_data_folder.h"
#include "storage/player_list.h"
#include "screens/game/main_screen.h"
#include "themes/theme_manager.h"

namespace game {

using platform::Button;

LandingPage::LandingPage(std::string name) : Panel(std::move(name)) {}

namespace elements {
using platform::Declared;
using platform::Presence;
const Declared<Button> NEW_GAME{"ButtonNewGame"};
const Declared<Button> HIGHSCORE{"ButtonHighscore"};
const Declared<Button> OPTIONS{"ButtonOptions"};
const Declared<Button> THEME{"ButtonTheme"};
const Declared<Button> EXIT{"ButtonExit"};
const Declared<platform::Window> OPTION_SELECTOR{"OptionSelector"};
const Declared<platform::Window> THEME_SELECTOR{"ThemeSelector"};
const Declared<HighscoreMenu> HIGHSCORE_MENU{"HighscoreMenu"};
const Declared<platform::Control> OPTIONS_COLUMN{"OptionSelector/Content/VBox"};
const Declared<Button> EASY{"ButtonLeicht"};
const Declared<Button> MEDIUM{"ButtonMittel"};
const Declared<Button> HARD{"ButtonSchwer"};
const Declared<Button> SHOW_ANSWER{"ButtonShowAnswer"};
const Declared<platform::HSlider> MUSIC_SLIDER{"MusicSlider"};
const Declared<platform::HSlider> SFX_SLIDER{"SfxSlider"};
const Declared<Button> OPTIONS_BACK{"OptionSelector/BackButton"};
const Declared<Button> PLAYER{LandingPage::PLAYER_BUTTON_PATH};
const Declared<Button> PROGRESS{"ButtonProgress"};
const Declared<Button> REPEAT_WRONG{"ButtonRepeatWrong"};
const Declared<PlayerPicker> PLAYER_PICKER{"PlayerPicker"};
const Declared<platform::Window> PROGRESS_VIEW{"ProgressView"};
const Declared<Button> HIGHSCORE_PROGRESS{"HighscoreMenu/Content/VBox/ProgressButton", Presence::Optional};
// A description may leave these out; the page then goes without them.
const Declared<Button> READ_ALOUD{"ButtonReadAloud", Presence::Optional};
const Declared<Button> LARGE_TEXT{"ButtonLargeText", Presence::Optional};
const Declared<platform::Label> READ_ALOUD_HINT{"ReadAloudHint", Presence::Optional};
// Offered only where files can be picked (the browser); hidden otherwise.
const Declared<Button> LOAD_OWN_THEME{"ButtonLoadOwnTheme", Presence::Optional};
const Declared<platform::Control> DIMMER{"Dimmer", Presence::Optional};
}  // namespace elements

// An element added above must be listed here too, or it is not part of what the page declares. The
// Optional ones are listed like the others.
platform::ElementDeclarations LandingPage::declared_elements() {
    using namespace elements;
    return {NEW_GAME,     HIGHSCORE,  OPTIONS,      THEME,       EXIT,      OPTION_SELECTOR, THEME_SELECTOR,
            HIGHSCORE_MENU, OPTIONS_COLUMN, EASY,   MEDIUM,      HARD,      SHOW_ANSWER,     MUSIC_SLIDER,
            SFX_SLIDER,   OPTIONS_BACK, PLAYER,     PROGRESS,    REPEAT_WRONG, PLAYER_PICKER, PROGRESS_VIEW,
            HIGHSCORE_PROGRESS, READ_ALOUD, READ_ALOUD_HINT, LARGE_TEXT, LOAD_OWN_THEME, DIMMER};
}

// These three read services_, which on_start fills, and their callers check for null. The sound
// service in particular may be absent while the page still works.
SoundManager* LandingPage::sound() const { return services_.sound(); }
ThemeManager* LandingPage::themes() const { return services_.themes(); }
QuestionManager* LandingPage::questions() const { return services_.questions(); }

// Collects up to five windows: options, themes, high scores, player picker and progress view.
// Those not found are skipped, so callers need no null check. The casts give the braced list one
// element type, which the loop needs to deduce it.
std::vector<platform::Window*> LandingPage::_windows() const {
    std::vector<platform::Window*> found;
    for (platform::Window* w : {elements::OPTION_SELECTOR.in(*this), elements::THEME_SELECTOR.in(*this),
                                static_cast<platform::Window*>(elements::HIGHSCORE_MENU.in(*this)),
                                static_cast<platform::Window*>(elements::PLAYER_PICKER.in(*this)),
                                elements::PROGRESS_VIEW.in(*this)}) {
        if (w) found.push_back(w);
    }
    return found;
}

void LandingPage::_play_sfx(std::string_view name) const { services_.play(name); }

void LandingPage::on_start() {
    // 0. The services, once; the page works without the sound service, not without the others.
    services_ = ScreenServices::find(*this, "LandingPage", {.themes = true, .questions = true});
    // 1. The five buttons.
    const auto wire = [this](const platform::Declared<Button>& declared, void (LandingPage::*handler)()) {
        // The handler is captured as a member pointer, so one lambda serves all buttons wired
        // below. A button that is not found is passed over.
        if (Button* b = declared.in(*this)) b->pressed.connect(*this, [this, handler] { (this->*handler)(); });
    };
    wire(elements::NEW_GAME, &LandingPage::_on_new_game_pressed);
    wire(elements::HIGHSCORE, &LandingPage::_on_highscore_pressed);
    wire(elements::OPTIONS, &LandingPage::_on_options_pressed);
    wire(elements::THEME, &LandingPage::_on_theme_pressed);
    wire(elements::EXIT, &LandingPage::_on_exit_pressed);
    wire(elements::PLAYER, &LandingPage::_on_player_pressed);
    wire(elements::PROGRESS, &LandingPage::_on_progress_pressed);
    if (Button* b = elements::HIGHSCORE_PROGRESS.in(*this)) b->pressed.connect(*this, [this] { _on_progress_pressed(); });
    if (PlayerPicker* picker = elements::PLAYER_PICKER.in(*this)) {
        picker->chosen.connect(*this, [this](const std::string& name) { _set_current_player(name); });
    }
    // The stored player goes through the same function as a choice in the picker, so captions,
    // progress buttons and marked rows agree from the start. Without a loop the list is loaded
    // with a null folder.
    _set_current_player(
        PlayerList::load(loop() ? loop()->backend<platform::UserDataFolder>() : nullptr).current());
    // 2. The windows start hidden; they have started already, being children.
    for (platform::Window* w : _windows()) w->hide();
    // 3. and 4.
    _setup_sliders();
    _setup_options();
    dimmer_ = elements::DIMMER.in(*this);
    // Without a dimmer there is nothing to follow, so frame processing is not switched on.
    // Anything that must run on every page belongs above this return.
    if (!dimmer_) return;
    // Kept as references that are asked again in each frame, not as bare pointers, so a window
    // that has gone reads as null in on_frame.
    for (platform::Window* w : _windows()) dimmed_windows_.emplace_back(w);
    set_frame_processing(true);
}

// The dimmer is shown while at least one window is visible. It is touched only when its state
// differs, so a frame without a change sets nothing.
void LandingPage::on_frame(double /*delta*/) {
    bool open = false;
    for (const auto& ref : dimmed_windows_) {
        if (const platform::Window* w = ref.get()) open = open || w->visible();
    }
    if (dimmer_ && dimmer_->visible() != open) dimmer_->set_visible(open);
}

// Infinity means the page asks for no frame of its own, so the check in on_frame does not keep an
// idle page drawing.
double LandingPage::next_frame_in() const { return std::numeric_limits<double>::infinity(); }

void LandingPage::_setup_sliders() {
    platform::Window* options = elements::OPTION_SELECTOR.in(*this);
    if (!options) return;
    music_slider_ = elements::MUSIC_SLIDER.in(*this);
    sfx_slider_ = elements::SFX_SLIDER.in(*this);
    SoundManager* s = sound();
    // The start value is set before the handler is connected, so it writes nothing; without
    // the sound service the sliders keep their description's values and move without effect.
    if (music_slider_ && s) {
        music_slider_->set_value_no_signal(s->get_music_volume());
        // The handler asks for the service at each move instead of keeping the pointer s from the
        // setup, so it depends on nothing but the page itself.
        music_slider_->value_changed.connect(*this, [this](double v) {
            if (SoundManager* service = sound()) service->set_music_volume(v);
        });
    }
    if (sfx_slider_ && s) {
        sfx_slider_->set_value_no_signal(s->get_sfx_volume());
        sfx_slider_->value_changed.connect(*this, [this](double v) {
            if (SoundManager* service = sound()) service->set_sfx_volume(v);
        });
    }
}

// Needs the services, and runs once from on_start. options_column_ stays null when the window or
// its column is missing, and _update_option_selection later reads that as having no further
// options to mark.
void LandingPage::_setup_options() {
    platform::Window* options = elements::OPTION_SELECTOR.in(*this);
    options_column_ = options ? elements::OPTIONS_COLUMN.in(*this) : nullptr;
    if (!options_column_) return;
    difficulty_buttons_.clear();
    const std::pair<const platform::Declared<Button>*, int> levels[] = {
        {&elements::EASY, 1}, {&elements::MEDIUM, 2}, {&elements::HARD, 3}};
    for (const auto& entry : levels) {
        // Registering comes before the first marking, while the button still has its plain
        // caption. Marking first would store the prefix as part of the label.
        Button* b = _register_option_button(entry.first->in(*this));
        if (!b) continue;
        const int level = entry.second;
        difficulty_buttons_.push_back({b, level});
        b->pressed.connect(*this, [this, level] { _on_difficulty_pressed(level); });
    }
    if (Button* back = elements::OPTIONS_BACK.in(*this)) {
        back->pressed.connect(*this, [this] { _on_options_back_pressed(); });
    }
    // options cannot be null here, since options_column_ is only set when the window was found.
    // Escape takes the same path as the back button, sound included.
    options->set_escape_action([this] { _on_options_back_pressed(); });
    if (Button* show = _register_option_button(elements::SHOW_ANSWER.in(*this))) {
        show->pressed.connect(*this, [this] { _on_show_answer_pressed(); });
    }
    if (Button* repeat = _register_option_button(elements::REPEAT_WRONG.in(*this))) {
        repeat->pressed.connect(*this, [this] { _on_repeat_wrong_pressed(); });
    }
    if (Button* large = _register_option_button(elements::LARGE_TEXT.in(*this))) {
        large->pressed.connect(*this, [this] { _on_large_text_pressed(); });
    }
    if (Button* read = _register_option_button(elements::READ_ALOUD.in(*this))) {
        read->pressed.connect(*this, [this] { _on_read_aloud_pressed(); });
        // Run once now for the voices already known, and again whenever availability changes. In
        // the callback the offer comes first and the marks second, as the marks also set the
        // greyed text colour.
        _update_read_aloud_offer();
        // A browser finds its voices a moment after the page loads.
        if (SoundManager* s = sound(); s && s->speech()) {
            s->speech()->availability_changed.connect(*this, [this] {
                _update_read_aloud_offer();
                _update_option_selection();
            });
        }
    }
    _setup_load_own_theme();
    // Comes last, when all option buttons are registered, so the first marks already match the
    // stored settings.
    _update_option_selection();
}

// The button is shown and connected only if the theme window is a ThemeSelector that can load own
// themes. The answer is taken once, at start, and not asked again later.
void LandingPage::_setup_load_own_theme() {
    Button* load = elements::LOAD_OWN_THEME.in(*this);
    if (!load) return;
    auto* selector = dynamic_cast<ThemeSelector*>(elements::THEME_SELECTOR.in(*this));
    const bool offered = selector && selector->can_load_own_themes();
    load->set_visible(offered);
    if (offered) load->pressed.connect(*this, [this] { _on_load_own_theme_pressed(); });
}

void LandingPage::_on_load_own_theme_pressed() {
    auto* selector = dynamic_cast<ThemeSelector*>(elements::THEME_SELECTOR.in(*this));
    platform::Window* options = elements::OPTION_SELECTOR.in(*this);
    // The theme window loads it, as from its own card; the report shows over the options.
    if (selector && options) selector->load_own_theme(*options);
}

// Sets the disabled state and the hint, but not the text colour, which _update_option_selection
// handles. Without a sound service or speech service the hint takes the fixed text, otherwise the
// reason the speech service gives.
void LandingPage::_update_read_aloud_offer() {
    Button* read = elements::READ_ALOUD.in(*this);
    if (!read) return;
    // Without a voice the option is greyed, and a line below it says why.
    const bool can = _can_read_aloud();
    read->set_disabled(!can);
    if (platform::Label* hint = elements::READ_ALOUD_HINT.in(*this)) {
        const SoundManager* s = sound();
        const SpeechService* speech = s ? s->speech() : nullptr;
        hint->set_text(speech ? speech->unavailable_reason() : std::string(SpeechService::NO_SYNTHESIZER_TEXT));
        hint->set_visible(!can);
    }
}

// try_emplace keeps the first caption and ignores later calls. A button first seen as "A" and now
// reading "[x] A" is still stored as "A", which makes it harmless to register again before each
// marking.
Button* LandingPage::_register_option_button(Button* button) {
    if (!button) return nullptr;
    option_labels_.try_emplace(button, button->text());
    return button;
}

// Builds the caption from the stored label, not from the current one, so marks replace each other:
// "[x] A" becomes "[ ] A" and not "[ ] [x] A". The button must have been registered before.
void LandingPage::_set_option_button_selected(Button& button, bool selected) {
    const auto it = option_labels_.find(&button);
    const std::string& label = it != option_labels_.end() ? it->second : button.text();
    button.set_text(std::string(selected ? OPTION_CHECKED_PREFIX : OPTION_UNCHECKED_PREFIX) + label);
    // The same look in every state: only the mark tells on from off.
    button.set_font_color(OPTION_COLOR_NORMAL);
    // Each look is given the colour as well, so that a colour set for a single look, such as the
    // greyed one for Disabled, does not outlive the next update.
    for (Button::Look look : {Button::Look::Normal, Button::Look::Hover, Button::Look::Pressed, Button::Look::Disabled}) {
        button.set_font_color_for(look, OPTION_COLOR_NORMAL);
    }
    button.set_outline_color({0.0f, 0.0f, 0.0f, 1.0f});
    button.set_outline_size(OPTION_OUTLINE_NORMAL);
}

// Redraws every mark from the question service and changes no setting, so it may be called at any
// time after the setup. Without the service all options show as off.
void LandingPage::_update_option_selection() {
    const QuestionManager* q = questions();
    for (const DifficultyButton& d : difficulty_buttons_) {
        _set_option_button_selected(*d.button, q && q->is_difficulty_active(d.level));
    }
    if (!options_column_) return;
    if (Button* show = elements::SHOW_ANSWER.in(*this)) {
        _register_option_button(show);
        _set_option_button_selected(*show, q && q->show_correct_answer());
    }
    if (Button* repeat = elements::REPEAT_WRONG.in(*this)) {
        _register_option_button(repeat);
        _set_option_button_selected(*repeat, q && q->repeat_wrong_questions());
    }
    if (Button* large = elements::LARGE_TEXT.in(*this)) {
        _register_option_button(large);
        _set_option_button_selected(*large, q && q->large_answer_text());
    }
    if (Button* read = elements::READ_ALOUD.in(*this)) {
        _register_option_button(read);
        _set_option_button_selected(*read, q && q->read_questions_aloud());
        // Greyed: a pale text without the dark outline of the options that work.
        if (!_can_read_aloud()) {
            // Has to follow the marking above, which resets the Disabled colour to the normal one.
            // In the other order an unavailable option would look like a working one.
            read->set_font_color_for(Button::Look::Disabled, OPTION_COLOR_UNAVAILABLE);
            read->set_outline_size(0);
        }
    }
}

// True needs all three: a sound service, its speech service, and a voice that is available now.
// The answer can change while the page is open, so it is asked for each time and not stored.
bool LandingPage::_can_read_aloud() const {
    const SoundManager* s = sound();
    const SpeechService* speech = s ? s->speech() : nullptr;
    return speech && speech->is_available();
}

void LandingPage::_on_new_game_pressed() {
    _play_sfx("startgame.mp3");
    auto* screens = loop() ? loop()->backend<platform::ScreenService>() : nullptr;
    if (!screens) return;
    // A description that does not build leaves this page as it is (the service logs why).
    // Without a chosen player the game is named "Spieler" and remembers no learning.
    if (QuestionManager* q = questions()) q->set_learner(current_player_);
    const std::string name = current_player_.empty() ? std::string(PLAYER_NAME) : current_player_;
    screens->change_to(GAME_SCREEN, [name](platform::Element& screen) {
        if (auto* game = dynamic_cast<MainScreen*>(&screen)) game->set_player_name(name);
    });
}

void LandingPage::_on_highscore_pressed() {
    _play_sfx("select.mp3");
    if (HighscoreMenu* menu = elements::HIGHSCORE_MENU.in(*this)) {
        // The rows are rebuilt before the window opens, which also brings in the player marked
        // last, as marks take effect with a refresh.
        menu->refresh();
        menu->popup_centered();
    }
}

void LandingPage::_on_options_pressed() {
    _play_sfx("select.mp3");
    _update_option_selection();
    if (platform::Window* w = elements::OPTION_SELECTOR.in(*this)) w->popup_centered();
}

void LandingPage::_on_theme_pressed() {
    _play_sfx("select.mp3");
    if (platform::Window* w = elements::THEME_SELECTOR.in(*this)) {
        // Another tab of the browser game may have chosen other themes since the page started.
        if (auto* selector = dynamic_cast<ThemeSelector*>(w)) selector->refresh();
        w->popup_centered();
    }
}

void LandingPage::_on_exit_pressed() {
    _play_sfx("select.mp3");
    if (loop()) loop()->quit(0);
}

// Toggles one level and leaves the others to the service. The marks are then read back, so they
// show what the service really holds after the call, whatever it made of the toggle.
void LandingPage::_on_difficulty_pressed(int level) {
    if (QuestionManager* q = questions()) q->toggle_difficulty(level);
    _update_option_selection();
}

void LandingPage::_on_show_answer_pressed() {
    if (QuestionManager* q = questions()) {
        q->set_show_correct_answer(!q->show_correct_answer());
    }
    _update_option_selection();
}

void LandingPage::_on_read_aloud_pressed() {
    QuestionManager* q = questions();
    if (!q || !_can_read_aloud()) return;
    q->set_read_questions_aloud(!q->read_questions_aloud());
    _update_option_selection();
    // Neither pointer needs a check: _can_read_aloud() above has already required both the sound
    // service and its speech service.
    SpeechService* speech = sound()->speech();
    // Asks the service for the new state after the change. Switching on speaks the sample,
    // switching off also cuts short a sentence being spoken.
    if (q->read_questions_aloud()) {
        speech->speak(READ_ALOUD_SAMPLE);
    } else {
        speech->stop();
    }
}

void LandingPage::_on_repeat_wrong_pressed() {
    if (QuestionManager* q = questions()) {
        q->set_repeat_wrong_questions(!q->repeat_wrong_questions());
    }
    _update_option_selection();
}

void LandingPage::_on_large_text_pressed() {
    if (QuestionManager* q = questions()) {
        q->set_large_answer_text(!q->large_answer_text());
    }
    _update_option_selection();
}

void LandingPage::_on_player_pressed() {
    _play_sfx("select.mp3");
    if (PlayerPicker* picker = elements::PLAYER_PICKER.in(*this)) picker->open();
}

// The click sounds even without a player, but the view opens only for a named one. The window is
// declared as a plain Window, hence the cast to reach open().
void LandingPage::_on_progress_pressed() {
    _play_sfx("select.mp3");
    if (current_player_.empty()) return;
    if (auto* view = dynamic_cast<ProgressView*>(elements::PROGRESS_VIEW.in(*this))) view->open(current_player_);
}

// The one place that changes the player. Everything that depends on the name is updated here, so
// setting current_player_ directly would leave the buttons and marked rows behind.
void LandingPage::_set_current_player(const std::string& name) {
    current_player_ = name;
    if (Button* b = elements::PLAYER.in(*this)) b->set_text(name.empty() ? std::string(NO_PLAYER_TEXT) : name);
    // The progress belongs to a named player; without one there is nothing to show.
    if (Button* b = elements::PROGRESS.in(*this)) b->set_visible(!name.empty());
    if (Button* b = elements::HIGHSCORE_PROGRESS.in(*this)) b->set_visible(!name.empty());
    if (HighscoreMenu* scores = elements::HIGHSCORE_MENU.in(*this)) scores->set_marked_player(name);
}

// Hiding is enough, as each option and slider passes its change to its service at once and nothing
// waits to be applied.
void LandingPage::_on_options_back_pressed() {
    _play_sfx("select.mp3");
    if (platform::Window* w = elements::OPTION_SELECTOR.in(*this)) w->hide();
}

}  // namespace game
