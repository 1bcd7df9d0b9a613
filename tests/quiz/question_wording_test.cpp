/*
 * Checks how QuestionWording takes UTF-8 text apart: the word stem shared by a question and an
 * answer, the length in characters, and the key under which two texts count as the same. Expected
 * words are in lower case, whatever the case of the input. The last test sends malformed bytes
 * through the same functions and through hint_words, where broken bytes must separate words and
 * not join them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz/question_wording.h"

using game::QuestionWording;

namespace {

TEST(QuestionWording, FindsTheWordOfTheQuestionThatBeginsAnAnswer) {
    struct Case {
        const char* question;
        const char* answer;
        // Two words match when one begins the other or when they agree in enough first letters:
        // bremer and bremen share five, blau and blue just two. Rot does begin Rotkäppchens, but
        // its three letters are not enough, while the four of Drei are.
        const char* question_word;  // "" when nothing is shared
        const char* answer_word;
    };
    const Case cases[] = {
        {"Wie viele Ecken hat ein Dreieck?", "Drei", "dreieck", "drei"},          // a short word begins a long one
        {"Was baut man am Strand aus Sand?", "Eine Sandburg", "sand", "sandburg"},
        {"Wohin wollen die Bremer Stadtmusikanten?", "Nach Bremen", "bremer", "bremen"},  // five letters agree
        {"Was spritzt ein TINTENFISCH?", "Tinte", "tintenfisch", "tinte"},        // letter case does not matter
        {"Was zieht man über die Hände?", "Handschuhe", "", ""},                  // "ä" is not "a"
        {"Was heißt „blau“ auf Englisch?", "blue", "", ""},                       // only two letters agree
        {"Welche Farbe hat Rotkäppchens Käppchen?", "Rot", "", ""},               // three letters are too few
        {"Was trägt eine Schnecke?", "Eine Tasche", "", ""},                      // "eine" is grammar, not a hint
        {"Was zeigen Herzen in vielen Spielen?", "Wie viele Leben man hat", "", ""},
        {"Wer sagt „Ich komme“?", "Der Sucher", "", ""},
        {"Was heißt „Banane“?", "banana", "banane", "banana"},
        {"ÄPFEL oder Birnen?", "äpfelchen", "äpfel", "äpfelchen"},
    };
    for (const Case& c : cases) {
        const auto found = QuestionWording::shared_stem(c.question, c.answer);
        EXPECT_EQ(found.question_word, c.question_word) << c.question << " / " << c.answer;
        EXPECT_EQ(found.text_word, c.answer_word) << c.question << " / " << c.answer;
    }
}

TEST(QuestionWording, CountsCharactersAsAReaderDoes) {
    EXPECT_EQ(QuestionWording::length("Märchen"), 7u);
    // These are 27 bytes but 23 characters, since each of the two quotation marks takes three
    // bytes.
    EXPECT_EQ(QuestionWording::length("„Tischlein, deck dich!“"), 23u);
    EXPECT_EQ(QuestionWording::length("Weiß"), 4u);
    EXPECT_EQ(QuestionWording::length(""), 0u);
    EXPECT_EQ(QuestionWording::length("a\xC3"), 2u) << "a cut sequence counts as one character";
}

TEST(QuestionWording, ComparisonKeysIgnoreCasePunctuationAndSpacing) {
    EXPECT_EQ(QuestionWording::comparison_key("Wie heißt du?"), "wie heißt du");
    // A run of spaces and punctuation between words shrinks to one space, and none is left at the
    // ends.
    EXPECT_EQ(QuestionWording::comparison_key("  „WIE  heißt – du“ …"), "wie heißt du");
    EXPECT_EQ(QuestionWording::comparison_key("Tic-Tac-Toe"), "tic tac toe");
    EXPECT_EQ(QuestionWording::comparison_key("3 Steine"), "3 steine");
    EXPECT_NE(QuestionWording::comparison_key("Die Ähre"), QuestionWording::comparison_key("Die Ahre"));
    EXPECT_EQ(QuestionWording::comparison_key("?!…"), "");
}

TEST(QuestionWording, BrokenTextNeverJoinsWordsOrCrashes) {
    // Stray continuation bytes, a cut sequence, an overlong form and a surrogate in the middle.
    const std::string garbage = "Drei\x80\xBF" "eck \xC3 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xFF\xFE";
    // The stray bytes part Drei from eck, and eck is too short to be a hint word.
    EXPECT_EQ(QuestionWording::hint_words(garbage), std::vector<std::string>{"drei"});
    EXPECT_EQ(QuestionWording::shared_stem(garbage, "Dreieck").question_word, "drei");
    EXPECT_EQ(QuestionWording::comparison_key(garbage), "drei eck");
    const std::string all_bytes = [] {
        std::string s;
        for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
        return s + s;
    }();
    // Bytes 0 to 255 run upwards, so a lead byte such as C3 is followed by C4 and not by a
    // continuation byte, and 255 is followed by 0 at the seam.
    EXPECT_EQ(QuestionWording::length(all_bytes), 512u) << "in this order no byte forms a sequence with the next";
    (void)QuestionWording::hint_words(all_bytes);
    (void)QuestionWording::comparison_key(all_bytes);
}

}  // namespace
