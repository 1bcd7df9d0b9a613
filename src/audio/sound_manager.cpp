/*
 * Plays music and effects and keeps their two volumes. A play call resolves a name to a resource
 * path, the theme's folder first, and _start loads that file and hands the stream to one of the
 * two players. A volume change is clamped, applied to its bus in decibels and merged into the
 * settings file. The mixer, the resources and the user's folder are looked up from the loop at
 * each use, and without them the work is skipped. The players exist only after on_start, so
 * earlier play calls do nothing.
 */
#include "audio/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "audio/speech_service.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream_player.h"
#include "platform/core/main_loop.h"
#include "platform/io/json.h"
#include "platform/io/resource_tree.h"
#include "platform/io/user_data_folder.h"
#include "themes/theme_data.h"

namespace game {

SoundManager::SoundManager() : Element("SoundManager") {}

platform::AudioMixer* SoundManager::mixer() const { return loop() ? loop()->backend<platform::AudioMixer>() : nullptr; }

const platform::ResourceTree* SoundManager::resources() const {
    return loop() ? loop()->backend<platform::ResourceTree>() : nullptr;
}

void SoundManager::on_start() {
    // Comes first because the players are created on these buses by name, and _apply_volumes
    // passes over a bus it cannot find.
    _ensure_buses();
    music_player_ = &add_child<platform::AudioStreamPlayer>("MusicPlayer", std::string(MUSIC_BUS));
    sfx_player_ = &add_child<platform::AudioStreamPlayer>("SFXPlayer", std::string(SFX_BUS));
    // After the buses, so that the voice's bus can feed the effects bus.
    speech_ = &add_child<SpeechService>();
    // Loading only sets the members; the buses hear of it through the next call.
    _load_settings();
    _apply_volumes();
}

void SoundManager::_ensure_buses() {
    auto* m = mixer();
    if (!m) return;
    for (const auto bus : {MUSIC_BUS, SFX_BUS}) {
        // Appends only what is missing, so a bus that already exists is not doubled.
        if (m->find_bus(bus) < 0) m->append_bus(bus);
    }
}

// The floor keeps log10 away from zero, where it would give minus infinity. The default 0.8 gives
// about -1.9 dB, and 0 gives -60 dB.
double SoundManager::volume_to_db(double value) { return 20.0 * std::log10(std::max(value, 0.001)); }

void SoundManager::_apply_volumes() {
    auto* m = mixer();
    if (!m) return;
    if (const int bus = m->find_bus(MUSIC_BUS); bus >= 0) m->set_bus_volume_db(bus, volume_to_db(music_volume_));
    if (const int bus = m->find_bus(SFX_BUS); bus >= 0) m->set_bus_volume_db(bus, volume_to_db(sfx_volume_));
}

// --- paths and playing

std::string SoundManager::_resolve_music_path(const ThemeData* theme) const {
    const auto* tree = resources();
    if (!tree) return {};
    if (theme && !theme->folder_path.empty()) {
        // The parts are joined without a separator, so folder_path has to end in a slash, as
        // DEFAULT_SFX_DIR does.
        const std::string candidate = theme->folder_path + std::string(MUSIC_FILE);
        if (tree->exists(candidate)) return candidate;
    }
    return tree->exists(DEFAULT_MUSIC_PATH) ? std::string(DEFAULT_MUSIC_PATH) : std::string();
}

std::string SoundManager::_resolve_sfx_path(std::string_view name, const ThemeData* theme) const {
    const auto* tree = resources();
    if (!tree || name.empty()) return {};
    if (theme && !theme->folder_path.empty()) {
        const std::string candidate = theme->folder_path + std::string(name);
        if (tree->exists(candidate)) return candidate;
    }
    const std::string fallback = std::string(DEFAULT_SFX_DIR) + std::string(name);
    return tree->exists(fallback) ? fallback : std::string();
}

bool SoundManager::_start(platform::AudioStreamPlayer& player, const std::string& path, bool loop) {
    auto* m = mixer();
    const auto* tree = resources();
    // An empty path is how the resolvers say that nothing was found. Every failure returns before
    // the player is touched, so its current sound goes on.
    if (!m || !tree || path.empty()) return false;
    const auto file = tree->asset_file(path);
    if (!file) return false;
    auto stream = m->load_stream(*file);
    if (!stream) {
        // A theme maker learns which limit the sound exceeds; music tried at every game is
        // named once.
        if (refused_.insert(path).second) {
            std::string why = m->output().problem(*file);
            if (why.empty()) why = "does not play as a sound";
            log_warning("sound " + path + " " + why + "; it is not played");
        }
        return false;
    }
    // Has to come before the move below, which leaves `stream` empty.
    stream->set_loop(loop);
    player.set_stream(std::move(stream));
    player.play();
    return true;
}

void SoundManager::play_music(const ThemeData* theme) {
    if (music_player_) _start(*music_player_, _resolve_music_path(theme), /*loop=*/true);
}

void SoundManager::stop_music() {
    if (music_player_) music_player_->stop();
}

void SoundManager::play_sfx(std::string_view name, const ThemeData* theme) {
    if (sfx_player_) _start(*sfx_player_, _resolve_sfx_path(name, theme), /*loop=*/false);
}

// --- volumes

namespace {
// NaN is caught first because its comparisons are all false: clamp would hand it through, and so
// would the max in volume_to_db.
double clamp_volume(double value) { return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0); }
}  // namespace

