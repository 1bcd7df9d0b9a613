#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/core/element.h"
#include "platform/io/json.h"

namespace platform {
class AudioMixer;
class AudioStreamPlayer;
class ResourceTree;
}  // namespace platform

namespace game {

class SpeechService;
class ThemeData;

// The sound service: the buses "Music" and "SFX" with one player each, a theme's music and
// effects looked up in the theme's folder before the default folder, and the two volumes,
// kept in "settings.json". Its child `SpeechService` reads texts aloud on a third bus, "Voice",
// which feeds "SFX".
class SoundManager final : public platform::Element {
public:
    static constexpr std::string_view SETTINGS_PATH = "settings.json";
    static constexpr std::string_view DEFAULT_MUSIC_PATH = "resources/sound/music.mp3";
    static constexpr std::string_view DEFAULT_SFX_DIR = "resources/sound/";
    static constexpr std::string_view MUSIC_BUS = "Music";
    static constexpr std::string_view SFX_BUS = "SFX";
    static constexpr std::string_view MUSIC_FILE = "music.mp3";
    static constexpr double DEFAULT_VOLUME = 0.8;
    // The quietest volume in decibels; every linear volume up to 0.001 gives it.
    static constexpr double MIN_VOLUME_DB = -60.0;

    SoundManager();

    // Starts the theme's music (or the default music), looping, in place of what plays; when
    // no music is found or it does not load, what plays goes on.
    void play_music(const ThemeData* theme);
    void stop_music();
    // Plays an effect once, by file name, from the theme's folder or the default folder; a new
    // effect cuts off the one that plays.
    void play_sfx(std::string_view name, const ThemeData* theme = nullptr);
    // Clamp to 0..1, apply to the buses and save.
    void set_music_volume(double value);
    void set_sfx_volume(double value);
    // Reads the volumes from "settings.json" again, after it changed elsewhere (another tab of
    // the browser game), and applies them.
    void reload_settings();
    // What "settings.json" holds once saved: the volumes as they are now.
    std::string settings_text() const;
    double get_music_volume() const { return music_volume_; }
    double get_sfx_volume() const { return sfx_volume_; }
    double music_volume() const { return music_volume_; }
    double sfx_volume() const { return sfx_volume_; }
    // The players, children of the service from its start on (nullptr before).
    platform::AudioStreamPlayer* music_player() const { return music_player_; }
    platform::AudioStreamPlayer* sfx_player() const { return sfx_player_; }
    // The voice that reads texts aloud, a child of the service from its start on (nullptr before).
    SpeechService* speech() const { return speech_; }

    // The music file for a theme, or "" when there is none.
    std::string _resolve_music_path(const ThemeData* theme) const;
    // The effect file for a name and a theme, or "" when there is none.
    std::string _resolve_sfx_path(std::string_view name, const ThemeData* theme) const;
    // A linear volume in decibels: 20 × log10(max(v, 0.001)).
    static double volume_to_db(double value);

protected:
    void on_start() override;

private:
    void _ensure_buses();
    void _apply_volumes();
    void _load_settings();
    void _save_settings() const;
    platform::Json _settings() const;
    // Loads a resource and hands it to `player`; false when it does not load, and the log
    // says why, once for each file.
    bool _start(platform::AudioStreamPlayer& player, const std::string& path, bool loop);
    platform::AudioMixer* mixer() const;
    const platform::ResourceTree* resources() const;

    double music_volume_ = DEFAULT_VOLUME;
    double sfx_volume_ = DEFAULT_VOLUME;
    // The settings as last read or saved: a save writes only the volumes that changed since,
    // so what a second copy of the program changed meanwhile stays.
    mutable platform::Json saved_settings_;
    platform::AudioStreamPlayer* music_player_ = nullptr;
    platform::AudioStreamPlayer* sfx_player_ = nullptr;
    SpeechService* speech_ = nullptr;
    // The sounds refused so far, each named in the log once.
    std::set<std::string> refused_;
};

}  // namespace game
