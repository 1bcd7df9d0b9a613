/*
 * Checks speech rendering through espeak-ng and the cleaning of text before it is spoken. Tests on
 * the fixture need the installed library and judge the samples by length, loudness and difference,
 * not by exact values. The case without data runs in a process of its own, and the cleaning test
 * calls a static function, so neither depends on the fixture's skip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/espeak/espeak_synthesizer.h"
#include "support/temp_folder.h"

namespace {

using platform::espeak::EspeakSynthesizer;

// Root mean square, a measure of loudness that is 0 for silence. Adding up in double keeps long
// recordings from overflowing an integer, and the check for empty input avoids a division by zero.
double rms(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The callback render() asks whether to go on; this one lets it run to the end.
const std::function<bool()> kAlways = [] { return true; };

// The real library, as the game uses it; skipped only where espeak-ng is not installed.
class Espeak : public testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the tests below may take a working
    // synthesiser for granted.
    void SetUp() override {
        if (!synth.available()) GTEST_SKIP() << "espeak-ng or its data is not installed";
    }
    EspeakSynthesizer synth;
};

TEST_F(Espeak, RendersAGermanSentenceAudiblyAtAPlausibleLength) {
    ASSERT_TRUE(synth.has_voice("de"));
    EXPECT_TRUE(synth.has_voice("DE")) << "languages compare without case";
    EXPECT_TRUE(synth.has_voice("en"));
    EXPECT_FALSE(synth.has_voice("xx"));
    EXPECT_FALSE(synth.has_voice(""));
    ASSERT_GT(synth.sample_rate(), 8000);

    const auto samples = synth.render("Was heißt „Hund“ auf Englisch? Die Straße ist 12 Meter breit.", "de", kAlways);
    const double seconds = static_cast<double>(samples.size()) / synth.sample_rate();
    // Eighteen syllables at a calm pace: about three to five seconds.
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 8.0);
    EXPECT_GT(rms(samples), 500.0) << "speech, not silence";
}

TEST_F(Espeak, EnglishHasItsOwnVoice) {
    const auto english = synth.render("apple", "en", kAlways);
    const auto german = synth.render("apple", "de", kAlways);
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(german.empty());
    EXPECT_GT(rms(english), 500.0);
    EXPECT_NE(english, german) << "the two voices say the word differently";
}

TEST_F(Espeak, RenderingStopsWhenToldTo) {
    const std::string text = "Es war einmal eine kleine Maus, die wohnte in einem großen Haus am Rande des Waldes.";
    const auto whole = synth.render(text, "de", kAlways);
    int asked = 0;
    // Answers true the first time and false from the second question on.
    const auto cut = synth.render(text, "de", [&] { return ++asked < 2; });
    ASSERT_FALSE(whole.empty());
    // The cut must be shorter than a third of the whole; multiplying avoids the rounding of an
    // integer division.
    EXPECT_LT(cut.size() * 3, whole.size()) << "rendering ended after the first blocks";
}

TEST_F(Espeak, NothingToSayOrNoVoiceGivesNoSamples) {
    EXPECT_TRUE(synth.render("", "de", kAlways).empty());
    EXPECT_TRUE(synth.render("   \n\t ", "de", kAlways).empty());
    EXPECT_TRUE(synth.render("Hallo", "xx", kAlways).empty());
    EXPECT_TRUE(synth.render("Hallo", "", kAlways).empty());
}

TEST_F(Espeak, GarbageTextIsSpokenWithoutHarm) {
    std::string garbage = "Hallo \xff\xfe\xc3 Welt \x01\x02 <speak> [en:x] \xed\xa0\x80 \xf4\x90\x80\x80";
    // 37 has no factor in common with 256, so each run of 256 steps gives every byte value once,
    // zero bytes included; 3000 steps make more than eleven such runs.
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 37) % 256);
    const auto samples = synth.render(garbage, "de", kAlways);
    const double seconds = static_cast<double>(samples.size()) / synth.sample_rate();
    EXPECT_LT(seconds, 600.0);
}

// The library's data is looked for once per process, so a fresh process looks at an empty data
// folder: the synthesiser is then unavailable and says nothing, and the program goes on.
TEST(EspeakWithoutData, IsUnavailableAndTheProgramGoesOn) {
    // In this style the child runs the test program anew instead of continuing as a copy of this
    // process, so no earlier search for the data carries over. The lines before EXPECT_EXIT run in
    // the child as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing_support::TempFolder data;
    std::filesystem::create_directories(data.path() / "espeak-ng-data");
    // The variable has to be set before the synthesiser is made, or the usual data could be found
    // first. The child reports through its exit code, 0 if all three checks held.
    EXPECT_EXIT(
        {
            ::setenv("ESPEAK_DATA_PATH", data.path().c_str(), 1);
            EspeakSynthesizer synth;
            const bool silent = !synth.available() && !synth.has_voice("de") &&
                                synth.render("Hallo", "de", kAlways).empty();
            std::exit(silent ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(EspeakText, CleaningKeepsValidCharactersAndDropsTheRest) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Control characters turn into one space each, while invalid bytes vanish without a gap. The
    // split literals matter: a hex escape takes in all hex digits that follow, so "\xff" would
    // swallow the b and "\xc3" the c.
    const Case cases[] = {
        {"Größe „Hund“ ß", "Größe „Hund“ ß"},
        {"eins\nzwei\tdrei\r", "eins zwei drei "},
        {"a\xff" "b\xc3" "c", "abc"},
        {"\xc0\xaf", ""},                   // an overlong '/'
        {"x\xed\xa0\x80y", "xy"},           // a surrogate
        {"x\xf4\x90\x80\x80y", "xy"},       // past Unicode
        {"\xc2\x85!", " !"},                // a C1 control
        {"\xf0\x9f\x90\xb6", "\xf0\x9f\x90\xb6"},
    };
    for (const Case& c : cases) EXPECT_EQ(EspeakSynthesizer::clean_text(c.in), c.out) << c.in;

    std::string long_text;
    // Each ä takes two bytes, 6000 in all. The size check below therefore holds only while
    // MAX_TEXT_BYTES is even and at most 6000.
    for (int i = 0; i < 3000; ++i) long_text += "ä";
    const std::string cut = EspeakSynthesizer::clean_text(long_text);
    EXPECT_EQ(cut.size(), EspeakSynthesizer::MAX_TEXT_BYTES);
    EXPECT_EQ(cut, long_text.substr(0, EspeakSynthesizer::MAX_TEXT_BYTES)) << "cut between characters";
}

}  // namespace
