#include "screens/landing_page.h"

#include <limits>

#include "audio/sound_manager.h"
#include "audio/speech_service.h"
#include "platform/core/main_loop.h"
#include "platform/scene/screen_service.h"
#include "platform/ui/button.h"
#include "platform/ui/h_slider.h"
#include "platform/ui/label.h"
#include "platform/ui/window.h"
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

SoundManager* LandingPage::sound() const { return loop() ? loop()->service<SoundManager>("SoundManager") : nullptr; }
ThemeManager* LandingPage::themes() const { return loop() ? loop()->service<ThemeManager>("ThemeManager") : nullptr; }
QuestionManager* LandingPage::questions() const {
    return loop() ? loop()->service<QuestionManager>("QuestionManager") : nullptr;
}

platform::Window* LandingPage::window(std::string_view name) const {
    return dynamic_cast<platform::Window*>(find_child(name));
}

void LandingPage::_play_sfx(std::string_view name) const {
    SoundManager* s = sound();
    if (!s) return;
    const ThemeManager* t = themes();
    s->play_sfx(name, t ? t->current_theme() : nullptr);
}

void LandingPage::on_start() {
    // 1. The five buttons.
    const auto wire = [this](std::string_view name, void (LandingPage::*handler)()) {
        if (auto* b = dynamic_cast<Button*>(find_descendant(name))) b->pressed.connect(*this, [this, handler] { (this->*handler)(); });
    };
    wire("ButtonNewGame", &LandingPage::_on_new_game_pressed);
    wire("ButtonHighscore", &LandingPage::_on_highscore_pressed);
    wire("ButtonOptions", &LandingPage::_on_options_pressed);
    wire("ButtonTheme", &LandingPage::_on_theme_pressed);
    wire("ButtonExit", &LandingPage::_on_exit_pressed);
    wire("ButtonPlayer", &LandingPage::_on_player_pressed);
    wire("ButtonProgress", &LandingPage::_on_progress_pressed);
    if (auto* menu = window("HighscoreMenu")) {
        if (auto* b = menu->node_as<Button>("Content/VBox/ProgressButton")) b->pressed.connect(*this, [this] { _on_progress_pressed(); });
    }
    if (auto* picker = dynamic_cast<PlayerPicker*>(find_child("PlayerPicker"))) {
        picker->chosen.connect(*this, [this](const std::string& name) { _set_current_player(name); });
    }
    _set_current_player(
        PlayerList::load(loop() ? loop()->backend<platform::UserDataFolder>() : nullptr).current());
    // 2. The windows start hidden; they have started already, being children.
    for (std::string_view name : {"OptionSelector", "ThemeSelector", "HighscoreMenu", "PlayerPicker", "ProgressView"}) {
        if (platform::Window* w = window(name)) w->hide();
    }
    // 3. and 4.
    _setup_sliders();
    _setup_options();
    dimmer_ = find_child("Dimmer");
    if (dimmer_) set_frame_processing(true);
}

void LandingPage::on_frame(double /*delta*/) {
    bool open = false;
    for (std::string_view name : {"OptionSelector", "ThemeSelector", "HighscoreMenu", "PlayerPicker", "ProgressView"}) {
        if (const platform::Window* w = window(name)) open = open || w->visible();
    }
    if (dimmer_ && dimmer_->visible() != open) dimmer_->set_visible(open);
}

double LandingPage::next_frame_in() const { return std::numeric_limits<double>::infinity(); }

