#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/element.h"
#include "platform/draw/style_box.h"
#include "platform/ui/button.h"

namespace game {

class SpeechService;

// The game screen's reading aloud: the speaker button beside the question, which reads the
// question and its answers in the order shown, and the soft light on the answer being read.
// Without a voice (no synthesiser, no German voice) the button is hidden and nothing is read.
class ReadAloud final {
public:
    // The fill of a lit answer: this much of the way from its own fill to white.
    static constexpr float LIGHT_AMOUNT = 0.5f;
    // The border of a lit answer, white, this much wider than its own.
    static constexpr double LIGHT_BORDER_EXTRA = 4.0;

    // Reading aloud without a voice: nothing is read and the speaker button is hidden.
    ReadAloud() = default;
    // Reads through `speech`, the sound service's voice; nullptr for none.
    explicit ReadAloud(SpeechService* speech);

    // Shows or hides the speaker button and lets it never take the focus; `owner` ends the
    // connection to the voice when it goes. True when the button is shown.
    bool attach(platform::Element& owner, platform::Button* speaker, const std::array<platform::Button*, 3>& answers);

    // The question on display and its answers in button order, with their language marks.
    void set_question(std::string question, std::vector<std::string> answers);
    // Reads the question on display from its start, in place of whatever is being read.
    void read();
    // Ends the reading at once and puts the light out.
    void stop();

    bool available() const;
    bool speaker_shown() const;
    // The answer lit now (0 to 2), -1 for none.
    int lit_answer() const { return lit_; }
    SpeechService* speech() const { return speech_.get(); }

private:
    struct Looks {
        platform::StyleBox normal;
        platform::StyleBox hover;
    };
    void _on_part_changed(int part);
    void _light(int answer);

    platform::ElementRef<SpeechService> speech_;
    platform::ElementRef<platform::Button> speaker_;
    std::array<platform::ElementRef<platform::Button>, 3> answers_;
    std::array<Looks, 3> looks_;
    std::string question_;
    std::vector<std::string> answer_texts_;
    int lit_ = -1;
};

}  // namespace game
