/*
 * Checks how text is broken into lines, placed in a box and drawn, using metrics with fixed widths
 * so that the results can be worked out by hand. A layout is built from metrics, style, text and
 * wrap width, and afterwards gives its lines, its size and the position of each line, or draws
 * itself onto a canvas. Tables of cases cover wrapping and alignment. The last tests feed in very
 * long texts and check that lines, bytes and measuring work stay within bounds.
 */
#include "platform/draw/text_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/draw/fixed_text_metrics.h"
#include "platform/draw/recording_canvas.h"
#include "platform/draw/utf8.h"

namespace platform {
namespace {

using ::testing::ElementsAreArray;

// Font size 10 under FixedTextMetrics: every code point is 5 units wide, lines 12.5 apart.
TextStyle size_ten(int outline = 0) {
    TextStyle style;
    style.size = 10;
    style.outline_size = outline;
    return style;
}

std::vector<std::string> texts_of(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines()) out.push_back(line.text);
    return out;
}

struct WrapCase {
    const char* name;
    const char* text;
    // In layout units; 0 turns wrapping off, and then only newlines break.
    double wrap_width;
    int outline;
    std::vector<std::string> lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksIntoTheExpectedLines) {
    const WrapCase& c = GetParam();
    FixedTextMetrics metrics;
    const TextStyle style = size_ten(c.outline);
    const TextLayout layout(metrics, style, c.text, c.wrap_width);
    EXPECT_THAT(texts_of(layout), ElementsAreArray(c.lines));
    // The stored width must be that of the final text, without the spaces dropped at a break:
    // "hello" is 25 wide however many spaces followed it.
    for (const TextLine& line : layout.lines()) {
        EXPECT_DOUBLE_EQ(line.width, metrics.line_width(style, line.text)) << line.text;
    }
}

// At 5 units a code point, "hello world" is 55 wide: it fits 55 but not 50, and an outline of 5
// makes it too wide for 55 as well. A word of 12 letters is 60 wide, so at 50 it is cut after ten,
// and "kl" then shares its line with "xy". Four umlauts fill a width of 20 although they take 8
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(
        WrapCase{"NoWidthKeepsTheLine", "hello world", 0.0, 0, {"hello world"}},
        WrapCase{"NewlinesAlwaysBreak", "a\nb\n", 0.0, 0, {"a", "b", ""}},
        WrapCase{"ExactFitStaysOnOneLine", "hello world", 55.0, 0, {"hello world"}},
        WrapCase{"BreaksBetweenWords", "hello world", 50.0, 0, {"hello", "world"}},
        WrapCase{"FillsEachLineGreedily", "aa bb cc dd", 25.0, 0, {"aa bb", "cc dd"}},
        WrapCase{"WordThatFitsAloneMovesWhole", "abc abcdefghij", 50.0, 0, {"abc", "abcdefghij"}},
        WrapCase{"WordTooWideAloneIsBroken", "hi abcdefghijkl", 50.0, 0, {"hi", "abcdefghij", "kl"}},
        WrapCase{"TextContinuesAfterABrokenWord", "abcdefghijkl xy", 50.0, 0, {"abcdefghij", "kl xy"}},
        WrapCase{"BreaksBetweenCodePointsNotBytes", "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4",
                 20.0, 0, {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", "\xC3\xA4\xC3\xA4"}},
        WrapCase{"SpacesInsideALineStay", "a  b", 50.0, 0, {"a  b"}},
        WrapCase{"SpacesAtABreakDisappear", "hello     world", 50.0, 0, {"hello", "world"}},
        WrapCase{"EachParagraphWrapsOnItsOwn", "aa bb\ncc", 10.0, 0, {"aa", "bb", "cc"}},
        WrapCase{"NarrowerThanOneCodePointStillAdvances", "abc", 2.0, 0, {"a", "b", "c"}},
        WrapCase{"EmptyTextIsOneEmptyLine", "", 50.0, 0, {""}},
        WrapCase{"OutlineCountsTowardsTheWidth", "hello world", 55.0, 5, {"hello", "world"}}),
    [](const ::testing::TestParamInfo<WrapCase>& param_info) { return std::string(param_info.param.name); });

struct AlignCase {
    const char* name;
    HAlign h;
    VAlign v;
    // Expected positions of the two lines, in the same coordinates as the box.
    Vec2 first;
    Vec2 second;
};

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

// Lines "ab" (10 wide) and "abcd" (20 wide), 25 high in all, in a 40 × 50 box at (100, 200).
TEST_P(AlignTest, PlacesEachLineInTheBox) {
    const AlignCase& c = GetParam();
    FixedTextMetrics metrics;
    const TextLayout layout(metrics, size_ten(), "ab\nabcd", 0.0);
    const Rect2 box{{100.0, 200.0}, {40.0, 50.0}};
    EXPECT_EQ(layout.line_position(0, box, c.h, c.v), c.first);
    EXPECT_EQ(layout.line_position(1, box, c.h, c.v), c.second);
}

// Each line is aligned by its own width, but the height is that of the whole block. Centred, the
// lines start at 100 + (40 - 10) / 2 = 115 and 100 + (40 - 20) / 2 = 110, and the block at 200 +
// (50 - 25) / 2 = 212.5. The second line is 12.5 below the first in all three cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignTest,
    ::testing::Values(AlignCase{"TopLeft", HAlign::Left, VAlign::Top, {100.0, 200.0}, {100.0, 212.5}},
                      AlignCase{"Centred", HAlign::Center, VAlign::Center, {115.0, 212.5}, {110.0, 225.0}},
                      AlignCase{"BottomRight", HAlign::Right, VAlign::Bottom, {130.0, 225.0}, {120.0, 237.5}}),
    [](const ::testing::TestParamInfo<AlignCase>& param_info) { return std::string(param_info.param.name); });

TEST(TextLayoutTest, SizeIsTheWidestLineByAllLines) {
    FixedTextMetrics metrics;
    const TextLayout layout(metrics, size_ten(), "ab\nabcd\n", 0.0);
    // The final newline opens a third, empty line, so the height is 3 × 12.5 = 37.5; the width is
    // that of "abcd", 4 × 5 = 20.
    EXPECT_EQ(layout.size(), (Vec2{20.0, 37.5}));
}

TEST(TextLayoutTest, DrawsEveryNonEmptyLineAtItsPlaceWithStyleTransformAndTint) {
    FixedTextMetrics metrics;
    TextStyle style = size_ten(2);
    style.color = {1.0f, 0.0f, 0.0f, 1.0f};
    const TextLayout layout(metrics, style, "ab\n\nabcd", 0.0);
    RecordingCanvas canvas;
    const Transform2D moved = Transform2D::from_parts({7.0, 9.0}, 0.0, {1.0, 1.0});
    const Color tint{0.5f, 0.5f, 0.5f, 1.0f};
    layout.draw(canvas, style, Rect2{{0.0, 0.0}, {100.0, 100.0}}, HAlign::Left, VAlign::Top, moved, tint);

    const auto calls = canvas.calls_of(DrawCall::Kind::Text);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "ab");
    EXPECT_EQ(calls[1].text, "abcd");
    // The empty second line makes no call but keeps its height, so the third starts at 2 × 12.5 =
    // 25. The move by (7, 9) stays in the transform and is not added to the position.
    EXPECT_EQ(calls[1].rect.position, (Vec2{0.0, 25.0}));
    EXPECT_EQ(calls[1].text_style, style);
    EXPECT_EQ(calls[1].transform.origin(), (Vec2{7.0, 9.0}));
    // The call's colour is the tint alone; the red of the text travels inside the style.
    EXPECT_EQ(calls[1].color, tint);
}

