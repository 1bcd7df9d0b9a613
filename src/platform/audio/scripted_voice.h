#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/speech_voice.h"

namespace platform {

// A stand-in for a system that speaks by itself, for tests: it notes what it is asked to say
// and goes on "saying" it until the test says it is done, so a test decides how long each part
// lasts. Its voices can change while it runs, as a browser's do.
class ScriptedVoice final : public SpeechVoice {
public:
    struct Said {
        std::vector<Stretch> stretches;
        double volume = 0.0;
    };

    // `languages` are the voices it has; none at all is a system that cannot speak.
    explicit ScriptedVoice(std::vector<std::string> languages = {"de", "en"});

    bool available() const override { return !languages_.empty(); }
    bool has_voice(std::string_view language) const override;
    void say(const std::vector<Stretch>& stretches, double volume) override;
    void cancel() override;
    bool saying() const override { return saying_; }
    void on_voices_changed(std::function<void()> listener) override { listener_ = std::move(listener); }

    // What is being said comes to its end.
    void finish() { saying_ = false; }
    // The voices change to `languages`, and the listener hears of it.
    void change_voices(std::vector<std::string> languages);
    // Everything it was asked to say, in order.
    const std::vector<Said>& said() const { return said_; }
    int cancelled() const { return cancelled_; }

private:
    std::vector<std::string> languages_;
    std::function<void()> listener_;
    std::vector<Said> said_;
    bool saying_ = false;
    int cancelled_ = 0;
};

}  // namespace platform
