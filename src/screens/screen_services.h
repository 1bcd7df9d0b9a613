#pragma once

#include <string_view>

#include "platform/core/element.h"

namespace game {

class QuestionManager;
class SoundManager;
class ThemeManager;

// The services a screen or window works with, found once when it starts. The sound service may
// be missing (the screens run silent); a missing one the screen cannot do without is logged as
// an error.
class ScreenServices final {
public:
    struct Required {
        bool themes = false;
        bool questions = false;
    };

    // Finds the services from `screen`'s loop; `who` names the screen in the log.
    static ScreenServices find(const platform::Element& screen, std::string_view who, Required required);

    QuestionManager* questions() const { return questions_.get(); }
    ThemeManager* themes() const { return themes_.get(); }
    SoundManager* sound() const { return sound_.get(); }
    // Plays an effect in the sounds of the theme shown; nothing without the sound service.
    void play(std::string_view sfx) const;

private:
    platform::ElementRef<QuestionManager> questions_;
    platform::ElementRef<ThemeManager> themes_;
    platform::ElementRef<SoundManager> sound_;
};

}  // namespace game
