#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/speech_voice.h"

namespace platform::web {

// The browser's own speech synthesis (the Web Speech API) as the game's voice. Each language
// is said by the browser's best voice for it: one that works without a network first, then one
// of the language's home region (de-DE, en-GB), then the browser's default. The browser finds
// its voices a moment after the page loads, and may change them later: each change is reported.
// A browser without speech synthesis gives a voice that is not available.
class BrowserSpeech final : public SpeechVoice {
public:
    BrowserSpeech();
    ~BrowserSpeech() override;
    BrowserSpeech(const BrowserSpeech&) = delete;
    BrowserSpeech& operator=(const BrowserSpeech&) = delete;

    // A little slower than the browser's usual pace, for young listeners.
    static constexpr double SPEECH_RATE = 0.9;

    bool available() const override { return available_; }
    bool has_voice(std::string_view language) const override;
    void say(const std::vector<Stretch>& stretches, double volume) override;
    void cancel() override;
    bool saying() const override;
    void on_voices_changed(std::function<void()> listener) override { listener_ = std::move(listener); }

    // Called from the browser.
    void voices_changed();

private:
    bool available_ = false;
    std::function<void()> listener_;
};

}  // namespace platform::web
