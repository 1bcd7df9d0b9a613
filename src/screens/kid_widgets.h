#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace game {

// The look of the buttons and texts that the player windows build in code: big rounded
// buttons in bright colours with a dark border, white text with a dark outline, the display
// font. One place, so the picker, the keyboard and the progress view look alike.
class KidWidgets final {
public:
    KidWidgets() = delete;

    static constexpr std::string_view FONT = "resources/fonts/Andika-Regular.ttf";
    static constexpr std::string_view BOLD_FONT = "resources/fonts/Andika-Bold.ttf";
    static constexpr platform::Color INK = platform::Color::from_rgba8(0x1b, 0x1b, 0x3a);
    static constexpr platform::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
    // The looks made from a button's fill: the border this share of the way to black, the hover
    // fill towards white and the pressed one towards black by their shares; a disabled button
    // is its fill mostly grey, with a grey border.
    static constexpr float BORDER_DARKER = 0.45f;
    static constexpr float HOVER_LIGHTER = 0.2f;
    static constexpr float PRESSED_DARKER = 0.2f;
    static constexpr float DISABLED_GREYER = 0.6f;
    static constexpr platform::Color DISABLED_GREY = platform::Color::from_rgba8(0xbb, 0xbb, 0xbb);
    static constexpr platform::Color DISABLED_BORDER = platform::Color::from_rgba8(0x99, 0x99, 0x99);
    // The box: border, rounding, side margins; the text sits higher than the middle and goes
    // down while pressed.
    static constexpr double BORDER_WIDTH = 5.0;
    static constexpr double CORNER_RADIUS = 28.0;
    static constexpr double SIDE_MARGIN = 16.0;
    static constexpr double RAISED_TOP_MARGIN = 6.0;
    static constexpr double RAISED_BOTTOM_MARGIN = 10.0;

    // A 0xRRGGBB colour.
    static constexpr platform::Color rgb(unsigned hex, int alpha = 255) {
        return platform::Color::from_rgba8(static_cast<int>((hex >> 16) & 0xff), static_cast<int>((hex >> 8) & 0xff),
                                           static_cast<int>(hex & 0xff), alpha);
    }

    // Gives a button its rounded looks in `fill` (lighter when hovered, darker when pressed)
    // and its text style.
    static void style_button(platform::Button& button, platform::Color fill, platform::Color text_color, int font_size);
    static platform::Label& add_label(platform::Element& parent, std::string name, std::string_view text, int size,
                                      platform::Color color, int outline = 6);
    static platform::Button& add_button(platform::Element& parent, std::string name, std::string_view text,
                                        platform::Color fill, platform::Vec2 min_size, int font_size = 48,
                                        platform::Color text_color = WHITE);
};

}  // namespace game
