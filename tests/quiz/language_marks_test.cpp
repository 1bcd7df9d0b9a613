/*
 * Covers the marks such as "[en:dog]" that give words in a question their language. The same text
 * is looked at in three ways: without_language_marks gives what the player reads, language_runs
 * cuts it into stretches of one language with a given default, and stray_language_brackets reports
 * opening brackets that start no valid mark. Malformed marks are ordinary text to the first two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz/language_marks.h"

namespace game {
// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// LanguageRun; failed comparisons then show language and text.
void PrintTo(const LanguageRun& run, std::ostream* os) { *os << run.language << ":\"" << run.text << "\""; }
}  // namespace game

namespace {

using game::LanguageRun;
using game::language_runs;
using game::stray_language_brackets;
using game::without_language_marks;

struct ShownCase {
    const char* text;
    const char* shown;
};

// In "[en:[de:x]]" only the inner mark is valid: it shrinks to "x", and the outer "[en:" and "]"
// stay as text.
TEST(LanguageMarks, AreShownAsTheirWordsAndAnythingElseAsWritten) {
    const ShownCase cases[] = {
        {"Was heißt „Hund“ auf Englisch?", "Was heißt „Hund“ auf Englisch?"},
        {"[en:apple]", "apple"},
        {"Was bedeutet „[en:Happy birthday!]“?", "Was bedeutet „Happy birthday!“?"},
        {"[en-us:color] und [fr:pomme]", "color und pomme"},
        {"Kleine Krebse (Krill) [sic]", "Kleine Krebse (Krill) [sic]"},
        {"[EN:dog]", "[EN:dog]"},          // a code is small letters
        {"[e:dog] [engl:dog]", "[e:dog] [engl:dog]"},
        {"[en dog]", "[en dog]"},
        {"[en:] [en:  ]", "[en:] [en:  ]"},  // no words
        {"[en:dog", "[en:dog"},
        {"[en-u:x] [en-:x]", "[en-u:x] [en-:x]"},
        {"[en:[de:x]]", "[en:x]"},          // no brackets inside a mark
        {"[[en:dog]]", "[dog]"},
        {"a\xff[en:b\xfe]", "a\xff" "b\xfe"},  // other bytes pass unchanged
        {"", ""},
    };
    for (const ShownCase& c : cases) EXPECT_EQ(without_language_marks(c.text), c.shown) << c.text;
}

struct RunsCase {
    const char* text;
    std::vector<LanguageRun> runs;
};

// Characters that are no letters never open a run of their own. They join the run before them, or
// the first one if none came yet, so the spaces around "[de:zwei]" both become German. A text
// without letters gives no run at all.
TEST(LanguageMarks, SplitTheTextIntoStretchesOfOneLanguage) {
    const RunsCase cases[] = {
        {"Was heißt „Hund“ auf Englisch?", {{"de", "Was heißt „Hund“ auf Englisch?"}}},
        {"Erstens: [en:dog]", {{"de", "Erstens: "}, {"en", "dog"}}},
        // The closing quote and the question mark go with the English words.
        {"Was bedeutet „[en:Happy birthday!]“?", {{"de", "Was bedeutet „"}, {"en", "Happy birthday!“?"}}},
        {"[en:Good morning], [en:Anna]", {{"en", "Good morning, Anna"}}},
        {"„[en:dog]“", {{"en", "„dog“"}}},
        {"[en:one] [de:zwei] [en:three]", {{"en", "one"}, {"de", " zwei "}, {"en", "three"}}},
        {"[de:Hund] und Katze", {{"de", "Hund und Katze"}}},
        {"… ins Körbchen", {{"de", "… ins Körbchen"}}},
        {"„…“ – ", {}},
        {"", {}},
        {"[en:?!]", {}},
    };
    for (const RunsCase& c : cases) EXPECT_EQ(language_runs(c.text, "de"), c.runs) << c.text;
}

TEST(LanguageMarks, StrayBracketsAreFoundForTheChecker) {
    // The results are byte offsets of opening brackets: "[b]" starts at 2 and the last "[" is at
    // 13. The "]" at 4 is not listed.
    EXPECT_EQ(stray_language_brackets("a [b] [en:x] ["), (std::vector<std::size_t>{2, 13}));
    EXPECT_TRUE(stray_language_brackets("[en:dog] und [fr:chien]").empty());
    EXPECT_TRUE(stray_language_brackets("ohne Klammern").empty());
}

TEST(LanguageMarks, HugeAndBrokenTextsTakeLinearTime) {
    // No "]" occurs anywhere, so no mark is ever complete and the text must come back unchanged.
    // Searching to the end of the text from each "[" would take quadratic time here.
    std::string garbage;
    for (int i = 0; i < 200000; ++i) garbage += i % 3 == 0 ? "[en:" : i % 3 == 1 ? "ab\xc3" : "[";
    garbage += std::string(300000, 'x');
    EXPECT_EQ(without_language_marks(garbage), garbage);
    EXPECT_EQ(language_runs(garbage, "de").size(), 1u);
    EXPECT_FALSE(stray_language_brackets(garbage).empty());
}

}  // namespace
