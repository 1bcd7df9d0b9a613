#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Turns text into speech: mono 16-bit samples at sample_rate(). One thread at a time may call
// render(); the queries answer from what was found when the synthesiser was opened, so any
// thread may ask them. Attached to the loop as MainLoop::backend<SpeechSynthesizer>().
class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;

    // True when speech can be rendered at all (the library and its data are there).
    virtual bool available() const = 0;
    // Whether a voice for `language` ("de", "en") exists.
    virtual bool has_voice(std::string_view language) const = 0;
    // The languages with a voice, e.g. "de", "en-us".
    virtual std::vector<std::string> languages() const = 0;
    // Samples per second of what render() returns.
    virtual int sample_rate() const = 0;
    // The speech of a UTF-8 text in the voice of `language`. `keep_going` is asked now and then
    // while rendering; once it answers false, rendering ends early and returns what it has.
    // Empty when the text has nothing to say or the voice is missing.
    virtual std::vector<std::int16_t> render(std::string_view text, std::string_view language,
                                             const std::function<bool()>& keep_going) = 0;
    // Loads what rendering in `language` needs (dictionaries, caches), so that the first
    // render is as quick as the others. Called on the rendering thread; by default nothing.
    virtual void prepare(std::string_view /*language*/) {}
};

}  // namespace platform
