#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/element.h"
#include "platform/core/signal.h"
#include "quiz/language_marks.h"

namespace platform {
class AudioMixer;
class AudioStream;
class AudioStreamPlayer;
class SpeechSynthesizer;
class SpeechVoice;
}  // namespace platform

namespace game {

// Reads texts aloud on the bus "Voice", which feeds the effects bus "SFX", so the voice takes
// the effects volume and falls silent while the effects are muted. Speech is rendered, and
// made into sound for the device, on a worker thread of its own and handed to the main loop,
// which looks for it every frame, so no frame ever waits for the synthesiser. A text is read in parts (a question, then its answers),
// with short pauses between them; a new text replaces the one being read, and stop() ends it at
// once. A child of `SoundManager`; the synthesiser is the loop's SpeechSynthesizer backend.
// Where the system speaks by itself instead (the loop has a SpeechVoice backend, as in the
// browser), each part goes to that voice at the volume the bus "Voice" would give it, and the
// next one follows when the voice has finished; no worker runs then.
class SpeechService final : public platform::Element {
public:
    static constexpr std::string_view VOICE_BUS = "Voice";
    // The language of the game's texts; words marked for another language (LanguageRun) are
    // read in its voice when there is one, and in this one otherwise.
    static constexpr std::string_view LANGUAGE = "de";
    // Seconds of silence after the question and between two answers.
    static constexpr double PAUSE_AFTER_QUESTION = 0.6;
    static constexpr double PAUSE_BETWEEN_ANSWERS = 0.4;
    // What is said before each answer, in the order the answers are shown.
    static constexpr std::array<std::string_view, 3> ANSWER_LEADS = {"Erstens: ", "zweitens: ", "drittens: "};
    // Shown where reading aloud is offered but cannot work.
    static constexpr std::string_view NO_SYNTHESIZER_TEXT =
        "Vorlesen geht hier nicht: Die Sprachausgabe espeak-ng ist nicht installiert.";
    static constexpr std::string_view NO_GERMAN_VOICE_TEXT =
        "Vorlesen geht hier nicht: Die deutsche Stimme von espeak-ng fehlt.";
    // Shown where the system's own voice cannot read German (a browser without speech, or
    // without a German voice).
    static constexpr std::string_view NO_SYSTEM_VOICE_TEXT = "Dieser Browser kann nicht vorlesen.";

    SpeechService();
    ~SpeechService() override;

    // True when there is a synthesiser (or a system voice) with a German voice; otherwise speak()
    // does nothing.
    bool is_available() const;
    // Why reading aloud is not available, in German for the player; "" when it is.
    std::string unavailable_reason() const;

    // Reads one text (a single part, number 0) in place of whatever is being read.
    void speak(std::string_view text);
    // Reads a question (part 0) and then up to three answers in the order given (parts 1 to 3),
    // each after its lead: "Erstens: …", "zweitens: …", "drittens: …".
    void speak_question(std::string_view question, const std::vector<std::string>& answers);
    // Ends what is being read at once: rendering, playing and the parts still to come.
    void stop();
    // From speak() until the last part has been heard or stop().
    bool is_speaking() const { return active_; }
    // The part being heard, -1 while none is (before the first, between parts while waiting
    // for speech still being rendered, and after the end).
    int current_part() const { return current_part_; }

    // The part now heard: its number when it starts, -1 when reading ends or stops. The part
    // stays current through the pause after it, until the next one starts.
    platform::Signal<int> part_changed;
    // Emitted when the system's voices change, which may make reading aloud available or take
    // it away (a browser finds its voices a moment after the page has loaded).
    platform::Signal<> availability_changed;

    // The parts speak_question() reads, as texts with their language marks.
    static std::vector<std::string> question_parts(std::string_view question, const std::vector<std::string>& answers);

protected:
    void on_start() override;
    void on_frame(double delta) override;
    void on_exit_tree() override;

private:
    using Part = std::vector<LanguageRun>;
    struct Request {
        std::uint64_t id = 0;
        std::vector<Part> parts;
    };
    // A part ready to be heard: its sound (none without a mixer) and how long it lasts.
    struct Spoken {
        std::shared_ptr<platform::AudioStream> sound;
        double seconds = 0.0;
    };
    struct Rendered {
        std::uint64_t id = 0;
        std::size_t part = 0;
        Spoken spoken;
    };

    void _speak_parts(const std::vector<std::string>& texts);
    void _ensure_bus();
    void _run_worker();
    void _take_rendered();
    void _advance();
    void _start_part(std::size_t part);
    void _finish();
    void _set_current_part(int part);
    Spoken _render(const Part& part, std::uint64_t id);
    double _pause_after(std::size_t part) const;
    bool _has_voice(std::string_view language) const;
    // The system voice's side: the parts are said one by one, the next after the voice is done.
    void _advance_system_voice(double now);
    void _say_part(std::size_t part);
    double _voice_volume() const;

    platform::SpeechSynthesizer* synth_ = nullptr;
    platform::SpeechVoice* voice_ = nullptr;
    platform::AudioMixer* mixer_ = nullptr;
    platform::AudioStreamPlayer* player_ = nullptr;

    // Shared with the worker, under mutex_ (apart from the atomics).
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> request_;
    std::vector<Rendered> rendered_;
    bool quit_ = false;
    std::atomic<std::uint64_t> wanted_{0};
    std::atomic<bool> quitting_{false};
    std::thread worker_;

    // The main loop's side of what is being read.
    bool active_ = false;
    std::uint64_t id_ = 0;
    std::vector<std::optional<Spoken>> parts_;
    std::size_t next_part_ = 0;
    bool playing_ = false;
    double part_end_ = 0.0;
    double next_start_ = 0.0;
    int current_part_ = -1;
    // What the system voice still has to say, and the volume the part being said began with.
    std::vector<Part> voice_parts_;
    double said_volume_ = 0.0;
};

}  // namespace game