void LandingPage::_setup_sliders() {
    platform::Window* options = window("OptionSelector");
    if (!options) return;
    music_slider_ = dynamic_cast<platform::HSlider*>(options->find_descendant("MusicSlider"));
    sfx_slider_ = dynamic_cast<platform::HSlider*>(options->find_descendant("SfxSlider"));
    SoundManager* s = sound();
    // The start value is set before the handler is connected, so it writes nothing; without
    // the sound service the sliders keep their description's values and move without effect.
    if (music_slider_ && s) {
        music_slider_->set_value_no_signal(s->get_music_volume());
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

void LandingPage::_setup_options() {
    platform::Window* options = window("OptionSelector");
    options_column_ = options ? options->node("Content/VBox") : nullptr;
    if (!options_column_) return;
    difficulty_buttons_.clear();
    const std::pair<std::string_view, int> levels[] = {{"ButtonLeicht", 1}, {"ButtonMittel", 2}, {"ButtonSchwer", 3}};
    for (const auto& entry : levels) {
        Button* b = _register_option_button(dynamic_cast<Button*>(options_column_->find_descendant(entry.first)));
        if (!b) continue;
        const int level = entry.second;
        difficulty_buttons_.push_back({b, level});
        b->pressed.connect(*this, [this, level] { _on_difficulty_pressed(level); });
    }
    if (auto* back = dynamic_cast<Button*>(options->find_child("BackButton"))) {
        back->pressed.connect(*this, [this] { _on_options_back_pressed(); });
    }
    options->set_escape_action([this] { _on_options_back_pressed(); });
    if (Button* show = _register_option_button(dynamic_cast<Button*>(options_column_->find_descendant("ButtonShowAnswer")))) {
        show->pressed.connect(*this, [this] { _on_show_answer_pressed(); });
    }
    if (Button* repeat = _register_option_button(dynamic_cast<Button*>(options_column_->find_descendant("ButtonRepeatWrong")))) {
        repeat->pressed.connect(*this, [this] { _on_repeat_wrong_pressed(); });
    }
    if (Button* read = _register_option_button(dynamic_cast<Button*>(options_column_->find_descendant("ButtonReadAloud")))) {
        read->pressed.connect(*this, [this] { _on_read_aloud_pressed(); });
        // Without a voice the option is greyed, and a line below it says why.
        const bool can = _can_read_aloud();
        read->set_disabled(!can);
        if (auto* hint = dynamic_cast<platform::Label*>(options_column_->find_descendant("ReadAloudHint"))) {
            const SoundManager* s = sound();
            const SpeechService* speech = s ? s->speech() : nullptr;
            hint->set_text(speech ? speech->unavailable_reason() : std::string(SpeechService::NO_SYNTHESIZER_TEXT));
            hint->set_visible(!can);
        }
    }
    _update_option_selection();
}

Button* LandingPage::_register_option_button(Button* button) {
    if (!button) return nullptr;
    option_labels_.try_emplace(button, button->text());
    return button;
}

void LandingPage::_set_option_button_selected(Button& button, bool selected) {
    const auto it = option_labels_.find(&button);
    const std::string& label = it != option_labels_.end() ? it->second : button.text();
    button.set_text(std::string(selected ? OPTION_CHECKED_PREFIX : OPTION_UNCHECKED_PREFIX) + label);
    // The same look in every state: only the mark tells on from off.
    button.set_font_color(OPTION_COLOR_NORMAL);
    for (Button::Look look : {Button::Look::Normal, Button::Look::Hover, Button::Look::Pressed, Button::Look::Disabled}) {
        button.set_font_color_for(look, OPTION_COLOR_NORMAL);
    }
    button.set_outline_color({0.0f, 0.0f, 0.0f, 1.0f});
    button.set_outline_size(OPTION_OUTLINE_NORMAL);
}

void LandingPage::_update_option_selection() {
    const QuestionManager* q = questions();
    for (const DifficultyButton& d : difficulty_buttons_) {
        _set_option_button_selected(*d.button, q && q->is_difficulty_active(d.level));
    }
    if (!options_column_) return;
    if (auto* show = dynamic_cast<Button*>(options_column_->find_descendant("ButtonShowAnswer"))) {
        _register_option_button(show);
        _set_option_button_selected(*show, q && q->show_correct_answer());
    }
    if (auto* repeat = dynamic_cast<Button*>(options_column_->find_descendant("ButtonRepeatWrong"))) {
        _register_option_button(repeat);
        _set_option_button_selected(*repeat, q && q->repeat_wrong_questions());
    }
    if (auto* read = dynamic_cast<Button*>(options_column_->find_descendant("ButtonReadAloud"))) {
        _register_option_button(read);
        _set_option_button_selected(*read, q && q->read_questions_aloud());
        // Greyed: a pale text without the dark outline of the options that work.
        if (!_can_read_aloud()) {
            read->set_font_color_for(Button::Look::Disabled, OPTION_COLOR_UNAVAILABLE);
            read->set_outline_size(0);
        }
    }
}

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
    if (auto* menu = dynamic_cast<HighscoreMenu*>(find_child("HighscoreMenu"))) {
        menu->refresh();
        menu->popup_centered();
    }
}

void LandingPage::_on_options_pressed() {
    _play_sfx("select.mp3");
    _update_option_selection();
    if (platform::Window* w = window("OptionSelector")) w->popup_centered();
}

void LandingPage::_on_theme_pressed() {
    _play_sfx("select.mp3");
    if (platform::Window* w = window("ThemeSelector")) w->popup_centered();
}

void LandingPage::_on_exit_pressed() {
    _play_sfx("select.mp3");
    if (loop()) loop()->quit(0);
}

void LandingPage::_on_difficulty_pressed(int level) {
    if (QuestionManager* q = questions()) q->toggle_difficulty(level);
    _update_option_selection();
}

void LandingPage::_on_show_answer_pressed() {
    if (QuestionManager* q = questions()) {
        q->set_show_correct_answer(!q->show_correct_answer());
        q->_save_settings();
    }
    _update_option_selection();
}

void LandingPage::_on_read_aloud_pressed() {
    QuestionManager* q = questions();
    if (!q || !_can_read_aloud()) return;
    q->set_read_questions_aloud(!q->read_questions_aloud());
    q->_save_settings();
    _update_option_selection();
    SpeechService* speech = sound()->speech();
    if (q->read_questions_aloud()) {
        speech->speak(READ_ALOUD_SAMPLE);
    } else {
        speech->stop();
    }
}

void LandingPage::_on_repeat_wrong_pressed() {
    if (QuestionManager* q = questions()) {
        q->set_repeat_wrong_questions(!q->repeat_wrong_questions());
        q->_save_settings();
    }
    _update_option_selection();
}

void LandingPage::_on_player_pressed() {
    _play_sfx("select.mp3");
    if (auto* picker = dynamic_cast<PlayerPicker*>(find_child("PlayerPicker"))) picker->open();
}

void LandingPage::_on_progress_pressed() {
    _play_sfx("select.mp3");
    if (current_player_.empty()) return;
    if (auto* view = dynamic_cast<ProgressView*>(find_child("ProgressView"))) view->open(current_player_);
}

void LandingPage::_set_current_player(const std::string& name) {
    current_player_ = name;
    if (auto* b = node_as<Button>(PLAYER_BUTTON_PATH)) b->set_text(name.empty() ? std::string(NO_PLAYER_TEXT) : name);
    // The progress belongs to a named player; without one there is nothing to show.
    if (auto* b = dynamic_cast<Button*>(find_descendant("ButtonProgress"))) b->set_visible(!name.empty());
    if (auto* menu = window("HighscoreMenu")) {
        if (auto* b = menu->node_as<Button>("Content/VBox/ProgressButton")) b->set_visible(!name.empty());
        if (auto* scores = dynamic_cast<HighscoreMenu*>(menu)) scores->set_marked_player(name);
    }
}

void LandingPage::_on_options_back_pressed() {
    _play_sfx("select.mp3");
    if (platform::Window* w = window("OptionSelector")) w->hide();
}

}  // namespace game
