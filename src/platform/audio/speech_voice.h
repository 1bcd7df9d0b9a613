#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Speech said by the system itself, as a browser's speech synthesis says it: no samples come
// back, so the voice is told what to say and tells when it has finished. Everything runs on
// the main loop's thread. Attached to the loop as MainLoop::backend<SpeechVoice>(), in place of
// a SpeechSynthesizer.
class SpeechVoice {
public:
    // A stretch of text in one language ("de", "en").
    struct Stretch {
        std::string text;
        std::string language;
    };

    virtual ~SpeechVoice() = default;

    // True when the system can speak at all.
    virtual bool available() const = 0;
    // Whether it has a voice for `language`.
    virtual bool has_voice(std::string_view language) const = 0;
    // Begins to say the stretches one after the other, each in its language's voice, at
    // `volume` (0 to 1), in place of whatever is being said.
    virtual void say(const std::vector<Stretch>& stretches, double volume) = 0;
    // Ends what is being said at once.
    virtual void cancel() = 0;
    // From say() until the last stretch has been said, has failed or was cancelled.
    virtual bool saying() const = 0;
    // Called whenever the voices change (a browser finds its voices a moment after the page
    // loads); one listener, the last one set.
    virtual void on_voices_changed(std::function<void()> listener) = 0;
};

}  // namespace platform
