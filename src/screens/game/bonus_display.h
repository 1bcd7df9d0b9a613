#pragma once

#include <memory>

#include "platform/core/element.h"
#include "platform/core/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "screens/game/bonus_charge.h"

namespace game {

// What the game screen shows of the bonus charge: the bar, the "+n" label and the button with
// its ready pulse, use flash and empty shake. Every element is optional.
class BonusDisplay final {
public:
    static constexpr double READY_SCALE_FACTOR = 1.08;
    // The ready pulse: each way, in seconds.
    static constexpr double READY_PULSE_TIME = 0.45;
    // The use flash fades back to the idle tints in this time.
    static constexpr double USE_FLASH_TIME = 0.22;
    // The empty shake: out to either side by this much of the scale, each way in the first two
    // times, back to rest in the third; the blush fades in the last.
    static constexpr double SHAKE_WIDTH = 0.08;
    static constexpr double SHAKE_OUT_TIME = 0.05;
    static constexpr double SHAKE_BACK_TIME = 0.07;
    static constexpr double SHAKE_BLUSH_TIME = 0.17;
    static constexpr platform::Color READY_TINT{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color READY_LABEL_COLOR{0.34901962f, 0.94509804f, 1.0f, 1.0f};
    static constexpr platform::Color IDLE_LABEL_COLOR{0.23921569f, 0.80784315f, 0.94509804f, 1.0f};
    static constexpr platform::Color FLASH_COLOR{0.35f, 0.95f, 1.0f, 1.0f};
    static constexpr platform::Color SHAKE_COLOR{1.0f, 0.55f, 0.55f, 0.95f};
    static constexpr platform::Color BUTTON_IDLE_TINT{1.0f, 1.0f, 1.0f, 0.78f};
    static constexpr platform::Color BAR_IDLE_TINT{1.0f, 1.0f, 1.0f, 0.85f};

    // Takes the elements; the button's current scale is its resting scale.
    void attach(platform::Button* button, platform::ProgressBar* bar, platform::Label* value_label);

    // Bar, label and looks for the charge.
    void show(const BonusCharge& charge);
    // Tints and pulse for ready or not.
    void update_visual_state(bool ready);
    // The charge was spent: button and bar flash and fade to their idle looks.
    void play_use_feedback();
    // Nothing to spend: the button shakes sideways and blushes.
    void play_empty_feedback();

    platform::Vec2 resting_scale() const { return base_scale_; }
    bool pulsing() const { return pulse_ && pulse_->is_running(); }

private:
    static void stop(std::shared_ptr<platform::Tween>& tween);

    platform::ElementRef<platform::Button> button_;
    platform::ElementRef<platform::ProgressBar> bar_;
    platform::ElementRef<platform::Label> value_label_;
    platform::Vec2 base_scale_{1.0, 1.0};
    std::shared_ptr<platform::Tween> pulse_;
    std::shared_ptr<platform::Tween> flash_;
    std::shared_ptr<platform::Tween> shake_;
};

}  // namespace game
