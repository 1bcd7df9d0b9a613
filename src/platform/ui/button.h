#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/signal.h"
#include "platform/draw/image.h"
#include "platform/draw/style_box.h"
#include "platform/ui/text_control.h"

namespace platform {

// A push button with a text and an optional icon. A press is reported on release over the
// button, or by Enter or Space while it has the focus; a disabled button reports nothing. In
// toggle mode each press flips its pressed state. Looks come from flat style boxes per state.
class Button : public TextControl {
public:
    enum class Look { Normal, Hover, Pressed, Disabled };

    explicit Button(std::string name = {}, std::string_view text = {});

    // --- text
    // The text colour of one look; without one, the text style's colour is used.
    void set_font_color_for(Look look, Color color) { font_colors_[static_cast<int>(look)] = color; }
    const std::optional<Color>& font_color_for(Look look) const { return font_colors_[static_cast<int>(look)]; }
    // The lines of the text as laid out for the current width.
    std::vector<std::string> lines() const;
    // Whether the text at its present size stands inside the content box, every word whole.
    bool text_fits() const;

    // --- icon: drawn left of the text, or filling the button (aspect kept) when it has none
    void set_icon(ImageRef icon);
    const ImageRef& icon() const { return icon_; }

    // --- looks
    const StyleBox& style(Look look) const { return styles_[static_cast<int>(look)]; }
    void set_style(Look look, const StyleBox& box);
    // Drawn over the look while the button has the focus; none by default.
    void set_focus_style(std::optional<StyleBox> box) { focus_style_ = std::move(box); }
    // The look the button shows now.
    Look current_look() const;

    // --- state
    bool disabled() const { return disabled_; }
    void set_disabled(bool disabled);
    bool toggle_mode() const { return toggle_mode_; }
    void set_toggle_mode(bool on) { toggle_mode_ = on; }
    // Toggle mode: the toggled state; otherwise whether the pointer holds the button down.
    bool is_pressed() const;
    // Sets the toggled state and lets go of a held press, without any signal.
    void set_pressed_no_signal(bool pressed);
    bool hovered() const { return hovered_; }

    // Emitted for every press.
    Signal<> pressed;
    // Emitted in toggle mode with the new state, before `pressed`.
    Signal<bool> toggled;

    bool on_pointer(const PointerEvent& event, Vec2 local) override;
    void on_pointer_cancel() override { holding_ = false; }
    bool on_key(const KeyEvent& event) override;
    void on_hover_changed(bool hovered) override { hovered_ = hovered; }
    bool accepts_focus() const override { return !disabled_; }

protected:
    Vec2 content_minimum_size() const override;
    void on_resized() override;
    void draw_control(Canvas& canvas, const Transform2D& transform, Color tint) override;
    // Runs the press: flips the toggle state and emits the signals.
    virtual void activate();
    // The box inside the current look's content margins.
    Rect2 content_box() const;

private:
    Vec2 icon_size(double available_height) const;

    ImageRef icon_;
    StyleBox styles_[4];
    std::optional<Color> font_colors_[4];
    std::optional<StyleBox> focus_style_;
    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool toggled_ = false;
    bool holding_ = false;
    bool pointer_inside_ = false;
    bool hovered_ = false;
};

}  // namespace platform
