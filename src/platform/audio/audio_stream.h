#pragma once

#include <filesystem>
#include <memory>

namespace platform {

// A sound ready to play: what an audio output decoded from a file, and whether it loops.
class AudioStream final {
public:
    // `data` is the decoder's own sound, opaque to everyone else; `decoder` tells whose it is.
    AudioStream(std::filesystem::path source, std::shared_ptr<void> data, const void* decoder);

    // The file the sound came from; empty for samples made in memory.
    const std::filesystem::path& source() const { return source_; }
    // Seconds the sound lasts, when its maker knows (samples made in memory); 0 otherwise.
    double duration() const { return duration_; }
    void set_duration(double seconds) { duration_ = seconds; }
    const std::shared_ptr<void>& data() const { return data_; }
    const void* decoder() const { return decoder_; }
    // True when the sound is read from its file while it plays instead of being held decoded.
    bool streamed() const { return streamed_; }
    void set_streamed(bool streamed) { streamed_ = streamed; }
    // Whether a player starts it again at its end, endlessly.
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }

private:
    std::filesystem::path source_;
    std::shared_ptr<void> data_;
    const void* decoder_;
    bool loop_ = false;
    bool streamed_ = false;
    double duration_ = 0.0;
};

using AudioStreamRef = std::shared_ptr<AudioStream>;

}  // namespace platform
