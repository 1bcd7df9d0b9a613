/*
 * Renders a square tone whose length follows the number of characters, and records each request.
 * render() logs its call, waits while held_ is set and then makes the samples, while hold(),
 * release() and wait_for_calls() steer or watch it from another thread. mutex_ guards the call
 * log, the held flag, the cancel count and the silent texts.
 */
#include "platform/audio/scripted_synthesizer.h"

#include <algorithm>

namespace platform {

namespace {
// Skips UTF-8 continuation bytes (10xxxxxx), so "für" has four bytes but counts as 3.
std::size_t code_points(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

ScriptedSynthesizer::ScriptedSynthesizer(std::vector<std::string> languages, int rate, int samples_per_character)
    : languages_(std::move(languages)), rate_(std::max(rate, 1)), samples_per_character_(std::max(samples_per_character, 1)) {}

bool ScriptedSynthesizer::has_voice(std::string_view language) const {
    return std::find(languages_.begin(), languages_.end(), language) != languages_.end();
}

double ScriptedSynthesizer::seconds_for(std::string_view text) const {
    return static_cast<double>(code_points(text) * static_cast<std::size_t>(samples_per_character_)) / rate_;
}

std::vector<std::int16_t> ScriptedSynthesizer::render(std::string_view text, std::string_view language,
                                                      const std::function<bool()>& keep_going) {
    {
        // The lock is held while keep_going runs, so keep_going must not call a method here that
        // takes the mutex.
        std::unique_lock lock(mutex_);
        calls_.push_back({std::string(text), std::string(language)});
        // Wakes wait_for_calls() now, so a call is seen even while its rendering is held.
        changed_.notify_all();
        while (true) {
            // Asked at least once per render, as a real synthesiser asks after each block.
            if (keep_going && !keep_going()) {
                ++cancelled_;
                return {};
            }
            if (!held_) break;
            // The wait gives up the mutex so that release() can get in, and its short timeout lets
            // keep_going be asked again without a notification.
            changed_.wait_for(lock, std::chrono::milliseconds(1));
        }
    }
    if (!has_voice(language)) return {};
    {
        std::lock_guard lock(mutex_);
        if (std::find(silent_texts_.begin(), silent_texts_.end(), text) != silent_texts_.end()) return {};
    }
    std::vector<std::int16_t> samples(code_points(text) * static_cast<std::size_t>(samples_per_character_));
    // The sign flips every four samples, so a full wave takes eight: 125 Hz at 1000 samples per
    // second.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 4) % 2 == 0 ? 8000 : -8000;
    return samples;
}

void ScriptedSynthesizer::say_nothing_for(std::string text) {
    std::lock_guard lock(mutex_);
    silent_texts_.push_back(std::move(text));
}

void ScriptedSynthesizer::hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void ScriptedSynthesizer::release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
}

std::vector<ScriptedSynthesizer::Call> ScriptedSynthesizer::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

bool ScriptedSynthesizer::wait_for_calls(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return calls_.size() >= count; });
}

int ScriptedSynthesizer::cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

}  // namespace platform
