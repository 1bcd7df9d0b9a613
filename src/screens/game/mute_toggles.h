#pragma once

#include <string_view>

#include "platform/core/element.h"
#include "platform/ui/button.h"

namespace platform {
class AudioMixer;
}

namespace game {

class SoundManager;

// The game screen's two toggles for the mute flags of the buses "Music" and "SFX". They keep
// no state: each shows its bus's flag by its opacity.
class MuteToggles final {
public:
    static constexpr float MUTED_OPACITY = 0.5f;

    // Toggles without a mixer (no audio device) show every bus as playing and do nothing.
    MuteToggles() = default;
    // Flips `mixer`'s flags and clicks through `sound`; either may be missing.
    MuteToggles(platform::AudioMixer* mixer, SoundManager* sound);

    // Wires whichever toggles exist and shows their buses' flags.
    void attach(platform::Button* music, platform::Button* sfx);

    void _on_music_toggle_pressed() { toggle(music_.get(), "Music"); }
    void _on_sfx_toggle_pressed() { toggle(sfx_.get(), "SFX"); }
    void _update_music_toggle_visuals() { update(music_.get(), "Music"); }
    void _update_sfx_toggle_visuals() { update(sfx_.get(), "SFX"); }

private:
    void toggle(platform::Button* button, std::string_view bus);
    void update(platform::Button* button, std::string_view bus) const;

    platform::AudioMixer* mixer_ = nullptr;
    platform::ElementRef<SoundManager> sound_;
    platform::ElementRef<platform::Button> music_;
    platform::ElementRef<platform::Button> sfx_;
};

}  // namespace game
