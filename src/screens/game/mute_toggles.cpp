/*
 * Flips a bus's mute flag in the mixer when its button is pressed, then redraws that button from
 * the flag. Both handlers share one path, so the buttons can't drift from the mixer.
 */
#include "screens/game/mute_toggles.h"

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"

namespace game {

MuteToggles::MuteToggles(platform::AudioMixer* mixer, SoundManager* sound) : mixer_(mixer), sound_(sound) {}

void MuteToggles::attach(platform::Button* music, platform::Button* sfx) {
    music_ = music;
    sfx_ = sfx;
    if (music) {
        music->set_focus_mode(platform::FocusMode::All);
        // The handler captures this, so the object must stay at the same address for as long as
        // the button can fire.
        music->pressed.connect(*music, [this] { _on_music_toggle_pressed(); });
    }
    if (sfx) {
        sfx->set_focus_mode(platform::FocusMode::All);
        sfx->pressed.connect(*sfx, [this] { _on_sfx_toggle_pressed(); });
    }
    _update_music_toggle_visuals();
    _update_sfx_toggle_visuals();
}

void MuteToggles::toggle(platform::Button* button, std::string_view bus_name) {
    platform::AudioMixer* mixer = mixer_;
    if (!mixer) return;
    const int bus = mixer->find_bus(bus_name);
    if (bus < 0) return;
    mixer->set_bus_mute(bus, !mixer->is_bus_muted(bus));
    update(button, bus_name);
    // Checked after the flip: muting "SFX" is silent, while unmuting it clicks.
    const int sfx = mixer->find_bus("SFX");
    if (sfx < 0 || mixer->is_bus_muted(sfx)) return;
    // The click always comes from the default sounds, whatever the theme.
    if (SoundManager* sound = sound_.get()) sound->play_sfx("select.mp3", nullptr);
}

void MuteToggles::update(platform::Button* button, std::string_view bus_name) const {
    if (!button) return;
    const platform::AudioMixer* mixer = mixer_;
    // Without a mixer the bus is -1, which also keeps the next line from dereferencing null.
    const int bus = mixer ? mixer->find_bus(bus_name) : -1;
    const bool muted = bus >= 0 && mixer->is_bus_muted(bus);
    button->set_opacity(muted ? MUTED_OPACITY : 1.0f);
}

}  // namespace game
