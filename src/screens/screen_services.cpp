/*
 * Looks up the question, theme and sound services in the main loop for a screen, and plays effects
 * through them. A screen without a loop gets an object with all three getters null, so callers
 * check each one before use.
 */
#include "screens/screen_services.h"

#include <string>

#include "audio/sound_manager.h"
#include "platform/core/main_loop.h"
#include "quiz/question_manager.h"
#include "themes/theme_manager.h"

namespace game {

ScreenServices ScreenServices::find(const platform::Element& screen, std::string_view who, Required required) {
    ScreenServices found;
    const platform::MainLoop* loop = screen.loop();
    if (loop) {
        found.questions_ = loop->service<QuestionManager>("QuestionManager");
        found.themes_ = loop->service<ThemeManager>("ThemeManager");
        found.sound_ = loop->service<SoundManager>("SoundManager");
    }
    // Logging is the whole reaction: the caller still receives the object, with that service null.
    const auto missing = [&](std::string_view service) {
        screen.log_error(std::string(who) + ": der Dienst " + std::string(service) + " fehlt");
    };
    if (required.themes && !found.themes_) missing("ThemeManager");
    if (required.questions && !found.questions_) missing("QuestionManager");
    return found;
}

// Without a theme service the effect still plays, with a null theme.
void ScreenServices::play(std::string_view sfx) const {
    SoundManager* sound = sound_.get();
    if (!sound) return;
    const ThemeManager* themes = themes_.get();
    sound->play_sfx(sfx, themes ? themes->current_theme() : nullptr);
}

}  // namespace game
