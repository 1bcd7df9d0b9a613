#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/scripted_synthesizer.h"
#include "platform/draw/utf8.h"
#include "platform/io/json.h"
#include "platform/ui/label.h"
#include "quiz/question_record.h"
#include "screens/game/main_screen.h"
#include "screens/game/question_fit_check.h"
#include "screens/game/question_text_fit.h"
#include "screens/screen_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace platform;

Json question_with(const std::string& text) {
    Json question = parse_json(R"({"id": 1, "answers": [{"text": "A", "correct": true}, {"text": "B"}, {"text": "C"}]})");
    question["question"] = text;
    return question;
}

Json read_json(const std::filesystem::path& file) {
    std::ifstream in(file);
    return parse_json(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// The real game screen with a voice (so the speaker takes its place beside the question), drawn
// with the real fonts.
class QuestionFitCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture_ = std::make_unique<testing_support::ScreenFixture>(BQ_DATA_DIR, user_.path(), 1234,
                                                                    Viewport::kDesignSize,
                                                                    std::make_unique<ScriptedSynthesizer>());
        ASSERT_NE(fixture_->open_window({540, 960}), nullptr);
        screen_ = dynamic_cast<game::MainScreen*>(fixture_->open(game::MainScreen::DESCRIPTION));
        ASSERT_NE(screen_, nullptr);
        ASSERT_TRUE(fixture_->shows("SpeakerButton"));
        check_ = game::QuestionFitCheck::open(fixture_->loop());
        ASSERT_NE(check_, nullptr);
    }

    // What the game screen does with `text` as the one question of a theme: the size it shows
    // it at, and whether it stands whole.
    static std::pair<int, bool> shown_on_screen(const std::string& text) {
        testing_support::GameTree tree;
        Json file = parse_json(R"({"questions": []})");
        file["questions"].push_back(question_with(text));
        tree.write("resources/themes/lang/lang.json", file.dump());
        testing_support::TempFolder user;
        testing_support::ScreenFixture fixture(tree.root(), user.path(), 1234, Viewport::kDesignSize,
                                               std::make_unique<ScriptedSynthesizer>());
        if (!fixture.open_window({540, 960})) return {0, false};
        auto* screen = dynamic_cast<game::MainScreen*>(fixture.open(game::MainScreen::DESCRIPTION));
        auto* label = fixture.find_as<Label>("QuizLabel");
        if (!screen || !label) return {0, false};
        EXPECT_EQ(label->text(), text);
        return {label->text_style().size, game::QuestionTextFit::fits(*label, screen->question_room())};
    }

    testing_support::TempFolder user_;
    std::unique_ptr<testing_support::ScreenFixture> fixture_;
    game::MainScreen* screen_ = nullptr;
    std::unique_ptr<game::QuestionFitCheck> check_;
};

TEST_F(QuestionFitCheckTest, MeasuresInTheRoomTheGameScreenGivesTheQuestion) {
    EXPECT_EQ(check_->room(), screen_->question_room());
    EXPECT_GT(check_->room().y, 100.0);
}

// Word by word up to the last text that still fits, and one word more: the check and the
// screen agree on both, at the same font size.
TEST_F(QuestionFitCheckTest, AgreesWithTheGameScreenAtTheEdgeOfTheRoom) {
    std::string fitting;
    std::string next = "Welches";
    while (check_->fits(next)) {
        fitting = next;
        next += " Tier";
        ASSERT_LT(next.size(), 2000u) << "the room never fills";
    }
    ASSERT_FALSE(fitting.empty());
    const int size = check_->font_size_for(fitting);
    EXPECT_LT(size, 46) << "shrunk on the way";
    EXPECT_EQ(shown_on_screen(fitting), std::make_pair(size, true));
    EXPECT_EQ(shown_on_screen(next), std::make_pair(game::QuestionTextFit::FONT_FLOOR, false));
    EXPECT_FALSE(check_->fits(next));
    // A short question keeps the description's size on both.
    EXPECT_EQ(shown_on_screen("Wie viele Beine hat ein Hund?").first, check_->font_size_for("Wie viele Beine hat ein Hund?"));
    EXPECT_EQ(check_->font_size_for("Wie viele Beine hat ein Hund?"), 46);
}

// The checker's fixture holds a question that just fits and one that is too long.
TEST_F(QuestionFitCheckTest, TheCheckersFixtureQuestionsLieEitherSideOfTheEdge) {
    const Json file = read_json(std::filesystem::path(BQ_SOURCE_DIR) /
                                "tests/fixtures/question_fit/resources/themes/lange_fragen/lange_fragen.json");
    const Json& questions = file["questions"];
    ASSERT_EQ(questions.size(), 3u);
    const std::string fits = game::QuestionRecord::read(questions[0]).text;
    const std::string too_long = game::QuestionRecord::read(questions[1]).text;
    EXPECT_EQ(shown_on_screen(fits), std::make_pair(game::QuestionTextFit::FONT_FLOOR, true));
    EXPECT_TRUE(check_->fits(fits));
    EXPECT_FALSE(check_->fits(fits + " Ganz genau?")) << "it lies at the edge";
    EXPECT_EQ(shown_on_screen(too_long).second, false);
    EXPECT_FALSE(check_->fits(too_long));
}

// The shipped questions with the most letters, at the game's width of 1080 units and in the
// rooms a small landscape window (800 x 600) and a phone (360 x 640) give them: the check
// measures in the room the screen's layout gives at that size, and every one of them fits.
TEST(QuestionFitAtWindowSizes, TheLongestShippedQuestionsFitAtEverySize) {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(BQ_DATA_DIR) / "resources/themes")) {
        if (entry.path().extension() != ".json") continue;
        const Json file = read_json(entry.path());
        if (!file.is_object() || !file.contains("questions") || !file["questions"].is_array()) continue;
        for (const Json& question : file["questions"]) texts.push_back(game::QuestionRecord::read(question).text);
    }
    ASSERT_GT(texts.size(), 400u);
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return utf8::count(a) > utf8::count(b);
    });
    texts.resize(20);
    for (const Vec2i pixels : {Vec2i{1080, 1920}, Vec2i{800, 600}, Vec2i{360, 640}}) {
        SCOPED_TRACE(std::to_string(pixels.x) + "x" + std::to_string(pixels.y));
        testing_support::TempFolder user;
        testing_support::ScreenFixture fixture(BQ_DATA_DIR, user.path(), 1234, Viewport::kDesignSize,
                                               std::make_unique<ScriptedSynthesizer>());
        ASSERT_NE(fixture.open_window(pixels), nullptr);
        auto* screen = dynamic_cast<game::MainScreen*>(fixture.open(game::MainScreen::DESCRIPTION));
        ASSERT_NE(screen, nullptr);
        const auto check = game::QuestionFitCheck::open(fixture.loop(), fixture.viewport().visible_size());
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->room(), screen->question_room());
        for (const std::string& text : texts) EXPECT_TRUE(check->fits(text)) << text;
        // The longest of them still has room to spare: it is shown above the floor.
        EXPECT_GT(check->font_size_for(texts.front()), game::QuestionTextFit::FONT_FLOOR) << texts.front();
        std::cout << pixels.x << "x" << pixels.y << ": room " << check->room().x << " x " << check->room().y
                  << " units, the longest question at size " << check->font_size_for(texts.front()) << "\n";
    }
}

}  // namespace
