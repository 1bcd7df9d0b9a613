#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/speech_synthesizer.h"

namespace platform {

// A stand-in synthesiser for tests: it "speaks" a square tone of
// a fixed length per character, so the length of a text decides how long its speech lasts, and
// it notes every text it was asked for. Rendering can be held back to look at what happens
// while a text is still being rendered.
class ScriptedSynthesizer final : public SpeechSynthesizer {
public:
    struct Call {
        std::string text;
        std::string language;
    };

    // `samples_per_character` at `rate` samples per second; `languages` are the voices it has.
    explicit ScriptedSynthesizer(std::vector<std::string> languages = {"de", "en"}, int rate = 1000,
                                 int samples_per_character = 50);

    bool available() const override { return !languages_.empty(); }
    bool has_voice(std::string_view language) const override;
    std::vector<std::string> languages() const override { return languages_; }
    int sample_rate() const override { return rate_; }
    std::vector<std::int16_t> render(std::string_view text, std::string_view language,
                                     const std::function<bool()>& keep_going) override;

    // Seconds of speech that render() gives for `text`.
    double seconds_for(std::string_view text) const;

    // Renders no sound for `text`, as a synthesiser that finds nothing to say in it.
    void say_nothing_for(std::string text);
    // While held, render() waits (asking keep_going) until released.
    void hold();
    void release();
    // The calls so far, finished or not, in order.
    std::vector<Call> calls() const;
    // Waits until `count` calls have begun; false after `timeout`.
    bool wait_for_calls(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // How many renders ended early because keep_going said no.
    int cancelled() const;

private:
    std::vector<std::string> languages_;
    int rate_;
    int samples_per_character_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool held_ = false;
    int cancelled_ = 0;
    std::vector<Call> calls_;
    std::vector<std::string> silent_texts_;
};

}  // namespace platform
