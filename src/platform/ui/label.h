#pragma once

#include <string>
#include <string_view>

#include "platform/ui/control.h"
#include "platform/ui/text_block.h"

namespace platform {

// A text: font, size, colour, outline, alignment inside its rectangle and optional word
// wrapping (a word is broken only when it alone does not fit). Ignores the pointer by default.
class Label : public Control {
public:
    explicit Label(std::string name = {}, std::string_view text = {});

    const std::string& text() const { return text_.text(); }
    void set_text(std::string_view text);
    const TextStyle& text_style() const { return text_.style(); }
    void set_text_style(const TextStyle& style);
    void set_font(std::string font);
    void set_font_size(int size);
    void set_font_color(Color color);
    void set_outline_color(Color color);
    void set_outline_size(int size);
    HAlign h_align() const { return text_.h_align; }
    VAlign v_align() const { return text_.v_align; }
    void set_h_align(HAlign align) { text_.h_align = align; }
    void set_v_align(VAlign align) { text_.v_align = align; }
    bool autowrap() const { return text_.autowrap(); }
    void set_autowrap(bool on);
    // The lines as laid out for the current width.
    std::vector<std::string> lines() const;

protected:
    Vec2 content_minimum_size() const override;
    void on_resized() override;
    void draw_control(Canvas& canvas, const Transform2D& transform, Color tint) override;

private:
    void changed_text_style(const TextStyle& style);

    TextBlock text_;
};

}  // namespace platform
