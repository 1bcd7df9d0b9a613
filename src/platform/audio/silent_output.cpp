/*
 * Keeps the state of voices without playing them. A voice's number is its index in the vector, so
 * closing a voice clears its slot instead of erasing it, and open_voice() takes the first closed
 * slot again. find() turns a number that is out of range or closed into null, on which the callers
 * do nothing or answer false, 0 or null.
 */
#include "platform/audio/silent_output.h"

#include <fstream>
#include <system_error>

namespace platform {

AudioStreamRef SilentOutput::load(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code a failed query counts as no file instead of throwing; opening the file
    // then shows that it can be read.
    if (!std::filesystem::is_regular_file(file, ec) || !std::ifstream(file, std::ios::binary)) return nullptr;
    return std::make_shared<AudioStream>(file, nullptr, this);
}

AudioStreamRef SilentOutput::load_pcm(const std::vector<std::int16_t>& samples, int sample_rate) {
    if (samples.empty() || sample_rate <= 0) return nullptr;
    auto stream = std::make_shared<AudioStream>(std::filesystem::path(), nullptr, this);
    // 8000 samples at 16000 per second last 0.5 seconds; without the cast the division would drop
    // the fraction.
    stream->set_duration(static_cast<double>(samples.size()) / sample_rate);
    return stream;
}

int SilentOutput::open_voice() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].open) {
            voices_[i] = Voice{true, false, 1.0, nullptr};
            return static_cast<int>(i);
        }
    }
    voices_.push_back(Voice{true, false, 1.0, nullptr});
    return static_cast<int>(voices_.size() - 1);
}

SilentOutput::Voice* SilentOutput::find(int voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size() || !voices_[voice].open) return nullptr;
    return &voices_[voice];
}

// The other overload only looks the voice up, so casting const away modifies nothing.
const SilentOutput::Voice* SilentOutput::find(int voice) const {
    return const_cast<SilentOutput*>(this)->find(voice);
}

void SilentOutput::close_voice(int voice) {
    if (Voice* v = find(voice)) *v = Voice{};
}

void SilentOutput::play(int voice, const AudioStreamRef& stream) {
    if (Voice* v = find(voice)) {
        // Playing a null stream leaves the voice as stop() does.
        v->playing = stream != nullptr;
        v->stream = stream;
    }
}

void SilentOutput::stop(int voice) {
    if (Voice* v = find(voice)) {
        v->playing = false;
        v->stream.reset();
    }
}

bool SilentOutput::is_playing(int voice) const {
    const Voice* v = find(voice);
    return v && v->playing;
}

void SilentOutput::set_gain(int voice, double gain) {
    if (Voice* v = find(voice)) v->gain = gain;
}

AudioStreamRef SilentOutput::stream(int voice) const {
    const Voice* v = find(voice);
    return v && v->playing ? v->stream : nullptr;
}

double SilentOutput::gain(int voice) const {
    const Voice* v = find(voice);
    return v ? v->gain : 0.0;
}

}  // namespace platform
