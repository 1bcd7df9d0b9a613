/*
 * Measures how well drawn texts stand out, by comparing captured frames with and without their
 * letters. read_texts collects the visible texts, captures two frames, makes the letters
 * transparent, captures two more and restores the colours. read_one then compares the four frames
 * inside a text's rectangle: pixels that hold still within each pair but differ between the pairs
 * are taken as letters. The contrast comes from those pixels or, for an outlined text, from its
 * fill and outline colours. The four frames must have the same size, since one byte index serves
 * for all of them.
 */
#include "screens/text_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/sdl/screen_scale.h"
#include "platform/ui/button.h"

namespace testing_support {

using platform::Button;
using platform::Color;
using platform::Element;
using platform::Image;
using platform::TextControl;

double luminance(Color c) {
    const auto linear = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// The position of a look here is also its index in SavedText::looks, so both arrays need the same
// length.
constexpr std::array kLooks = {Button::Look::Normal, Button::Look::Hover, Button::Look::Pressed, Button::Look::Disabled};

// A text's colours as set, to put back after the frames of the ground.
struct SavedText {
    TextControl* control;
    Color fill;
    Color outline;
    // Empty where a button has no colour of its own for that look; such a look is left unset both
    // on hiding and on restoring.
    std::array<std::optional<Color>, 4> looks;
};

// Stops at an invisible element, so its whole subtree is left out even where a child is itself set
// visible.
void collect(Element& element, std::vector<TextControl*>& texts) {
    if (!element.visible()) return;
    if (auto* text = dynamic_cast<TextControl*>(&element); text && !text->text().empty()) texts.push_back(text);
    for (Element* child : element.children()) collect(*child, texts);
}

std::string path_below(const Element& root, const Element& e) {
    std::string path = e.name();
    for (const Element* p = e.parent(); p && p != &root; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

Color transparent(Color c) { return {c.r, c.g, c.b, 0.0f}; }

// A button's look colours are hidden as well as its font colour, because a look's colour takes
// precedence where it is set (see fill_of).
std::vector<SavedText> hide_letters(const std::vector<TextControl*>& texts) {
    std::vector<SavedText> saved;
    for (TextControl* t : texts) {
        SavedText s{t, t->text_style().color, t->text_style().outline_color, {}};
        t->set_font_color(transparent(s.fill));
        t->set_outline_color(transparent(s.outline));
        if (auto* button = dynamic_cast<Button*>(t)) {
            for (std::size_t i = 0; i < kLooks.size(); ++i) {
                s.looks[i] = button->font_color_for(kLooks[i]);
                if (s.looks[i]) button->set_font_color_for(kLooks[i], transparent(*s.looks[i]));
            }
        }
        saved.push_back(s);
    }
    return saved;
}

void show_letters(const std::vector<SavedText>& saved) {
    for (const SavedText& s : saved) {
        s.control->set_font_color(s.fill);
        s.control->set_outline_color(s.outline);
        if (auto* button = dynamic_cast<Button*>(s.control)) {
            for (std::size_t i = 0; i < kLooks.size(); ++i) {
                if (s.looks[i]) button->set_font_color_for(kLooks[i], *s.looks[i]);
            }
        }
    }
}

Color pixel(const Image& image, std::size_t at) {
    return Color::from_rgba8(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]);
}

// The luminance of a captured pixel, from a table of the 256 channel values, so that measuring
// every letter pixel of a screen stays quick.
double pixel_luminance(const Image& image, std::size_t at) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (std::size_t v = 0; v < table.size(); ++v) {
            const double c = static_cast<double>(v) / 255.0;
            table[v] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    return 0.2126 * linear[image.rgba[at]] + 0.7152 * linear[image.rgba[at + 1]] + 0.0722 * linear[image.rgba[at + 2]];
}

double ratio_of(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

int difference(const Image& a, const Image& b, std::size_t at) {
    int most = 0;
    for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(a.rgba[at + c] - b.rgba[at + c]));
    return most;
}

bool near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
}

// The colour the letters are filled with, as the control draws them now.
Color fill_of(const TextControl& t) {
    Color fill = t.text_style().color;
    if (const auto* button = dynamic_cast<const Button*>(&t)) {
        fill = button->font_color_for(button->current_look()).value_or(fill);
    }
    return fill * t.effective_tint();
}

TextReading read_one(const Element& root, const TextControl& t, const Image& shown, const Image& shown_again,
                     const Image& bare, const Image& bare_again) {
    TextReading reading{path_below(root, t), t.text(), 0.0, 0};
    const platform::Transform2D to_pixels = platform::sdl::ScreenScale({shown.width, shown.height}).design_to_pixels();
    const platform::Rect2 r = t.global_rect();
    // The rectangle is in design units, the captures are in window pixels. The loops below round
    // outwards and clamp to the image, so a text partly outside the window is measured on the part
    // inside.
    const platform::Vec2 from = to_pixels.apply(r.position), to = to_pixels.apply(r.position + r.size);
    const Color fill = fill_of(t);
    const Color outline = t.text_style().outline_color * t.effective_tint();
    const bool outlined = t.text_style().outline_size > 0 && outline.a > 0.5f;
    std::vector<double> ratios;
    std::size_t fill_seen = 0, outline_seen = 0;
    for (int y = std::max(0, static_cast<int>(from.y)); y < std::min(shown.height, static_cast<int>(std::ceil(to.y))); ++y) {
        for (int x = std::max(0, static_cast<int>(from.x)); x < std::min(shown.width, static_cast<int>(std::ceil(to.x))); ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width) + static_cast<std::size_t>(x)) * 4u;
            // Only what stands still between two frames counts, so nothing moving passes for a letter.
            if (difference(shown, shown_again, at) != 0 || difference(bare, bare_again, at) != 0) continue;
            // Differences of up to 4 of 255 steps count as ground, so the faintest traces of a
            // letter's edge are left out.
            if (difference(shown, bare, at) <= 4) continue;
            ratios.push_back(ratio_of(pixel_luminance(shown, at), pixel_luminance(bare, at)));
            if (outlined) {
                const Color letter = pixel(shown, at);
                fill_seen += near(letter, fill) ? 1 : 0;
                outline_seen += near(letter, outline) ? 1 : 0;
            }
        }
    }
    reading.letter_pixels = ratios.size();
    // Without letter pixels the ratio stays 0; read_texts drops such a reading, so that 0 is never
    // reported as a contrast.
    if (ratios.empty()) return reading;
    // Both colours must turn up in at least three pixels each; otherwise the outline does not
    // count as seen and the pixel ratios decide.
    if (outlined && fill_seen >= 3 && outline_seen >= 3) {
        reading.ratio = contrast(fill, outline);
        return reading;
    }
    // The cores of the strokes, not their soft edges: the tenth of the letters' pixels that
    // stand out most.
    const std::size_t core = ratios.size() - 1 - ratios.size() / 10;
    // With 50 ratios, core is 50 - 1 - 5 = 44, so five values rank above the chosen one; with
    // fewer than ten it is the largest. nth_element puts just this one in its sorted place,
    // without a full sort.
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(core), ratios.end());
    reading.ratio = ratios[core];
    return reading;
}

}  // namespace

std::vector<TextReading> read_texts(Element& root, const std::function<Image()>& capture) {
    std::vector<TextControl*> texts;
    collect(root, texts);
    const Image shown = capture();
    const Image shown_again = capture();
    const std::vector<SavedText> saved = hide_letters(texts);
    const Image bare = capture();
    const Image bare_again = capture();
    // Must come before read_one, which reads fill and outline from the controls: an outline still
    // transparent would count as none.
    show_letters(saved);
    // Draws one more frame with the letters back, so that the last frame drawn is not a bare one;
    // the image itself is dropped.
    capture();
    std::vector<TextReading> readings;
    for (const TextControl* t : texts) {
        TextReading reading = read_one(root, *t, shown, shown_again, bare, bare_again);
        if (reading.letter_pixels > 0) readings.push_back(std::move(reading));
    }
    return readings;
}

}  // namespace testing_support
