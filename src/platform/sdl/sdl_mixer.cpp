#include "platform/sdl/sdl_mixer.h"

#include "platform/io/whole_file.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::sdl {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
// Amplification stops at +12 dB: a volume edited up by hand must not blast distorted sound.
constexpr double kMaxBoost = 4.0;
// A short sound is decoded whole into memory, and a long one is no game's sound either: anything
// longer than this is refused by its length before decoding (a small file of hours at a low
// bit rate would otherwise take gigabytes and seconds).
constexpr double kMaxSeconds = SdlMixer::MAX_SECONDS;
}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = kFrequency, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Voices are allocated on demand; none plays until asked.
    Mix_AllocateChannels(0);
    return std::unique_ptr<SdlMixer>(new SdlMixer(frequency, channels, format));
}

SdlMixer::SdlMixer(int frequency, int channels, std::uint16_t format)
    : frequency_(frequency),
      channels_count_(channels),
      format_(format),
      bytes_per_second_(static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8)),
      native_16_bit_(format == AUDIO_S16SYS) {}

SdlMixer::~SdlMixer() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks still held by streams are freed later; SDL_mixer allows that after closing.
    channels_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // When nothing else of SDL is in use, its own book-keeping goes too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

AudioStreamRef SdlMixer::load(const std::filesystem::path& file) {
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!source) return nullptr;
    // The streaming decoder tells the length without decoding the sound.
    if (Mix_Music* probe = Mix_LoadMUS_RW(source, 0)) {
        const double seconds = Mix_MusicDuration(probe);
        Mix_FreeMusic(probe);
        if (seconds > kMaxSeconds) {
            SDL_RWclose(source);
            return nullptr;
        }
        if (seconds > STREAM_AFTER_SECONDS) {
            SDL_RWclose(source);
            // The music object reads its own handle of the file while it plays.
            Mix_Music* music = Mix_LoadMUS(file.string().c_str());
            if (!music) return nullptr;
            auto stream = std::make_shared<AudioStream>(
                file, std::shared_ptr<void>(music, [](void* m) { Mix_FreeMusic(static_cast<Mix_Music*>(m)); }), this);
            stream->set_duration(seconds);
            stream->set_streamed(true);
            return stream;
        }
    }
    SDL_RWseek(source, 0, RW_SEEK_SET);
    // The file is closed here rather than by SDL_mixer, which leaks it for a file that does
    // not decode.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    if (!chunk) return nullptr;
    return std::make_shared<AudioStream>(file, std::shared_ptr<void>(chunk, [](void* c) {
                                             Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
                                         }),
                                         this);
}

std::string SdlMixer::problem(const std::filesystem::path& file) {
    if (!is_readable_file(file)) return why_unreadable(file);
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!source) return std::string("cannot be opened: ") + SDL_GetError();
    Mix_Music* probe = Mix_LoadMUS_RW(source, 0);
    SDL_RWclose(source);
    if (!probe) return std::string("does not decode as a sound: ") + Mix_GetError();
    const double seconds = Mix_MusicDuration(probe);
    Mix_FreeMusic(probe);
    if (seconds > kMaxSeconds) {
        // Whole seconds, but a sound just over the limit shows its tenths rather than reading as on it.
        char shown[32];
        const double whole = std::round(seconds);
        std::snprintf(shown, sizeof shown, whole > kMaxSeconds ? "%.0f" : "%.1f", whole > kMaxSeconds ? whole : seconds);
        return "plays " + std::string(shown) + " s; a sound may be at most " +
               std::to_string(static_cast<int>(kMaxSeconds)) + " s long";
    }
    if (load(file)) return {};
    return std::string("does not decode as a sound: ") + Mix_GetError();
}

AudioStreamRef SdlMixer::load_pcm(const std::vector<std::int16_t>& samples, int sample_rate) {
    if (samples.empty() || sample_rate <= 0) return nullptr;
    // Far more than any speech; keeps the byte counts below within SDL's int lengths.
    constexpr std::size_t kMaxSamples = std::size_t{1} << 26;
    if (samples.size() > kMaxSamples) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sample_rate, format_, static_cast<Uint8>(channels_count_), frequency_) < 0) {
        return nullptr;
    }
    const int length = static_cast<int>(samples.size() * sizeof(std::int16_t));
    cvt.len = length;
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult)));
    if (!buffer) return nullptr;
    SDL_memcpy(buffer, samples.data(), static_cast<std::size_t>(length));
    cvt.buf = buffer;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(buffer);
        return nullptr;
    }
    const int converted = cvt.needed ? cvt.len_cvt : length;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(converted));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    // A quickly loaded chunk does not own its samples; they go with it here.
    auto stream = std::make_shared<AudioStream>(std::filesystem::path(), std::shared_ptr<void>(chunk, [buffer](void* c) {
                                                    Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
                                                    SDL_free(buffer);
                                                }),
                                                this);
    stream->set_duration(static_cast<double>(samples.size()) / sample_rate);
    return stream;
}

