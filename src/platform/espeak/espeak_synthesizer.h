#pragma once

#include <string>
#include <vector>

#include "platform/audio/speech_synthesizer.h"

namespace platform::espeak {

// Speech through the espeak-ng library, which is loaded when the first synthesiser opens: a
// machine without the library or its data still runs the game, with a synthesiser that is not
// available. Voices are chosen by language; "de" is the one the game needs. The library keeps
// one state for the whole process, so every synthesiser shares it and renders one at a time.
class EspeakSynthesizer final : public SpeechSynthesizer {
public:
    // Loads the library and its data from where the system keeps them (once per process).
    EspeakSynthesizer();

    bool available() const override { return available_; }
    bool has_voice(std::string_view language) const override;
    std::vector<std::string> languages() const override { return languages_; }
    int sample_rate() const override { return sample_rate_; }
    std::vector<std::int16_t> render(std::string_view text, std::string_view language,
                                     const std::function<bool()>& keep_going) override;
    void prepare(std::string_view language) override;

    // Words per minute; a little slower than the library's usual 175, for young listeners.
    static constexpr int SPEECH_RATE = 150;
    // The longest text rendered in one call, in bytes; the rest is left unsaid.
    static constexpr std::size_t MAX_TEXT_BYTES = 4000;

    // The text as the library may take it: valid UTF-8 without control characters (line breaks
    // become spaces), cut at MAX_TEXT_BYTES on a character boundary.
    static std::string clean_text(std::string_view text);

private:
    struct Library;
    static Library& shared_library();

    Library* library_;
    bool available_ = false;
    int sample_rate_ = 0;
    std::vector<std::string> languages_;
};

}  // namespace platform::espeak
