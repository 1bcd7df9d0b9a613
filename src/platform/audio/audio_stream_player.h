#pragma once

#include <string>

#include "platform/audio/audio_stream.h"
#include "platform/core/element.h"

namespace platform {

class AudioMixer;

// Plays one stream at a time on a named bus of the loop's mixer. Without a mixer it plays
// nothing and reports nothing playing.
class AudioStreamPlayer final : public Element {
public:
    AudioStreamPlayer(std::string name, std::string bus);
    ~AudioStreamPlayer() override;

    const std::string& bus() const { return bus_; }
    void set_bus(std::string bus);
    // The stream that play() starts; replacing it stops the one that plays.
    void set_stream(AudioStreamRef stream);
    const AudioStreamRef& stream() const { return stream_; }
    // Starts the stream from its beginning (again, when it is playing).
    void play();
    void stop();
    bool is_playing() const;
    // Seconds into the stream played so far.
    double playback_position() const;

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    void release_voice();

    std::string bus_;
    AudioStreamRef stream_;
    AudioMixer* mixer_ = nullptr;
    int voice_ = -1;
};

}  // namespace platform
