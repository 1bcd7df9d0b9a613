#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/element.h"
#include "platform/core/size_ladder.h"
#include "platform/core/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/texture_rect.h"

namespace game {

// The speech bubble that answers a press: it fades in with "Richtig!" or "Falsch!", may go on to
// show the correct answer, and fades out. One animation runs at a time; a new one cancels it.
class SpeechBubble final {
public:
    static constexpr int FEEDBACK_FONT_SIZE = 140;
    static constexpr double FADE_TIME = 0.3;
    static constexpr double CORRECTION_DELAY = 1.8;
    static constexpr double CORRECTION_TIME = 2.5;

    // Font size for a correct answer of `characters` code points in the bubble.
    static int correction_font_size(std::size_t characters);
    // The correction's font size by the length of the correct answer, in characters.
    static constexpr std::array<platform::SizeStep, 5> CORRECTION_FONT_SIZES{
        {{12, 100}, {20, 80}, {30, 60}, {45, 48}, {60, 38}}};
    static constexpr int CORRECTION_FONT_SIZE_BEYOND = 32;

    void attach(platform::TextureRect* image, platform::Label* label);
    // Both the image and its label exist.
    bool usable() const { return image_ && label_; }
    // Hidden at opacity 0, as at the screen's start.
    void reset();
    // Fades in with the verdict.
    void show(bool correct);
    // After the fade-in: waits, shows `answer`, waits, then calls `finished`.
    void append_correction(const std::string& answer, std::function<void()> finished);
    // Fades out and hides.
    void hide();
    // The bubble grew with the figure this much: its text, shown now or later, grows as much.
    void set_text_scale(double scale);

private:
    void restart_animation();
    // Gives the label `size`, grown by the text scale.
    void set_font_size(int size);

    platform::ElementRef<platform::TextureRect> image_;
    platform::ElementRef<platform::Label> label_;
    std::shared_ptr<platform::Tween> animation_;
    double text_scale_ = 1.0;
    // The size of the text on show before the text scale; 0 before the first.
    int shown_size_ = 0;
};

}  // namespace game
