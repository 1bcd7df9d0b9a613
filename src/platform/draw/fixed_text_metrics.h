#pragma once

#include "platform/draw/text_style.h"

namespace platform {

// Text metrics without fonts, for headless tests and layout: every code point is half the font
// size wide, lines are 1.25 font sizes apart, and the outline adds its size on each side.
class FixedTextMetrics final : public TextMetrics {
public:
    static constexpr double kAdvance = 0.5;
    static constexpr double kLineSpacing = 1.25;

    double line_width(const TextStyle& style, std::string_view line) override;
    double line_height(const TextStyle& style) override;
};

}  // namespace platform
