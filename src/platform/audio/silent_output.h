#pragma once

#include <vector>

#include "platform/audio/audio_output.h"

namespace platform {

// The output when there is no sound device: it accepts every readable file and all samples,
// plays nothing, and keeps what each voice was told, so the game behaves as with sound.
// Without a clock a stream never ends by itself and its position stays 0.
class SilentOutput final : public AudioOutput {
public:
    AudioStreamRef load(const std::filesystem::path& file) override;
    AudioStreamRef load_pcm(const std::vector<std::int16_t>& samples, int sample_rate) override;
    int open_voice() override;
    void close_voice(int voice) override;
    void play(int voice, const AudioStreamRef& stream) override;
    void stop(int voice) override;
    bool is_playing(int voice) const override;
    double position(int /*voice*/) const override { return 0.0; }
    void set_gain(int voice, double gain) override;

    // The gain last set on a voice (for tests of what the mixer asks for).
    double gain(int voice) const;
    // The stream a voice plays, or nullptr while it plays nothing.
    AudioStreamRef stream(int voice) const;

private:
    struct Voice {
        bool open = false;
        bool playing = false;
        double gain = 1.0;
        AudioStreamRef stream;
    };
    Voice* find(int voice);
    const Voice* find(int voice) const;

    std::vector<Voice> voices_;
};

}  // namespace platform
