/*
 * Turns pointer and key input into presses and draws the box, icon and text for the present state.
 * on_pointer() and on_key() both end in activate(), which emits the signals. The flags for
 * disabled, toggled, held and hovered feed current_look(), which picks the style box, its margins
 * and the text colour. Because content_box() uses those margins, a look with other margins may
 * also move the content. content_minimum_size() tells the layout how much room is needed.
 */
#include "platform/ui/button.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {
// Used both for the minimum size and for drawing, so the two have to agree on it.
constexpr double kIconSeparation = 8.0;

StyleBox default_look(Color fill) {
    StyleBox box;
    box.fill = fill;
    box.corner_radius = 6.0;
    for (double& m : box.content_margin) m = 8.0;
    return box;
}
}  // namespace

Button::Button(std::string name, std::string_view text) : TextControl(std::move(name)) {
    set_focus_mode(FocusMode::All);
    text_.set_text(text);
    text_.h_align = HAlign::Center;
    text_.v_align = VAlign::Center;
    // The look's number is the array index, so the order of the enum and the length of the arrays
    // belong together.
    styles_[static_cast<int>(Look::Normal)] = default_look({0.20f, 0.22f, 0.26f, 1.0f});
    styles_[static_cast<int>(Look::Hover)] = default_look({0.27f, 0.30f, 0.35f, 1.0f});
    styles_[static_cast<int>(Look::Pressed)] = default_look({0.12f, 0.13f, 0.16f, 1.0f});
    styles_[static_cast<int>(Look::Disabled)] = default_look({0.20f, 0.22f, 0.26f, 0.5f});
}

std::vector<std::string> Button::lines() const {
    std::vector<std::string> out;
    const Rect2 box = content_box();
    for (const TextLine& line : text_.layout(*this, box.size.x).lines()) out.push_back(line.text);
    return out;
}

namespace {
std::size_t count_words(std::string_view text) {
    std::size_t words = 0;
    bool in_word = false;
    for (char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\n';
        if (!space && !in_word) ++words;
        in_word = !space;
    }
    return words;
}
}  // namespace

bool Button::text_fits() const {
    const Rect2 box = content_box();
    // Half a unit of slack for rounding in the line heights.
    if (text_.minimum_size(*this, box.size.x).y > box.size.y + 0.5) return false;
    // A word too wide for the box is broken across lines: the lines then hold more pieces than
    // the text has words.
    std::size_t pieces = 0;
    // "Settings" broken into "Sett" and "ings" gives two pieces for one word, so it does not fit.
    for (const TextLine& line : text_.layout(*this, box.size.x).lines()) pieces += count_words(line.text);
    return pieces <= count_words(text_.text());
}

void Button::set_icon(ImageRef icon) {
    icon_ = std::move(icon);
    queue_layout();
}

void Button::set_style(Look look, const StyleBox& box) {
    styles_[static_cast<int>(look)] = box;
    queue_layout();
}

Button::Look Button::current_look() const {
    if (disabled_) return Look::Disabled;
    if (is_pressed()) return Look::Pressed;
    if (hovered_) return Look::Hover;
    return Look::Normal;
}

void Button::set_disabled(bool disabled) {
    disabled_ = disabled;
    // Dropping the hold means that a release after the button is enabled again does not count as a
    // press. The toggled state is kept.
    if (disabled) holding_ = false;
}

bool Button::is_pressed() const {
    if (toggle_mode_ && toggled_) return true;
    // Sliding off the button while holding lifts it, and sliding back presses it again.
    return holding_ && pointer_inside_;
}

void Button::set_pressed_no_signal(bool pressed_state) {
    // Outside toggle mode the state is always cleared, so toggle mode has to be set first.
    toggled_ = toggle_mode_ && pressed_state;
    holding_ = false;
}

bool Button::on_pointer(const PointerEvent& event, Vec2 local) {
    switch (event.type) {
        case PointerEvent::Type::Down:
            if (disabled_) return false;
            holding_ = true;
            pointer_inside_ = true;
            return true;
        case PointerEvent::Type::Move:
            pointer_inside_ = has_point(local);
            return holding_;
        case PointerEvent::Type::Up: {
            if (!holding_) return false;
            // Cleared before activate(), so that listeners no longer see a held button.
            holding_ = false;
            // The press counts only when the pointer is let go over the button.
            if (has_point(local) && !disabled_) activate();
            return true;
        }
        case PointerEvent::Type::Wheel:
            return false;
    }
    return false;
}

