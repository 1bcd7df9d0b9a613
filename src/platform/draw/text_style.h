#pragma once

#include <string>

#include "platform/core/math.h"

namespace platform {

// How a text looks. The outline is drawn under the fill.
struct TextStyle {
    // A resource path to a TTF file.
    std::string font = "resources/fonts/Andika-Regular.ttf";
    int size = 32;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color outline_color{0.0f, 0.0f, 0.0f, 1.0f};
    int outline_size = 0;

    bool operator==(const TextStyle&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Measures text in design units, for layout and wrapping.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width of one line of text (outline included).
    virtual double line_width(const TextStyle& style, std::string_view line) = 0;
    // Distance from one line to the next.
    virtual double line_height(const TextStyle& style) = 0;
};

}  // namespace platform
