/*
 * Shows the bonus charge on a bar, a label and a button, and animates the button and bar.
 * Attaching comes first, because it records the resting scale that the pulse and shake start from
 * and return to. Pulse, flash and shake each have their own tween, so one can be stopped without
 * ending the others.
 */
#include "screens/game/bonus_display.h"

#include <string>

#include "platform/core/main_loop.h"

namespace game {

using platform::Color;
using platform::Vec2;
namespace props = platform::properties;

void BonusDisplay::attach(platform::Button* button, platform::ProgressBar* bar, platform::Label* value_label) {
    button_ = button;
    bar_ = bar;
    value_label_ = value_label;
    // Must be read while the button is at rest: taken in mid-pulse, a grown scale would become the
    // resting one.
    if (button) base_scale_ = button->scale();
}

void BonusDisplay::stop(std::shared_ptr<platform::Tween>& tween) {
    if (tween) tween->kill();
    // Dropping the pointer as well makes pulsing() false at once.
    tween.reset();
}

void BonusDisplay::show(const BonusCharge& charge) {
    if (platform::ProgressBar* bar = bar_.get()) {
        bar->set_range(0.0, BonusCharge::BONUS_MAX_PERCENT);
        bar->set_step(0.01);
        bar->set_value_no_signal(charge.fill_percent());
    }
    if (platform::Label* label = value_label_.get()) label->set_text("+" + std::to_string(charge.blocks()));
    update_visual_state(charge.ready());
}

void BonusDisplay::update_visual_state(bool ready) {
    if (platform::Label* label = value_label_.get()) label->set_font_color(ready ? READY_LABEL_COLOR : IDLE_LABEL_COLOR);
    if (platform::ProgressBar* bar = bar_.get()) bar->set_tint(ready ? READY_TINT : BAR_IDLE_TINT);
    platform::Button* button = button_.get();
    if (!button) return;
    if (ready) {
        button->set_tint(READY_TINT);
        // A pulse already running is kept, so repeated calls with a ready charge do not restart it
        // midway.
        if (pulsing() || !button->loop()) return;
        pulse_ = button->loop()->create_tween(*button);
        pulse_->set_loops(0);
        // Grows to 1.08 times the resting scale and comes back below, so each round starts where
        // the last one ended; one round takes 0.9 seconds.
        pulse_->tween_property(*button, props::scale(), base_scale_ * READY_SCALE_FACTOR, READY_PULSE_TIME, platform::Easing::EaseInOut);
        pulse_->tween_property(*button, props::scale(), base_scale_, READY_PULSE_TIME, platform::Easing::EaseInOut);
    } else {
        // The pulse ends before the scale is reset, or it would go on changing the scale.
        stop(pulse_);
        button->set_scale(base_scale_);
        button->set_tint(BUTTON_IDLE_TINT);
    }
}

void BonusDisplay::play_use_feedback() {
    stop(flash_);
    platform::Button* button = button_.get();
    platform::ProgressBar* bar = bar_.get();
    // The tween is bound to the button, or to the bar when there is no button; with neither there
    // is nothing to flash.
    platform::Element* bound = button ? static_cast<platform::Element*>(button) : bar;
    if (!bound || !bound->loop()) return;
    flash_ = bound->loop()->create_tween(*bound);
    // Lets button and bar fade together instead of one after the other.
    flash_->set_parallel(true);
    if (button) {
        button->set_tint(FLASH_COLOR);
        flash_->tween_property(*button, props::tint(), BUTTON_IDLE_TINT, USE_FLASH_TIME);
    }
    if (bar) {
        bar->set_tint(FLASH_COLOR);
        flash_->tween_property(*bar, props::tint(), BAR_IDLE_TINT, USE_FLASH_TIME);
    }
}

void BonusDisplay::play_empty_feedback() {
    stop(shake_);
    platform::Button* button = button_.get();
    if (!button || !button->loop()) return;
    // Only the horizontal scale changes: at rest 1.0 it swings between 0.92 and 1.08.
    const Vec2 wide = base_scale_ + Vec2{SHAKE_WIDTH, 0.0};
    const Vec2 narrow = base_scale_ + Vec2{-SHAKE_WIDTH, 0.0};
    button->set_tint(SHAKE_COLOR);
    // The button jumps to the narrow scale at once, so the first step of the tween covers the full
    // swing to the wide one.
    button->set_scale(narrow);
    shake_ = button->loop()->create_tween(*button);
    shake_->tween_property(*button, props::scale(), wide, SHAKE_OUT_TIME);
    shake_->tween_property(*button, props::scale(), narrow, SHAKE_OUT_TIME);
    shake_->tween_property(*button, props::scale(), base_scale_, SHAKE_BACK_TIME);
    shake_->parallel().tween_property(*button, props::tint(), BUTTON_IDLE_TINT, SHAKE_BLUSH_TIME);
}

}  // namespace game
