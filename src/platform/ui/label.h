#pragma once

#include <string>
#include <string_view>

#include "platform/ui/text_control.h"

namespace platform {

// A text: font, size, colour, outline, alignment inside its rectangle and optional word
// wrapping (a word is broken only when it alone does not fit). Ignores the pointer by default.
class Label : public TextControl {
public:
    explicit Label(std::string name = {}, std::string_view text = {});

    // The lines as laid out for the current width.
    std::vector<std::string> lines() const;
    // The height the text needs when it is laid out `width` wide (wrapped with autowrap on).
    double text_height_at(double width) const;

protected:
    Vec2 content_minimum_size() const override;
    void on_resized() override;
    void draw_control(Canvas& canvas, const Transform2D& transform, Color tint) override;
};

}  // namespace platform
