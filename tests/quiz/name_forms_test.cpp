/*
 * Checks how folder names become display names and theme keys, and how letter case is changed in
 * UTF-8 text. In each row the key is the display name in small letters, so different spellings of
 * a folder name can meet in one key.
 */
#include <gtest/gtest.h>

#include "quiz/name_forms.h"

namespace {

struct NameCase {
    const char* name;
    const char* capitalised;
    const char* key;
};

class CapitalisedForm : public testing::TestWithParam<NameCase> {};

TEST_P(CapitalisedForm, TurnsFolderNamesIntoDisplayNamesAndKeys) {
    const NameCase& c = GetParam();
    EXPECT_EQ(game::capitalised_form(c.name), c.capitalised) << c.name;
    EXPECT_EQ(game::theme_key(c.name), c.key) << c.name;
}

// A new word starts at a capital after a small letter, so "TierWelt" splits but "GAMING" and
// "ÜBUNGSzeit" stay whole. Underscores at the ends are dropped; inner ones each become a space, so
// "a__b" keeps two.
INSTANTIATE_TEST_SUITE_P(
    Names, CapitalisedForm,
    testing::Values(NameCase{"allgemein", "Allgemein", "allgemein"},
                    NameCase{"welt_wissen", "Welt Wissen", "welt wissen"},
                    NameCase{"TierWelt", "Tier Welt", "tier welt"},
                    NameCase{"tierWeltGross", "Tier Welt Gross", "tier welt gross"},
                    NameCase{"GAMING", "Gaming", "gaming"},
                    NameCase{"_tiere_", "Tiere", "tiere"},
                    NameCase{"  raum fahrt ", "Raum Fahrt", "raum fahrt"},
                    NameCase{"a__b", "A  B", "a  b"},
                    NameCase{"märchen", "Märchen", "märchen"},
                    NameCase{"ÜBUNGSzeit", "Übungszeit", "übungszeit"},
                    NameCase{"level2fun", "Level2fun", "level2fun"},
                    NameCase{"___", "", ""},
                    NameCase{"", "", ""}));

TEST(LetterCase, CoversAsciiAndLatinOneLetters) {
    EXPECT_EQ(game::upper_case("märchen"), "MÄRCHEN");
    EXPECT_EQ(game::upper_case("straße_1"), "STRAßE_1") << "ß has no single upper-case letter";
    EXPECT_EQ(game::lower_case("ÖL-Tier"), "öl-tier");
    // U+00D7 sits among the Latin-1 capitals, so adding 0x20 without an exception would turn it
    // into the division sign.
    EXPECT_EQ(game::lower_case("\xc3\x97"), "\xc3\x97") << "the multiplication sign is no letter";
}

}  // namespace
