#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/element.h"
#include "platform/draw/image.h"
#include "platform/ui/text_control.h"

namespace testing_support {

// Relative luminance and contrast ratio of two colours, as the web's accessibility rules define them.
double luminance(platform::Color c);
double contrast(platform::Color a, platform::Color b);

// How well one text on screen reads against what lies under it.
struct TextReading {
    std::string name;  // the text control's path below the measured root
    std::string text;
    // For a text with an outline: its fill against its outline, both seen drawn. Otherwise,
    // at the pixels its letters cover, the letters' colour against the same pixels drawn
    // without any text (the bright end: the cores of the strokes, not their soft edges).
    double ratio = 0.0;
    std::size_t letter_pixels = 0;
};

// Every text drawn below `root`: visible, not empty, inside the window, with its letters on
// screen (a text covered by something else is left out). `capture` draws a frame and returns
// it; the texts are made transparent for the frames of the ground and restored afterwards, so
// the letters are told apart from what lies under them at the texts' own rectangles.
std::vector<TextReading> read_texts(platform::Element& root, const std::function<platform::Image()>& capture);

}  // namespace testing_support