void SoundManager::set_music_volume(double value) {
    music_volume_ = clamp_volume(value);
    _apply_volumes();
    _save_settings();
}

void SoundManager::set_sfx_volume(double value) {
    sfx_volume_ = clamp_volume(value);
    _apply_volumes();
    _save_settings();
}

void SoundManager::reload_settings() {
    // Does not save, so taking over a change made elsewhere writes nothing back.
    _load_settings();
    _apply_volumes();
}

void SoundManager::_load_settings() {
    const auto* folder = loop() ? loop()->backend<platform::UserDataFolder>() : nullptr;
    if (!folder) return;
    const auto text = folder->read_text(SETTINGS_PATH);
    // A missing or empty file gives a value that is no object, and the volumes stay as they are.
    const platform::Json settings = text && !text->empty() ? platform::parse_json(*text) : platform::Json();
    if (settings.is_object()) {
        // A member that holds no number never comes from our own writes; it keeps the volume.
        // A number edited by hand past 1 would amplify the bus into the player's ears: it is
        // clamped like the setters clamp.
        music_volume_ = clamp_volume(platform::json_number(settings, "music_volume", music_volume_));
        sfx_volume_ = clamp_volume(platform::json_number(settings, "sfx_volume", sfx_volume_));
    }
    // Records the starting point for the next merge, taken from the clamped members rather than
    // the file's raw numbers.
    saved_settings_ = _settings();
}

platform::Json SoundManager::_settings() const {
    platform::Json settings = platform::Json::object();
    settings["music_volume"] = music_volume_;
    settings["sfx_volume"] = sfx_volume_;
    return settings;
}

// Built from the same _settings() as a save, so both use the same members and form.
std::string SoundManager::settings_text() const { return platform::write_json(_settings()); }

void SoundManager::_save_settings() const {
    const auto* folder = loop() ? loop()->backend<platform::UserDataFolder>() : nullptr;
    if (!folder) return;
    const platform::Json ours = _settings();
    folder->update_text(SETTINGS_PATH, [&](const std::optional<std::string>& text) -> std::optional<std::string> {
        const platform::Json on_disk = text && !text->empty() ? platform::parse_json(*text) : platform::Json();
        // Merges three states: last known, ours and the file's. If both volumes were loaded as
        // 0.8, another copy then stored 0.3 for effects, and music is set to 0.5 here, the file
        // gets 0.5 and 0.3. The effects volume in memory stays 0.8 until reload_settings.
        return platform::write_json(platform::merge_changed_members(saved_settings_, ours, on_disk));
    });
    saved_settings_ = ours;
}

}  // namespace game