// Counts what is measured; the combining acute accent (U+0301) is as wide as nothing, as in a
// real font, so only the byte bound can end a line of them.
class CountingMetrics final : public TextMetrics {
public:
    // Adds up over all calls, so a line that is measured twice counts twice and repeated work
    // shows in the total.
    std::size_t measured_bytes = 0;
    double line_width(const TextStyle& style, std::string_view line) override {
        measured_bytes += line.size();
        double width = 0.0;
        // Moves by whole code points, so `at` stands on a first byte and the two-byte comparison
        // below cannot match across two characters.
        for (std::size_t at = 0; at < line.size(); at += utf8::point_length(line, at)) {
            if (line.substr(at, 2) != "\xCC\x81") width += style.size * 0.5;
        }
        return width;
    }
    double line_height(const TextStyle& style) override { return style.size * 1.25; }
};

TEST(TextLayoutTest, HugeTextsAreCutToTheBoundsAndCostLinearTime) {
    std::string many_lines;
    for (int i = 0; i < 100000; ++i) many_lines += "x\n";
    std::string accents;
    for (int i = 0; i < 100000; ++i) accents += "\xCC\x81";
    std::string words;
    for (int i = 0; i < 50000; ++i) words += "ab ";
    struct Case {
        const char* name;
        // A reference, so that the long texts are not copied; they are declared before the loop
        // and outlive it.
        const std::string& text;
        double wrap;
    };
    // Each text aims at another bound. The lines are many but short, the accents have no width and
    // no place to break, and the words are 150000 × 5 = 750000 wide, less than their wrap width,
    // so width never ends a line of them.
    for (const Case& c : {Case{"lines", many_lines, 0.0}, Case{"lines wrapped", many_lines, 100.0},
                          Case{"zero-width word", accents, 100.0}, Case{"short words", words, 1000000.0}}) {
        CountingMetrics metrics;
        const TextLayout layout(metrics, size_ten(), c.text, c.wrap);
        EXPECT_LE(layout.lines().size(), MAX_LAYOUT_LINES) << c.name;
        std::size_t bytes = 0;
        for (const TextLine& line : layout.lines()) {
            bytes += line.text.size();
            // The bound for a single line holds for wrapped text; without wrapping one line may
            // take up the whole byte bound.
            if (c.wrap > 0.0) {
                EXPECT_LE(line.text.size(), MAX_WRAPPED_LINE_BYTES) << c.name;
            }
        }
        EXPECT_LE(bytes, MAX_LAYOUT_BYTES) << c.name;
        // Guards against cutting too early: either the line bound is reached or at least nine
        // tenths of the byte bound are used. The slack is needed because newlines and spaces
        // dropped at breaks are not in the lines' bytes.
        EXPECT_TRUE(layout.lines().size() == MAX_LAYOUT_LINES || 10 * bytes >= 9 * MAX_LAYOUT_BYTES)
            << c.name << ": the text is laid out up to one of the bounds";
        // Every byte is measured a bounded number of times, never once per line before it.
        EXPECT_LE(metrics.measured_bytes, 2 * MAX_WRAPPED_LINE_BYTES * MAX_LAYOUT_BYTES) << c.name;

        RecordingCanvas canvas;
        layout.draw(canvas, size_ten(), Rect2{{0.0, 0.0}, {100.0, 100.0}}, HAlign::Center, VAlign::Center,
                    Transform2D{}, Color{});
        EXPECT_LE(canvas.calls_of(DrawCall::Kind::Text).size(), MAX_LAYOUT_LINES) << c.name;
    }
}

TEST(TextLayoutTest, TheCutNeverSplitsACodePoint) {
    std::string umlauts;
    while (umlauts.size() < MAX_LAYOUT_BYTES + 10) umlauts += "\xC3\xA4";
    FixedTextMetrics metrics;
    // The leading "a" puts every two-byte umlaut at an odd offset, so one of them lies across an
    // even bound. With a bound of 8, "a" and three umlauts would remain: 7 bytes and 1 + (8 - 2) /
    // 2 = 4 code points.
    const TextLayout odd(metrics, size_ten(), "a" + umlauts, 0.0);
    ASSERT_EQ(odd.lines().size(), 1u);
    EXPECT_EQ(odd.lines()[0].text.size(), MAX_LAYOUT_BYTES - 1) << "the umlaut across the bound is dropped whole";
    EXPECT_EQ(utf8::count(odd.lines()[0].text), 1 + (MAX_LAYOUT_BYTES - 2) / 2);
}

}  // namespace
}  // namespace platform
