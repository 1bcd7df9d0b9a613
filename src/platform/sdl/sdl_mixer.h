#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"

struct Mix_Chunk;

namespace platform::sdl {

// The sound device through SDL_mixer: every voice is a mixer channel playing a fully decoded
// sound (MP3 among others), except that a long sound (music) is streamed from its file while
// it plays, through SDL_mixer's one music stream: one voice at a time plays a streamed sound,
// and a voice that starts one cuts off the voice that played one before. A voice at gain 0
// keeps playing, silently; a streamed sound plays at most at gain 1.
class SdlMixer final : public AudioOutput {
public:
    // Opens the default sound device; nullptr when there is none (the game then runs silent).
    static std::unique_ptr<SdlMixer> open();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    AudioStreamRef load(const std::filesystem::path& file) override;
    // Why `file` does not play, in words (naming the length limit it exceeds); empty when it plays.
    std::string problem(const std::filesystem::path& file) override;
    // The longest sound the game plays, in seconds.
    static constexpr double MAX_SECONDS = 600.0;
    // Sounds longer than this are streamed rather than decoded whole: a minute of music takes
    // 10 MB decoded, a streaming decoder a few kilobytes.
    static constexpr double STREAM_AFTER_SECONDS = 8.0;
    // Converts the samples to the device's rate and format once, here, so playing costs no more
    // than a decoded file.
    AudioStreamRef load_pcm(const std::vector<std::int16_t>& samples, int sample_rate) override;
    int open_voice() override;
    void close_voice(int voice) override;
    void play(int voice, const AudioStreamRef& stream) override;
    void stop(int voice) override;
    bool is_playing(int voice) const override;
    double position(int voice) const override;
    void set_gain(int voice, double gain) override;

    // The volume SDL_mixer gives a channel for a gain: 0..128; gains above 1 stay at 128 and
    // the samples are amplified instead, up to +12 dB.
    static int channel_volume(double gain);
    // Scales 16-bit samples by `factor`, saturating at the ends of their range.
    static void amplify(std::int16_t* samples, std::size_t count, float factor);

private:
    SdlMixer(int frequency, int channels, std::uint16_t format);

    // What the audio thread counts for one channel while it plays.
    struct Channel {
        bool open = false;
        AudioStreamRef stream;  // keeps the decoded sound alive while it plays
        bool streamed = false;  // `stream` plays on the music stream, not on the channel
        int music_volume = 128;  // SDL_mixer's volume for the voice's gain, for a streamed sound
        std::uint32_t length = 0;  // bytes of the sound
        std::atomic<std::uint64_t> played{0};
        // The part of the gain above 1, which SDL_mixer's channel volume cannot give.
        std::atomic<float> boost{1.0f};
    };
    static void count_played(int channel, void* stream, int length, void* user);
    Channel* find(int voice) const;
    // Ends the streamed sound that `voice` plays, if it plays one.
    void halt_streamed(int voice);

    int frequency_;
    int channels_count_;
    std::uint16_t format_;
    double bytes_per_second_;
    // Gains above 1 are applied only to the device's native 16-bit samples.
    bool native_16_bit_;
    std::vector<std::unique_ptr<Channel>> channels_;
    // The voice whose streamed sound is on the music stream, or -1.
    int streaming_voice_ = -1;
};

}  // namespace platform::sdl
