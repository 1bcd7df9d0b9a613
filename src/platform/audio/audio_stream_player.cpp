/*
 * Forwards playback to a mixer voice that the player holds only while it is in the tree. Entering
 * opens the voice, and leaving or destruction gives it back. Bus and stream are kept in the player
 * itself, so they can be set before it enters.
 */
#include "platform/audio/audio_stream_player.h"

#include "platform/audio/audio_mixer.h"
#include "platform/core/main_loop.h"

namespace platform {

AudioStreamPlayer::AudioStreamPlayer(std::string name, std::string bus) : Element(std::move(name)), bus_(std::move(bus)) {}

// The loop frees its tree before its backends, so the mixer is still there when a player in
// the tree goes with it.
AudioStreamPlayer::~AudioStreamPlayer() { release_voice(); }

void AudioStreamPlayer::on_enter_tree() {
    mixer_ = loop()->backend<AudioMixer>();
    if (mixer_) voice_ = mixer_->open_voice(bus_);
}

void AudioStreamPlayer::on_exit_tree() { release_voice(); }

// The destructor may call this after on_exit_tree() already has; clearing both fields makes the
// second call do nothing.
void AudioStreamPlayer::release_voice() {
    if (mixer_ && voice_ >= 0) {
        mixer_->stop_voice(voice_);
        mixer_->close_voice(voice_);
    }
    mixer_ = nullptr;
    voice_ = -1;
}

void AudioStreamPlayer::set_bus(std::string bus) {
    bus_ = std::move(bus);
    if (mixer_) mixer_->set_voice_bus(voice_, bus_);
}

// Setting the current stream again returns before stop(), so it does not interrupt playback.
void AudioStreamPlayer::set_stream(AudioStreamRef stream) {
    if (stream == stream_) return;
    stop();
    stream_ = std::move(stream);
}

void AudioStreamPlayer::play() {
    if (mixer_ && stream_) mixer_->play_voice(voice_, stream_);
}

void AudioStreamPlayer::stop() {
    if (mixer_) mixer_->stop_voice(voice_);
}

bool AudioStreamPlayer::is_playing() const { return mixer_ && mixer_->is_voice_playing(voice_); }

double AudioStreamPlayer::playback_position() const { return mixer_ ? mixer_->voice_position(voice_) : 0.0; }

}  // namespace platform
