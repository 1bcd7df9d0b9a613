#include "platform/audio/silent_output.h"

#include <fstream>
#include <system_error>

namespace platform {

AudioStreamRef SilentOutput::load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || !std::ifstream(file, std::ios::binary)) return nullptr;
    return std::make_shared<AudioStream>(file, nullptr, this);
}

int SilentOutput::open_voice() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].open) {
            voices_[i] = Voice{true, false, 1.0};
            return static_cast<int>(i);
        }
    }
    voices_.push_back(Voice{true, false, 1.0});
    return static_cast<int>(voices_.size() - 1);
}

SilentOutput::Voice* SilentOutput::find(int voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size() || !voices_[voice].open) return nullptr;
    return &voices_[voice];
}

const SilentOutput::Voice* SilentOutput::find(int voice) const {
    return const_cast<SilentOutput*>(this)->find(voice);
}

void SilentOutput::close_voice(int voice) {
    if (Voice* v = find(voice)) *v = Voice{};
}

void SilentOutput::play(int voice, const AudioStreamRef& stream) {
    if (Voice* v = find(voice)) v->playing = stream != nullptr;
}

void SilentOutput::stop(int voice) {
    if (Voice* v = find(voice)) v->playing = false;
}

bool SilentOutput::is_playing(int voice) const {
    const Voice* v = find(voice);
    return v && v->playing;
}

void SilentOutput::set_gain(int voice, double gain) {
    if (Voice* v = find(voice)) v->gain = gain;
}

double SilentOutput::gain(int voice) const {
    const Voice* v = find(voice);
    return v ? v->gain : 0.0;
}

}  // namespace platform