SdlMixer::Channel* SdlMixer::find(int voice) const {
    if (voice < 0 || static_cast<std::size_t>(voice) >= channels_.size()) return nullptr;
    Channel* c = channels_[static_cast<std::size_t>(voice)].get();
    return c->open ? c : nullptr;
}

int SdlMixer::open_voice() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (!channels_[i]->open) {
            channels_[i]->open = true;
            return static_cast<int>(i);
        }
    }
    channels_.push_back(std::make_unique<Channel>());
    channels_.back()->open = true;
    Mix_AllocateChannels(static_cast<int>(channels_.size()));
    return static_cast<int>(channels_.size() - 1);
}

void SdlMixer::close_voice(int voice) {
    Channel* c = find(voice);
    if (!c) return;
    Mix_HaltChannel(voice);
    halt_streamed(voice);
    c->stream.reset();
    c->open = false;
}

void SdlMixer::halt_streamed(int voice) {
    if (streaming_voice_ != voice || voice < 0) return;
    Mix_HaltMusic();
    streaming_voice_ = -1;
    if (Channel* c = find(voice)) {
        c->stream.reset();
        c->streamed = false;
    }
}

// Runs on the audio thread for every block the channel mixes, also at volume 0.
void SdlMixer::count_played(int /*channel*/, void* stream, int length, void* user) {
    auto* c = static_cast<Channel*>(user);
    c->played.fetch_add(static_cast<std::uint64_t>(length), std::memory_order_relaxed);
    const float boost = c->boost.load(std::memory_order_relaxed);
    if (boost > 1.0f) amplify(static_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2, boost);
}

void SdlMixer::amplify(std::int16_t* samples, std::size_t count, float factor) {
    for (std::size_t i = 0; i < count; ++i) {
        const float v = static_cast<float>(samples[i]) * factor;
        samples[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
}

void SdlMixer::play(int voice, const AudioStreamRef& stream) {
    Channel* c = find(voice);
    if (!c) return;
    // Halting first ends the old sound and removes its counter, so the new counter is not
    // removed by the start below.
    Mix_HaltChannel(voice);
    halt_streamed(voice);
    c->stream.reset();
    if (!stream || stream->decoder() != this || !stream->data()) return;
    if (stream->streamed()) {
        // The music stream is one: whichever voice played on it before is cut off.
        halt_streamed(streaming_voice_);
        c->stream = stream;
        c->streamed = true;
        streaming_voice_ = voice;
        Mix_VolumeMusic(c->music_volume);
        if (Mix_PlayMusic(static_cast<Mix_Music*>(stream->data().get()), stream->loop() ? -1 : 0) != 0) {
            halt_streamed(voice);
        }
        return;
    }
    auto* chunk = static_cast<Mix_Chunk*>(stream->data().get());
    c->stream = stream;
    c->streamed = false;
    c->length = chunk->alen;
    c->played.store(0, std::memory_order_relaxed);
    Mix_RegisterEffect(voice, &SdlMixer::count_played, nullptr, c);
    Mix_PlayChannel(voice, chunk, stream->loop() ? -1 : 0);
}

void SdlMixer::stop(int voice) {
    if (!find(voice)) return;
    Mix_HaltChannel(voice);
    halt_streamed(voice);
}

bool SdlMixer::is_playing(int voice) const {
    const Channel* c = find(voice);
    if (!c) return false;
    if (c->streamed) return streaming_voice_ == voice && Mix_PlayingMusic() != 0;
    return Mix_Playing(voice) != 0;
}

double SdlMixer::position(int voice) const {
    const Channel* c = find(voice);
    if (!c || !c->stream) return 0.0;
    if (c->streamed) {
        if (streaming_voice_ != voice) return 0.0;
        const double at = Mix_GetMusicPosition(static_cast<Mix_Music*>(c->stream->data().get()));
        return at > 0.0 ? at : 0.0;
    }
    if (c->length == 0) return 0.0;
    const std::uint64_t played = c->played.load(std::memory_order_relaxed);
    const std::uint64_t within = c->stream->loop() ? played % c->length : std::min<std::uint64_t>(played, c->length);
    return static_cast<double>(within) / bytes_per_second_;
}

int SdlMixer::channel_volume(double gain) {
    if (!(gain > 0.0)) return 0;
    return static_cast<int>(std::lround(std::min(gain, 1.0) * MIX_MAX_VOLUME));
}

void SdlMixer::set_gain(int voice, double gain) {
    Channel* c = find(voice);
    if (!c) return;
    c->boost.store(native_16_bit_ && gain > 1.0 ? static_cast<float>(std::min(gain, kMaxBoost)) : 1.0f,
                   std::memory_order_relaxed);
    Mix_Volume(voice, channel_volume(gain));
    c->music_volume = channel_volume(gain);
    if (c->streamed && streaming_voice_ == voice) Mix_VolumeMusic(c->music_volume);
}

}  // namespace platform::sdl
