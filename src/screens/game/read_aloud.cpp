/*
 * Links the speech service to the speaker button and the three answer buttons. attach() stores the
 * buttons, copies the answers' looks and subscribes to the service; set_question() keeps the texts
 * that read() hands over. While the service speaks, its part numbers arrive in _on_part_changed()
 * and go on to _light(), which keeps lit_ and the button styles in step. attach() has to come
 * before any light, because unlit buttons are restored from the copies it took.
 */
#include "screens/game/read_aloud.h"

#include "audio/speech_service.h"

namespace game {

namespace {

platform::Color towards_white(platform::Color c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}

platform::StyleBox lit(const platform::StyleBox& box) {
    platform::StyleBox out = box;
    out.fill = towards_white(box.fill, ReadAloud::LIGHT_AMOUNT);
    out.border = {1.0f, 1.0f, 1.0f, 1.0f};
    out.border_width = box.border_width + ReadAloud::LIGHT_BORDER_EXTRA;
    return out;
}

}  // namespace

ReadAloud::ReadAloud(SpeechService* speech) : speech_(speech) {}

bool ReadAloud::attach(platform::Element& owner, platform::Button* speaker,
                       const std::array<platform::Button*, 3>& answers) {
    speaker_ = speaker;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        answers_[i] = answers[i];
        if (answers[i]) {
            // Taken while the answers are unlit. Both the lit and the plain style are derived from
            // these copies, so repeated lighting does not brighten a button further.
            looks_[i] = {answers[i]->style(platform::Button::Look::Normal), answers[i]->style(platform::Button::Look::Hover)};
        }
    }
    if (SpeechService* s = speech_.get()) {
        s->part_changed.connect(owner, [this](int part) { _on_part_changed(part); });
        // Voices gone take the button away. Voices found late (a browser finds them a moment
        // after the page loads, long before a game starts) wait for the next game: the
        // question has taken the button's room by then.
        s->availability_changed.connect(owner, [this] {
            if (available()) return;
            if (platform::Button* b = speaker_.get()) b->hide();
            _light(-1);
        });
    }
    if (speaker) {
        // Reading aloud must never let Space or Enter answer a question.
        speaker->set_focus_mode(platform::FocusMode::None);
        speaker->set_visible(available());
    }
    return speaker_shown();
}

bool ReadAloud::available() const {
    const SpeechService* s = speech_.get();
    return s && s->is_available();
}

bool ReadAloud::speaker_shown() const {
    const platform::Button* b = speaker_.get();
    return b && b->visible();
}

void ReadAloud::set_question(std::string question, std::vector<std::string> answers) {
    question_ = std::move(question);
    answer_texts_ = std::move(answers);
}

void ReadAloud::read() {
    if (SpeechService* s = speech_.get(); s && !question_.empty()) s->speak_question(question_, answer_texts_);
}

void ReadAloud::stop() {
    if (SpeechService* s = speech_.get()) s->stop();
    // Put out here directly, so the light does not depend on the service reporting the end.
    _light(-1);
}

// Parts from 1 on are answers, so part 2 lights index 1; a part below 1 puts the light out.
void ReadAloud::_on_part_changed(int part) { _light(part >= 1 ? part - 1 : -1); }

void ReadAloud::_light(int answer) {
    if (answer == lit_) return;
    lit_ = answer;
    // Goes over all the buttons, so the answer lit before gets its own look back in the same pass.
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        platform::Button* b = answers_[i].get();
        if (!b) continue;
        const bool on = static_cast<int>(i) == answer;
        b->set_style(platform::Button::Look::Normal, on ? lit(looks_[i].normal) : looks_[i].normal);
        b->set_style(platform::Button::Look::Hover, on ? lit(looks_[i].hover) : looks_[i].hover);
    }
}

}  // namespace game
