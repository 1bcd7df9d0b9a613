// Text layout as labels and buttons use it: the first two bytes choose the wrap width and the
// font size, the rest is the text. Measured with fixed advances and with a font whose combining
// marks take no room.

#include <string>

#include "fuzz_support.h"
#include "platform/draw/fixed_text_metrics.h"
#include "platform/draw/recording_canvas.h"
#include "platform/draw/text_layout.h"
#include "platform/draw/utf8.h"

namespace {

class NarrowMarks final : public platform::TextMetrics {
public:
    double line_width(const platform::TextStyle& style, std::string_view line) override {
        double width = 0.0;
        for (std::size_t at = 0; at < line.size(); at += platform::utf8::point_length(line, at)) {
            if (static_cast<unsigned char>(line[at]) != 0xCC) width += style.size * 0.5;
        }
        return width;
    }
    double line_height(const platform::TextStyle& style) override { return style.size * 1.25; }
};

void check(platform::TextMetrics& metrics, const platform::TextStyle& style, std::string_view text, double wrap) {
    const platform::TextLayout layout(metrics, style, text, wrap);
    FUZZ_CHECK(!layout.lines().empty());
    FUZZ_CHECK(layout.lines().size() <= platform::MAX_LAYOUT_LINES);
    std::size_t bytes = 0;
    for (const platform::TextLine& line : layout.lines()) {
        bytes += line.text.size();
        if (wrap > 0.0) {
            FUZZ_CHECK(line.text.size() <= platform::MAX_WRAPPED_LINE_BYTES);
            // A line is wider than the wrap width only when it is one code point.
            FUZZ_CHECK(line.width <= wrap || platform::utf8::count(line.text) == 1);
        }
    }
    FUZZ_CHECK(bytes <= platform::MAX_LAYOUT_BYTES);
    platform::RecordingCanvas canvas;
    layout.draw(canvas, style, platform::Rect2{{0.0, 0.0}, {wrap, 400.0}}, platform::HAlign::Center,
                platform::VAlign::Bottom, platform::Transform2D{}, platform::Color{});
    FUZZ_CHECK(canvas.calls_of(platform::DrawCall::Kind::Text).size() <= layout.lines().size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const double wrap = data[0] * 4.0;
    platform::TextStyle style;
    style.size = 1 + data[1] % 64;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    platform::FixedTextMetrics fixed;
    check(fixed, style, text, wrap);
    NarrowMarks narrow;
    check(narrow, style, text, wrap);
    return 0;
}
