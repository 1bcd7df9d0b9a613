// The one UTF-8 encoder and decoder of the platform, at every length boundary and on broken text.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/utf8_codec.h"

namespace {

using namespace platform;

// The cases stand on both sides of each change of length: 0x7F and 0x80, 0x7FF and 0x800, 0xFFFF
// and 0x10000. The last is the highest code point there is.
TEST(Utf8Codec, EncodesEveryLengthAndDecodesItBack) {
    struct Case {
        char32_t point;
        std::string_view bytes;
    } cases[] = {{U'A', "A"},
                 {0x7F, "\x7F"},
                 {0x80, "\xC2\x80"},
                 {U'ä', "\xC3\xA4"},
                 {0x7FF, "\xDF\xBF"},
                 {0x800, "\xE0\xA0\x80"},
                 {U'€', "\xE2\x82\xAC"},
                 {0xFFFD, "\xEF\xBF\xBD"},
                 {0xFFFF, "\xEF\xBF\xBF"},
                 {0x10000, "\xF0\x90\x80\x80"},
                 {0x1F600, "\xF0\x9F\x98\x80"},
                 {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
    for (const Case& c : cases) {
        std::string out;
        utf8::append(out, c.point);
        EXPECT_EQ(out, c.bytes) << std::hex << static_cast<unsigned>(c.point);
        // next_point reads from this offset and moves it past what it read, so for the three bytes
        // of U+20AC it ends at 3.
        std::size_t at = 0;
        EXPECT_EQ(utf8::next_point(c.bytes, at), c.point);
        EXPECT_EQ(at, c.bytes.size());
    }
}

TEST(Utf8Codec, NeverWritesASurrogateOrAPointBeyondUnicode) {
    // The first and last surrogate, the first value past 0x10FFFF and the largest 32-bit value.
    for (char32_t bad : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
        std::string out;
        utf8::append(out, bad);
        EXPECT_EQ(out, "\xEF\xBF\xBD") << std::hex << static_cast<unsigned>(bad);
    }
}

// Each broken sequence gives one replacement and moves on by one byte, so the rest still reads.
TEST(Utf8Codec, BrokenSequencesDecodeToTheReplacementOneByteAtATime) {
    // Lone continuation bytes, overlong forms such as C0 AF, sequences cut short, the surrogate ED
    // A0 80, and values past U+10FFFF.
    const std::string_view cases[] = {"\x80",          "\xBF",         "\xC0\xAF",    "\xC1\xBF", "\xC3",
                                      "\xE2\x82",      "\xE0\x80\xAF", "\xED\xA0\x80", "\xF5\x80\x80\x80",
                                      "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xFF"};
    for (std::string_view broken : cases) {
        // The z follows cut-off sequences directly, so a decoder that took it for a missing
        // continuation byte would lose it.
        const std::string text = std::string(broken) + "z";
        std::size_t at = 0;
        EXPECT_EQ(utf8::next_point(text, at), utf8::REPLACEMENT);
        EXPECT_EQ(at, 1u);
        // For E2 82 z the first call used up E2, so this collects a replacement for 82 and then z.
        std::vector<char32_t> rest;
        while (at < text.size()) rest.push_back(utf8::next_point(text, at));
        ASSERT_FALSE(rest.empty());
        EXPECT_EQ(rest.back(), U'z');
    }
}

}  // namespace
