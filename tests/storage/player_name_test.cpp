/*
 * Checks clean_player_name alone, as a plain function from raw bytes to the text that may be
 * shown. A table feeds it blanks, control characters, long names and malformed UTF-8, and a last
 * test feeds it a million characters.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "storage/player_name.h"

namespace {

using game::clean_player_name;

// Both texts are std::string, since a const char* would end at the zero byte:
// std::string("Le\0na", 5) keeps all five bytes.
struct NameCase {
    const char* what;
    std::string stored;
    std::string shown;
};

class CleanPlayerName : public testing::TestWithParam<NameCase> {};

TEST_P(CleanPlayerName, KeepsWhatALabelCanShowInOneLine) {
    EXPECT_EQ(clean_player_name(GetParam().stored), GetParam().shown) << GetParam().what;
}

// A malformed sequence vanishes without taking its neighbours along: in "Le\xe2\x82na" the lead
// byte asks for two more bytes but only one follows, so both go and "na" stays. Trimming must also
// follow the cut, or "ABCDEFGHIJKLMNO Q" would keep a space as its sixteenth character.
INSTANTIATE_TEST_SUITE_P(
    Names, CleanPlayerName,
    testing::Values(
        NameCase{"plain", "Lena", "Lena"}, NameCase{"spaces around", "  Lena \t", "Lena"},
        NameCase{"only blanks", " \t\r\n ", ""}, NameCase{"empty", "", ""},
        NameCase{"line breaks inside", "Le\nna\r\n", "Lena"}, NameCase{"tab and bell", "Le\tn\aa", "Lena"},
        NameCase{"escape sequence", "\x1b[2JLena", "[2JLena"}, NameCase{"delete and C1 control", "Le\x7fna\xc2\x85", "Lena"},
        NameCase{"line separator", "Le\xe2\x80\xa8na", "Lena"}, NameCase{"zero byte", std::string("Le\0na", 5), "Lena"},
        NameCase{"space inside kept", "Lena Marie", "Lena Marie"},
        NameCase{"sixteen letters", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        NameCase{"seventeen letters", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},
        // 16 umlauts are 32 bytes: the limit counts characters.
        NameCase{"sixteen umlauts", "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f"
                                    "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\x84",
                 "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f"
                 "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f"},
        // The cut never falls inside the four bytes of an emoji.
        NameCase{"emoji at the cut", "ABCDEFGHIJKLMNO\xf0\x9f\x90\xb1X", "ABCDEFGHIJKLMNO\xf0\x9f\x90\xb1"},
        NameCase{"cut leaves a space at the end", "ABCDEFGHIJKLMNO Q", "ABCDEFGHIJKLMNO"},
        NameCase{"controls do not count", "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nLena", "Lena"},
        NameCase{"stray continuation byte", "Le\x80na", "Lena"}, NameCase{"cut sequence", "Le\xe2\x82na", "Lena"},
        NameCase{"overlong slash", "Le\xc0\xafna", "Lena"}, NameCase{"surrogate", "Le\xed\xa0\x80na", "Lena"},
        NameCase{"beyond the last code point", "Le\xf4\x90\x80\x80na", "Lena"},
        NameCase{"cut sequence at the end", "Lena\xf0\x9f", "Lena"}),
    [](const testing::TestParamInfo<NameCase>& p) {
        // GoogleTest allows only letters, digits and underscores here, so "spaces around" becomes
        // "spaces_around". The names must stay distinct after this replacement.
        std::string name;
        for (const char c : std::string(p.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(CleanPlayerName, AHugeNameIsReadOnlyUpToTheLimit) {
    const std::string huge(1'000'000, 'x');
    EXPECT_EQ(clean_player_name(huge), std::string(16, 'x'));
    // Dropped characters do not use up the limit, so the name behind a million line breaks is
    // still found.
    const std::string huge_blank(1'000'000, '\n');
    EXPECT_EQ(clean_player_name(huge_blank + "Lena"), "Lena");
}

}  // namespace
