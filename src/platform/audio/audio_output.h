#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_stream.h"

namespace platform {

// Where the mixer's sound goes: a sound device, or nothing at all. Voices are numbered from 0;
// each plays one stream at a time at its own gain.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // The decoded sound of a file, or nullptr when it does not decode.
    virtual AudioStreamRef load(const std::filesystem::path& file) = 0;
    // Why `file` does not load, in words (naming a limit it exceeds); empty when it loads.
    virtual std::string problem(const std::filesystem::path& file) {
        return load(file) ? std::string() : std::string("does not play as a sound");
    }
    // A sound made of mono 16-bit samples at `sample_rate` per second (speech, say), or
    // nullptr when there are no samples or the rate is not positive. It touches no voice, so
    // a worker thread may make its sounds while the main loop plays others.
    virtual AudioStreamRef load_pcm(const std::vector<std::int16_t>& samples, int sample_rate) = 0;
    // A new voice, silent until it plays.
    virtual int open_voice() = 0;
    virtual void close_voice(int voice) = 0;
    // Plays `stream` from its start on `voice`, cutting off what the voice played.
    virtual void play(int voice, const AudioStreamRef& stream) = 0;
    virtual void stop(int voice) = 0;
    // True from play() until the stream ends (a looping one never does) or stop().
    virtual bool is_playing(int voice) const = 0;
    // Seconds into the stream that the voice has played, also while it is silent.
    virtual double position(int voice) const = 0;
    // Linear gain, 0 silent, 1 as recorded; the voice keeps playing at any gain.
    virtual void set_gain(int voice, double gain) = 0;
};

}  // namespace platform
