/*
 * Records each request and tracks speech with one flag, which say() sets and cancel() clears. A
 * cancel() while nothing is being said is not counted.
 */
#include "platform/audio/scripted_voice.h"

#include <algorithm>

namespace platform {

ScriptedVoice::ScriptedVoice(std::vector<std::string> languages) : languages_(std::move(languages)) {}

bool ScriptedVoice::has_voice(std::string_view language) const {
    return std::find(languages_.begin(), languages_.end(), language) != languages_.end();
}

void ScriptedVoice::say(const std::vector<Stretch>& stretches, double volume) {
    said_.push_back({stretches, volume});
    saying_ = true;
}

void ScriptedVoice::cancel() {
    if (saying_) ++cancelled_;
    saying_ = false;
}

void ScriptedVoice::change_voices(std::vector<std::string> languages) {
    // Replaced before the listener runs, so its queries see the new voices.
    languages_ = std::move(languages);
    if (listener_) listener_();
}

}  // namespace platform
