/*
 * Runs the bubble's fades as steps queued on a single tween, animation_. show() starts a fresh
 * tween with the fade-in, append_correction() queues its steps on that same tween, and hide()
 * replaces it with a fade-out, which drops correction steps that have not run yet. Text sizes are
 * remembered unscaled, so a new scale can be applied to a text already on show.
 */
#include "screens/game/speech_bubble.h"

#include <cmath>

#include "platform/core/main_loop.h"
#include "platform/draw/utf8.h"

namespace game {

namespace props = platform::properties;

int SpeechBubble::correction_font_size(std::size_t characters) {
    return platform::size_for_length(characters, CORRECTION_FONT_SIZES, CORRECTION_FONT_SIZE_BEYOND);
}

void SpeechBubble::attach(platform::TextureRect* image, platform::Label* label) {
    image_ = image;
    label_ = label;
}

void SpeechBubble::reset() {
    if (platform::TextureRect* image = image_.get()) {
        image->hide();
        image->set_opacity(0.0f);
    }
}

void SpeechBubble::set_text_scale(double scale) {
    text_scale_ = scale;
    if (shown_size_ > 0) set_font_size(shown_size_);
}

void SpeechBubble::set_font_size(int size) {
    shown_size_ = size;
    // Scaled from the plain size each time, so factors do not pile up: 140 at 1.5 gives 210.
    if (platform::Label* label = label_.get()) label->set_font_size(static_cast<int>(std::lround(size * text_scale_)));
}

void SpeechBubble::restart_animation() {
    // Killed as well as released: the pointer is shared, so letting go of it does not by itself
    // stop the tween.
    if (animation_) animation_->kill();
    animation_.reset();
    platform::TextureRect* image = image_.get();
    if (image && image->loop()) animation_ = image->loop()->create_tween(*image);
}

void SpeechBubble::show(bool correct) {
    platform::TextureRect* image = image_.get();
    platform::Label* label = label_.get();
    if (!image || !label) return;
    label->set_text(correct ? "Richtig!" : "Falsch!");
    set_font_size(FEEDBACK_FONT_SIZE);
    image->show();
    image->set_opacity(0.0f);
    restart_animation();
    if (animation_) animation_->tween_property(*image, props::opacity(), 1.0, FADE_TIME);
}

void SpeechBubble::append_correction(const std::string& answer, std::function<void()> finished) {
    // Has to follow show(). With no tween to queue on, it returns without ever calling `finished`.
    if (!animation_) return;
    platform::ElementRef<platform::Label> label = label_;
    animation_->tween_interval(CORRECTION_DELAY);
    // The step uses `this`, so the bubble must outlive the tween; the label is looked up again
    // when the step runs.
    animation_->tween_callback([this, label, answer] {
        if (platform::Label* l = label.get()) {
            // Counted in code points, so an umlaut of two UTF-8 bytes counts once.
            set_font_size(correction_font_size(platform::utf8::count(answer)));
            l->set_text(answer);
        }
    });
    animation_->tween_interval(CORRECTION_TIME);
    animation_->tween_callback(std::move(finished));
}

void SpeechBubble::hide() {
    platform::TextureRect* image = image_.get();
    if (!image) return;
    restart_animation();
    if (!animation_) return;
    platform::ElementRef<platform::TextureRect> ref = image_;
    animation_->tween_property(*image, props::opacity(), 0.0, FADE_TIME);
    // Queued behind the fade, so the image stays visible until its opacity has reached 0.
    animation_->tween_callback([ref] {
        if (platform::TextureRect* i = ref.get()) i->hide();
    });
}

}  // namespace game
