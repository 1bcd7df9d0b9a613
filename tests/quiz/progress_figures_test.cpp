/*
 * Checks the figures of the progress display and the keys under which answers are remembered. A
 * fixture builds a small question bank, derives a key for each question and plays answers into a
 * PlayerMemory; ProgressFigures::of then joins memory and bank by these keys. Themes are listed
 * from the bank, but missed questions come from the memory, so a question the bank no longer has
 * can still appear among them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/json.h"
#include "quiz/progress_figures.h"
#include "quiz/question_key.h"
#include "storage/learning_memory.h"

namespace {

using game::ProgressFigures;
using platform::Json;

// The correct answer is second, so taking simply the first one as correct would show "Falsch".
Json question(const std::string& theme, int id, const std::string& text, const std::string& right) {
    return Json{{"id", id},
                {"question", text},
                {"answers", Json::array({Json{{"text", "Falsch"}, {"correct", false}}, Json{{"text", right}, {"correct", true}}})},
                {"_theme", theme}};
}

// Two themes: tiere with four questions, gaming with two; the player met five of them.
struct Fixture {
    Fixture() {
        for (int i = 1; i <= 4; ++i) bank.push_back(question("tiere", i, "Tier " + std::to_string(i) + "?", "Antwort " + std::to_string(i)));
        bank.push_back(question("gaming", 1, "Spiel 1?", "Pixel"));
        bank.push_back(question("gaming", 2, "Spiel 2?", "Level"));
        // keys runs parallel to bank: keys[i] belongs to bank[i]. The lambda below uses both with
        // one index, so this has to be complete first.
        for (const Json& q : bank) keys.push_back(game::question_key(q));
        // Records one answer per letter, in order: "r" is right, any other letter wrong. An empty
        // string records nothing.
        auto answer = [&](std::size_t i, const std::string& answers) {
            for (char a : answers) memory.record_answer(keys[i], bank[i]["question"].get<std::string>(), a == 'r', 0);
        };
        answer(0, "rrrr");  // mastered at once
        answer(1, "wrr");
        answer(2, "wwwr");
        answer(3, "");  // never asked
        answer(4, "rw");
        answer(5, "w");
        // A question of a theme since removed.
        memory.record_answer("alt/id:9", "Alte Frage?", false, 0);
        // The second wrong answer puts this question alone in second place, behind "Tier 3?" with
        // three and ahead of those with one.
        memory.record_answer("alt/id:9", "Alte Frage?", false, 0);
        memory.record_game(1, 120);
        memory.record_game(2, 480);
    }
    std::vector<Json> bank;
    std::vector<std::string> keys;
    game::PlayerMemory memory;
};

TEST(ProgressFigures, CountPerThemeWhatWasSeenRightAtOnceAndMastered) {
    Fixture f;
    const ProgressFigures figures = ProgressFigures::of(f.memory, f.bank, f.keys);
    ASSERT_EQ(figures.themes.size(), 2u) << "a theme the bank no longer has shows no bar";
    const auto& tiere = figures.themes[0];
    EXPECT_EQ(tiere.folder, "tiere");
    EXPECT_EQ(tiere.total, 4u);
    EXPECT_EQ(tiere.seen, 3u);
    // Only the first answer to a question counts here: "rrrr" does, "wrr" and "wwwr" don't. One of
    // three seen questions gives 33 percent, and the unseen fourth is left out.
    EXPECT_EQ(tiere.first_right, 1u);
    EXPECT_EQ(tiere.first_right_percent(), 33);
    EXPECT_EQ(tiere.mastered, 1u);
    const auto& gaming = figures.themes[1];
    EXPECT_EQ(gaming.seen, 2u);
    EXPECT_EQ(gaming.first_right_percent(), 50);
    EXPECT_EQ(gaming.mastered, 0u);
    EXPECT_EQ(figures.points, (std::vector<long long>{120, 480}));
}

TEST(ProgressFigures, MostMissedComeFirstWithTheirCorrectAnswers) {
    Fixture f;
    const ProgressFigures figures = ProgressFigures::of(f.memory, f.bank, f.keys);
    ASSERT_EQ(figures.missed.size(), 5u) << "only questions with a wrong answer";
    EXPECT_EQ(figures.missed[0].question, "Tier 3?");
    EXPECT_EQ(figures.missed[0].correct_answer, "Antwort 3");
    EXPECT_EQ(figures.missed[0].wrong, 3);
    EXPECT_EQ(figures.missed[1].question, "Alte Frage?") << "a removed theme's question keeps its remembered text";
    // The memory supplies the question's text, but the correct answer is looked up in the bank,
    // which has no such question.
    EXPECT_EQ(figures.missed[1].correct_answer, "");
    // Three questions have one wrong answer each, so only the falling count is checked and not the
    // order among equals.
    for (std::size_t i = 1; i < figures.missed.size(); ++i) EXPECT_GE(figures.missed[i - 1].wrong, figures.missed[i].wrong);
}

TEST(ProgressFigures, AtMostTenMissedAndNothingForAnEmptyMemory) {
    Fixture f;
    for (int i = 0; i < 15; ++i) f.memory.record_answer("alt/id:" + std::to_string(100 + i), "Q", false, 0);
    // The fixture's 5 missed questions and 15 new ones make 20, which are cut to the limit.
    EXPECT_EQ(ProgressFigures::of(f.memory, f.bank, f.keys).missed.size(), ProgressFigures::MOST_MISSED);
    const ProgressFigures empty = ProgressFigures::of(game::PlayerMemory{}, f.bank, f.keys);
    EXPECT_TRUE(empty.missed.empty());
    EXPECT_EQ(empty.themes[0].seen, 0u);
    // No question was seen, so the percentage must be 0 without dividing by zero.
    EXPECT_EQ(empty.themes[0].first_right_percent(), 0);
}

TEST(QuestionKey, IdWhenThereIsOneAndTheTextOtherwise) {
    EXPECT_EQ(game::question_key(Json{{"_theme", "tiere"}, {"id", 7}, {"question", "A"}}), "tiere/id:7");
    EXPECT_EQ(game::question_key(Json{{"_theme", "tiere"}, {"id", "t4"}, {"question", "A"}}), "tiere/id:t4");
    const std::string a = game::question_key(Json{{"_theme", "tiere"}, {"question", "Wie heißt du?"}});
    const std::string b = game::question_key(Json{{"_theme", "tiere"}, {"question", "Wie heißt er?"}});
    EXPECT_EQ(a.rfind("tiere/text:", 0), 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, game::question_key(Json{{"question", "Wie heißt du?"}, {"_theme", "tiere"}, {"id", 1.5}}))
        << "an id that is no whole number or text does not count";
    // The theme is part of the key, so the same text in two themes is remembered separately.
    EXPECT_NE(a, game::question_key(Json{{"_theme", "gaming"}, {"question", "Wie heißt du?"}}));
}

}  // namespace
