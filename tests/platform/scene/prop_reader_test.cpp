/*
 * Checks how PropReader turns parsed JSON into typed values, and what problem() says when a value
 * does not fit. Refusals come back as empty results, with the reason held in the reader. Three
 * null constructor arguments are enough for the colours, sides, whole numbers and style boxes read
 * here.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/prop_reader.h"

namespace {

using namespace platform;

struct ColorCase {
    const char* json;
    std::optional<Color> expected;
};

TEST(PropReader, ReadsColoursInEveryWrittenForm) {
    const ColorCase cases[] = {
        {R"("#336699")", Color::from_rgba8(0x33, 0x66, 0x99)},
        {R"("#33669980")", Color::from_rgba8(0x33, 0x66, 0x99, 0x80)},
        {R"("#FFffFF")", Color{1, 1, 1, 1}},
        {"[0.2, 0.4, 0.6]", Color{0.2f, 0.4f, 0.6f, 1.0f}},
        {"[1, 0, 0, 0.5]", Color{1, 0, 0, 0.5f}},
        {R"("#3366")", std::nullopt},
        {R"("336699")", std::nullopt},
        {R"("#33669g")", std::nullopt},
        {"[1, 0]", std::nullopt},
        {R"([1, "0", 0])", std::nullopt},
        {"7", std::nullopt},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case gets a fresh reader, since the check on problem() below must not see a message
        // left by an earlier row.
        PropReader reader(nullptr, nullptr, nullptr);
        EXPECT_EQ(reader.color(parse_json(c.json)), c.expected);
        EXPECT_EQ(reader.problem().empty(), c.expected.has_value());
    }
}

TEST(PropReader, ReadsSidesAsFourNumbersOrOne) {
    PropReader reader(nullptr, nullptr, nullptr);
    EXPECT_EQ(reader.sides(parse_json("[1, 2, 3, 4]")), (std::array<double, 4>{1, 2, 3, 4}));
    // A single number counts for all four sides, so 8 gives {8, 8, 8, 8}.
    EXPECT_EQ(reader.sides(parse_json("8")), (std::array<double, 4>{8, 8, 8, 8}));
    EXPECT_FALSE(reader.sides(parse_json("[1, 2, 3]")));
    EXPECT_EQ(reader.problem(), "expected [left, top, right, bottom] or a number");
}

TEST(PropReader, WholeNumbersAcceptIntegralFloatsOnly) {
    PropReader reader(nullptr, nullptr, nullptr);
    EXPECT_EQ(reader.integer(parse_json("12")), 12);
    EXPECT_EQ(reader.integer(parse_json("12.0")), 12);
    EXPECT_FALSE(reader.integer(parse_json("12.5")));
    EXPECT_FALSE(reader.integer(parse_json("true")));
    // Drops the message of the refusals above, so the text compared below can only come from the
    // range check on 0.
    reader.clear();
    EXPECT_FALSE(reader.integer(parse_json("0"), 1, 10));
    EXPECT_EQ(reader.problem(), "expected a whole number from 1 to 10");
}

TEST(PropReader, StyleBoxTakesEveryKeyAndRefusesUnknownOnes) {
    PropReader reader(nullptr, nullptr, nullptr);
    const auto box = reader.style_box(parse_json(
        R"({"fill": "#000000", "draw_fill": false, "border": [1, 1, 1], "border_width": 3,
            "corner_radius": 16, "content_margin": [40, 30, 40, 60]})"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->draw_fill);
    // Three numbers leave the alpha at 1.
    EXPECT_EQ(box->border, (Color{1, 1, 1, 1}));
    EXPECT_EQ(box->border_width, 3);
    EXPECT_EQ(box->corner_radius, 16);
    EXPECT_EQ(box->content_margin[3], 60);
    EXPECT_FALSE(reader.style_box(parse_json(R"({"border_width": "3"})")));
    // A fault inside the box is prefixed with the key it was found under.
    EXPECT_EQ(reader.problem(), "in 'border_width': expected a number");
}

}  // namespace