bool Button::on_key(const KeyEvent& event) {
    if (event.key != Key::Enter && event.key != Key::Space) return false;
    // A held key presses once.
    if (event.pressed && !event.repeat && !disabled_) activate();
    // The answer is true for these two keys even on release, on repeat or while disabled; only the
    // press itself is filtered.
    return true;
}

void Button::activate() {
    if (toggle_mode_) {
        // Flipped before the signals, so is_pressed() already gives listeners the new state.
        toggled_ = !toggled_;
        toggled.emit(toggled_);
    }
    pressed.emit();
}

Rect2 Button::content_box() const {
    const StyleBox& box = style(current_look());
    const Vec2 s = laid_out_size();
    const double* m = box.content_margin;
    // Margins run left, top, right, bottom. A 100 by 40 button with margins of 8 has an 84 by 24
    // box at (8, 8); the size stops at zero when the margins exceed the button.
    return {{m[0], m[1]}, {std::max(0.0, s.x - m[0] - m[2]), std::max(0.0, s.y - m[1] - m[3])}};
}

Vec2 Button::icon_size(double available_height) const {
    if (!icon_ || icon_->width <= 0 || icon_->height <= 0) return {};
    const Vec2 native{static_cast<double>(icon_->width), static_cast<double>(icon_->height)};
    // A height of zero or less means no limit. The icon is shrunk to the height but not enlarged:
    // 64 by 32 in a height of 16 becomes 32 by 16.
    if (text_.text().empty() || available_height <= 0.0 || native.y <= available_height) return native;
    return native * (available_height / native.y);
}

Vec2 Button::content_minimum_size() const {
    // The Normal margins are used whatever the look, so hovering or pressing does not change the
    // margins asked for.
    const StyleBox& box = style(Look::Normal);
    const double* m = box.content_margin;
    const Rect2 content = content_box();
    const Vec2 text = text_.minimum_size(*this, content.size.x);
    Vec2 need = text;
    if (icon_ && text_.text().empty()) {
        // An icon alone scales with the button; it asks for no room of its own.
        need = {};
    } else if (icon_) {
        const Vec2 icon = icon_size(0.0);
        need = {text.x + icon.x + kIconSeparation, std::max(text.y, icon.y)};
    }
    return {need.x + m[0] + m[2], need.y + m[1] + m[3]};
}

void Button::on_resized() {
    // Wrapped text needs another height at another width, so the minimum size has to be asked for
    // again.
    if (text_.autowrap()) queue_layout();
}

void Button::draw_control(Canvas& canvas, const Transform2D& transform, Color tint) {
    const Look look = current_look();
    const Vec2 s = laid_out_size();
    canvas.draw_style_box(style(look), {{}, s}, transform, tint);
    Rect2 content = content_box();
    if (icon_ && icon_->width > 0 && icon_->height > 0) {
        const Rect2 source{{}, {static_cast<double>(icon_->width), static_cast<double>(icon_->height)}};
        if (text_.text().empty()) {
            // Fit the icon into the content box, centred, keeping its proportions.
            const double scale = std::min(content.size.x / source.size.x, content.size.y / source.size.y);
            // The smaller scale decides: 64 by 32 in a box of 100 by 100 is drawn at 100 by 50,
            // starting 25 down. Unlike beside a text, a small icon is enlarged here.
            const Vec2 drawn = source.size * scale;
            canvas.draw_image(*icon_, source,
                              {content.position + (content.size - drawn) / 2.0, drawn}, transform, tint);
        } else {
            const Vec2 icon = icon_size(content.size.y);
            canvas.draw_image(*icon_, source,
                              {{content.position.x, content.position.y + (content.size.y - icon.y) / 2.0}, icon},
                              transform, tint);
            content.position.x += icon.x + kIconSeparation;
            content.size.x = std::max(0.0, content.size.x - icon.x - kIconSeparation);
        }
    }
    const auto& override_color = font_colors_[static_cast<int>(look)];
    Color color = override_color.value_or(text_.style().color);
    // Without a colour of its own, a disabled button's text is dimmed like its box.
    if (look == Look::Disabled && !override_color) color.a *= 0.5f;
    text_.draw(*this, canvas, content, color, transform, tint);
    if (focus_style_ && has_focus()) canvas.draw_style_box(*focus_style_, {{}, s}, transform, tint);
}

}  // namespace platform
