// The game screen played headless: real services on a small tree of themes, answers pressed by
// name, the clock stepped by seconds.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/animation_player.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream_player.h"
#include "platform/draw/animated_sprite.h"
#include "platform/io/user_data_folder.h"
#include "platform/ui/color_rect.h"
#include "platform/ui/label.h"
#include "platform/ui/texture_rect.h"
#include "platform/ui/window.h"
#include "screens/game/main_screen.h"
#include "screens/screen_fixture.h"
#include "storage/highscore_store.h"
#include "themes/theme_data.h"

namespace {

using namespace platform;
using game::MainScreen;
using game::TetrisGame;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::GameTree;
using testing_support::ScreenFixture;
using testing_support::TempFolder;

// A question record as a question file holds it.
std::string question(int id, const std::string& text, const std::vector<std::string>& wrong, const std::string& right,
                     int difficulty = 1) {
    // The correct answer goes first in the list and only it carries the "correct" key; the wrong
    // ones leave the key out. The texts are pasted in as they are, so a caller must not pass
    // quotes or backslashes that would break the JSON string.
    std::string answers = "{\"text\": \"" + right + "\", \"correct\": true}";
    for (const std::string& w : wrong) answers += ", {\"text\": \"" + w + "\"}";
    return "{\"id\": " + std::to_string(id) + ", \"question\": \"" + text + "\", \"difficulty\": " +
           std::to_string(difficulty) + ", \"answers\": [" + answers + "]}";
}

std::string questions(const std::vector<std::string>& records) {
    // The first record is preceded by a bare line break and later ones by a comma and a line
    // break, so no trailing comma arises. An empty list still gives valid JSON with an empty
    // array.
    std::string out = "{\"questions\": [";
    for (std::size_t i = 0; i < records.size(); ++i) out += (i ? ",\n" : "\n") + records[i];
    return out + "\n]}";
}

// Twenty plain questions of one level.
std::string plain_questions(int difficulty = 1, int count = 20) {
    std::vector<std::string> records;
    // Ids run from 1 to count and appear in both the question and the right answer. Because the
    // texts differ, tests can tell from QuizLabel alone that a new question has come, and they
    // recognise a right answer by the word "Richtig".
    for (int i = 1; i <= count; ++i) {
        records.push_back(question(i, "Frage " + std::to_string(i) + "?", {"Falsch A", "Falsch B"}, "Richtig " + std::to_string(i),
                                   difficulty));
    }
    return questions(records);
}

// Shared ground for the tests below. The theme tree is written first, then open() starts the
// services over it, and only then may game(), answer() and the button helpers be used, since they
// go through the screen and fixture pointers. A test that wants other questions overwrites the
// theme file before it calls open().
class MainScreenTest : public ::testing::Test {
protected:
    MainScreenTest() { tree.write("resources/themes/tiere/tiere.json", plain_questions()); }

    // Starts the services and opens the game screen.
    MainScreen& open(const ScreenService::Setup& setup = {}) {
        // The new fixture is fully built before the old one is destroyed, and both use the same
        // user folder, so files saved there outlast a second open() in one test. Pointers taken
        // from the earlier fixture must not be followed after this.
        fixture = std::make_unique<ScreenFixture>(tree.root(), user.path());
        screen = dynamic_cast<MainScreen*>(fixture->open(MainScreen::DESCRIPTION, setup));
        EXPECT_NE(screen, nullptr);
        // A function that returns a reference cannot use ASSERT, which returns without a value.
        // The failed expectation is recorded first, then the run stops here instead of going
        // through a null pointer.
        if (!screen) std::abort();
        return *screen;
    }
    TetrisGame& game() { return *screen->playfield(); }
    // The screen counts answers from 0 and the button names count from 1, hence the added 1. The
    // index has to be 0 to 2 for the name to exist, so a question must be showing.
    std::string correct_button() const { return "ButtonAnswer" + std::to_string(screen->correct_answer_index() + 1); }
    // Picks the neighbour of the correct button and wraps around: index 0 gives ButtonAnswer2,
    // index 1 gives ButtonAnswer3, and index 2 gives (2 + 1) % 3 + 1, which is ButtonAnswer1.
    std::string wrong_button() const { return "ButtonAnswer" + std::to_string((screen->correct_answer_index() + 1) % 3 + 1); }
    // Steps until the falling piece lands (or the game ends); false when it takes too long.
    bool run_until_landed() {
        // The limit of 3600 steps turns a piece that never lands into a failed test instead of an
        // endless loop. With no piece in play the function returns true before the first step, so
        // true alone does not prove that an answer dropped a piece. Tests that go on to the next
        // question step once more afterwards.
        for (int i = 0; i < 60 * 60; ++i) {
            if (!game().get_current_piece() || game().has_ended()) return true;
            fixture->step();
        }
        return false;
    }
    int count_played(const std::string& name) const {
        // Sounds are compared by bare file name. Tests that care about one action call
        // forget_played() just before it, so that the music started by opening the screen and
        // earlier clicks are not counted.
        const auto& p = fixture->played();
        return static_cast<int>(std::count(p.begin(), p.end(), name));
    }
    // Takes the number from the button's name, 1 to 3, not the 0-based answer index. The result of
    // the search is dereferenced unchecked, so the game screen must be open.
    Button& answer(int i) { return *fixture->find_as<Button>("ButtonAnswer" + std::to_string(i)); }

    // Both folders are declared before the fixture, so they are destroyed after it and the
    // services never outlive the files they were started on.
    GameTree tree;
    TempFolder user;
    std::unique_ptr<ScreenFixture> fixture;
    // A plain pointer that open() renews. When "Nochmal" replaces the screen, the test has to
    // store the new one here itself, because game() and the button helpers would otherwise still
    // reach for the old screen.
    MainScreen* screen = nullptr;
};

TEST_F(MainScreenTest, PlayerNameIsTrimmedAndHasDefaults) {
    struct Case {
        const char* given;
        const char* stored;
    } cases[] = {{"  Mia \t", "Mia"}, {"   ", "Spieler"}, {"", "Spieler"}, {"Ole", "Ole"}};
    for (const Case& c : cases) {
        // The name rules hold on a bare screen that was never opened, so no services are started
        // here.
        MainScreen s;
        s.set_player_name(c.given);
        EXPECT_EQ(s.player_name(), c.stored) << c.given;
    }
    // A screen that was never given a name has a different default from one that was given a blank
    // name, which becomes "Spieler".
    EXPECT_EQ(MainScreen().player_name(), "Quenlo");
}

TEST_F(MainScreenTest, TheFirstQuestionShowsAtStartAndNoPieceFallsBeforeAnAnswer) {
    open();
    EXPECT_THAT(fixture->text_of("QuizLabel"), HasSubstr("Frage"));
    EXPECT_GE(screen->correct_answer_index(), 0);
    EXPECT_FALSE(answer(1).disabled());
    EXPECT_FALSE(game().get_current_piece());
    // Three seconds pass without an answer, to show that the clock alone does not bring the first
    // piece.
    fixture->run_for(3.0);
    EXPECT_FALSE(game().get_current_piece());
    EXPECT_EQ(fixture->text_of("ScoreLabel"), "Score:\n0");
    EXPECT_EQ(fixture->text_of("MultiplierLabel"), "Multiplier: x1.0");
}

TEST_F(MainScreenTest, PressesWhileTheBubbleShowsAreIgnored) {
    open();
    fixture->forget_played();
    const std::string button = correct_button();
    // The button is fetched once so that its signal can be emitted twice with no step between.
    // That reaches the handler even though the button would be disabled a frame later.
    auto* target = fixture->find_as<Button>(button);
    // Two presses in one frame: the second is turned away by the flag, before the buttons go.
    target->pressed.emit();
    target->pressed.emit();
    fixture->step();
    EXPECT_EQ(count_played("select.mp3"), 1);
    EXPECT_TRUE(answer(1).disabled());
    // This press tries the other guard: by now the buttons are disabled, so the wrong answer must
    // not be taken either.
    fixture->press(wrong_button());
    EXPECT_EQ(count_played("select.mp3"), 1);
    // 1.1 is the start value 1.0 raised once for a level 1 question. Together with the single
    // click sound it shows that only the first press was counted.
    EXPECT_NEAR(screen->multiplier().value(), 1.1, 1e-9);
}

TEST_F(MainScreenTest, APieceThatLandsInThePressesFrameLeavesTheNextQuestionEnabled) {
    open();
    const std::string first = fixture->text_of("QuizLabel");
    // The handler takes the 0-based index, one less than the number in the button's name. Calling
    // it directly keeps the clock still, so the answer and the landing below both happen before
    // the next step.
    screen->_on_answer_button_pressed((screen->correct_answer_index() + 1) % 3);
    // Gravity ticks run out before the frame ends, as a very short period would let them.
    for (int i = 0; i < 40 && game().get_current_piece(); ++i) game().get_gravity_timer()->timeout.emit();
    // Confirms that the forced ticks really landed the piece. Without this the checks below could
    // fail for the wrong reason, because a falling piece holds the next question back.
    ASSERT_FALSE(game().get_current_piece());
    fixture->step();
    EXPECT_NE(fixture->text_of("QuizLabel"), first);
    EXPECT_FALSE(answer(1).disabled());
}

TEST_F(MainScreenTest, ACorrectAnswerRaisesTheMultiplierByLevelBeforeThePieceFalls) {
    struct Case {
        const char* difficulty;  // as written in the file
        double expected;
    } cases[] = {{"1", 1.1}, {"2", 1.2}, {"3", 1.4}, {"0", 1.1}, {"4", 1.1}, {"null", 1.1}};
    // Levels 1, 2 and 3 add 0.1, 0.2 and 0.4 to the start value 1.0. A level outside that range,
    // or null, counts as level 1. The theme holds a single record, so the question on screen is
    // sure to be the one with the level under test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        std::string record = question(1, "Wie?", {"A", "B"}, "C");
        // The 15 characters replaced are exactly the text "difficulty": 1 with its quotes, colon
        // and space. Working on the text allows null, which the integer parameter of question()
        // could not express.
        record.replace(record.find("\"difficulty\": 1"), 15, std::string("\"difficulty\": ") + c.difficulty);
        tree.write("resources/themes/tiere/tiere.json", questions({record}));
        open();
        fixture->press(correct_button());
        EXPECT_NEAR(screen->multiplier().value(), c.expected, 1e-9);
        EXPECT_TRUE(game().get_current_piece());
    }
}

TEST_F(MainScreenTest, WithMoreThanThreeAnswersTheCorrectOneIsAlwaysOnAButton) {
    tree.write("resources/themes/tiere/tiere.json",
               questions({question(1, "Welche?", {"W1", "W2", "W3", "W4"}, "Treffer")}));
    // Five answers compete for three buttons, so a plain random pick would sometimes drop the
    // correct one. Twelve different seeds make such a loss likely to show, and fixed seeds make a
    // failure repeatable. The fixture is built by hand because open() takes no seed.
    for (int seed_run = 0; seed_run < 12; ++seed_run) {
        fixture = std::make_unique<ScreenFixture>(tree.root(), user.path(), 100 + seed_run);
        screen = dynamic_cast<MainScreen*>(fixture->open(MainScreen::DESCRIPTION));
        ASSERT_NE(screen, nullptr);
        const auto shown = screen->shown_answers();
        ASSERT_GE(screen->correct_answer_index(), 0);
        EXPECT_EQ(shown[static_cast<std::size_t>(screen->correct_answer_index())], "Treffer");
        // The correct answer must also not be placed twice, for example once by the draw and once
        // more to guarantee its presence.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "Treffer"), 1);
    }
}

// The question files put the correct answer first: over a seeded game it still comes to stand
// on every button, and the button the screen counts as correct shows it.
TEST_F(MainScreenTest, OverASeededGameTheCorrectAnswerStandsOnEveryButton) {
    open();
    // Counts how often the correct answer stood on each button. An even spread of 15 questions
    // would be 5 per button; asking for at least 2 leaves room for chance but still fails when one
    // button is left out.
    std::array<int, 3> on_button{};
    for (int asked = 0; asked < 15; ++asked) {
        const int correct = screen->correct_answer_index();
        ASSERT_GE(correct, 0);
        ASSERT_LE(correct, 2);
        EXPECT_THAT(screen->shown_answers()[static_cast<std::size_t>(correct)], HasSubstr("Richtig"));
        ++on_button[static_cast<std::size_t>(correct)];
        // Answering correctly and waiting for the landing is what brings the next question. The
        // extra step lets the screen show it before the loop reads the index again.
        fixture->press(correct_button());
        ASSERT_TRUE(run_until_landed());
        fixture->step();
    }
    for (int button = 0; button < 3; ++button) EXPECT_GE(on_button[static_cast<std::size_t>(button)], 2) << button;
}

// Of two correct answers the first one shown counts; the other is answered as wrong.
TEST_F(MainScreenTest, OfTwoCorrectAnswersTheFirstShownCounts) {
    tree.write("resources/themes/tiere/tiere.json",
               questions({R"({"id": 1, "question": "Welche?", "answers": [{"text": "Erste", "correct": true},
                              {"text": "Falsch"}, {"text": "Zweite", "correct": true}]})"}));
    // With two correct answers among three buttons, the first correct one can only stand on button
    // 1 or 2. That is why the check after the loop looks at slots 0 and 1 and leaves out slot 2.
    std::array<int, 3> correct_on{};
    for (int seed_run = 0; seed_run < 12; ++seed_run) {
        fixture = std::make_unique<ScreenFixture>(tree.root(), user.path(), 300 + seed_run);
        screen = dynamic_cast<MainScreen*>(fixture->open(MainScreen::DESCRIPTION));
        ASSERT_NE(screen, nullptr);
        const auto shown = screen->shown_answers();
        const auto first = std::find_if(shown.begin(), shown.end(), [](const std::string& t) { return t != "Falsch"; });
        ASSERT_EQ(screen->correct_answer_index(), first - shown.begin());
        ++correct_on[static_cast<std::size_t>(screen->correct_answer_index())];
        // The second correct answer is not the one that counts.
        const auto second = std::find_if(first + 1, shown.end(), [](const std::string& t) { return t != "Falsch"; });
        // The second correct answer is known to exist, as only one of the three texts is "Falsch".
        // Its 0-based position plus 1 gives the button name, and pressing it must count as wrong
        // although the file marks it as correct.
        fixture->press("ButtonAnswer" + std::to_string(second - shown.begin() + 1));
        EXPECT_EQ(fixture->text_of("BlasenLabel"), "Falsch!");
    }
    EXPECT_GT(correct_on[0], 0);
    EXPECT_GT(correct_on[1], 0);
}

TEST_F(MainScreenTest, AQuestionThatCannotBeShownLeavesThePreviousOneDisabled) {
    // Only record 1 can be shown. Record 2 has two answers for three buttons, and record 3 has an
    // empty question text.
    tree.write("resources/themes/tiere/tiere.json",
               questions({question(1, "Gute Frage?", {"A", "B"}, "C"),
                          R"({"id": 2, "question": "Zwei?", "answers": [{"text": "X", "correct": true}, {"text": "Y"}]})",
                          R"({"id": 3, "question": "", "answers": ["a", "b", {"text": "c", "correct": true}]})"}));
    open();
    // The bank hands the three out in shuffled rounds; the screen only ever shows the good one,
    // and when a bad one follows it, the good one stays on screen with its buttons off.
    bool kept_with_buttons_off = false;
    for (int answers = 0; answers < 12 && !kept_with_buttons_off; ++answers) {
        fixture->press("ButtonAnswer1");
        ASSERT_TRUE(run_until_landed());
        fixture->step();
        const std::string shown = fixture->text_of("QuizLabel");
        // The label is empty as long as only unusable questions have been drawn, since there is no
        // earlier question to keep.
        EXPECT_TRUE(shown.empty() || shown == "Gute Frage?") << shown;
        const int id = screen->current_question().value("id", 0);
        // An id other than 1 beside the good text means that the screen has moved on to a record
        // it could not show and kept the old text. Once this has been seen the loop ends, because
        // further presses on disabled buttons would lead nowhere.
        if (id != 1 && shown == "Gute Frage?") {
            EXPECT_TRUE(answer(1).disabled());
            kept_with_buttons_off = true;
        }
    }
    EXPECT_TRUE(kept_with_buttons_off);
}

// The longest of the three answers decides, and the size falls as its length grows: 3 characters
// give 64, 15 give 25, 16 give 23, 26 give 21 and 46 give 18. The pair 15 and 16 sits on either
// side of one step.
TEST_F(MainScreenTest, TheAnswerFontSizeFollowsTheLongestAnswer) {
    struct Case {
        std::vector<std::string> answers;
        int size;
    } cases[] = {{{"abc", "abcd", "abcdefghijklmno"}, 25},
                 {{"abc", "xyz", "uvw"}, 64},
                 {{"äöü", "ßßß", "123"}, 64},  // code points, not bytes
                 {{"a", "b", std::string(46, 'c')}, 18},
                 {{"a", "b", std::string(26, 'c')}, 21},
                 {{"a", "b", std::string(16, 'c')}, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        tree.write("resources/themes/tiere/tiere.json",
                   questions({question(1, "Q?", {c.answers[0], c.answers[1]}, c.answers[2])}));
        open();
        // All three buttons are checked because they share one size, also those with short
        // answers, and because the answers may stand in shuffled order.
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(answer(i).text_style().size, c.size);
    }
}

TEST_F(MainScreenTest, TheDebugLineNamesThemeAndWholeNumberId) {
    // A number is cut to its whole part toward zero, so -3.9 becomes -3 and not -4. A text id is
    // shown as it is, and a record without an id shows N/A.
    struct Case {
        const char* id;
        const char* shown;
    } cases[] = {{"\"id\": 7.0,", "Theme: tiere | ID: 7"}, {"\"id\": -3.9,", "Theme: tiere | ID: -3"},
                 {"", "Theme: tiere | ID: N/A"}, {"\"id\": \"x7\",", "Theme: tiere | ID: x7"}};
    for (const Case& c : cases) {
        // The id fragment brings its own comma, so the empty case still leaves valid JSON. The
        // answers here mix plain strings with an object; a plain string counts as a wrong answer.
        tree.write("resources/themes/tiere/tiere.json",
                   std::string(R"({"questions": [{)") + c.id +
                       R"("question": "Q?", "answers": ["a", "b", {"text": "c", "correct": true}]}]})");
        open();
        EXPECT_EQ(fixture->text_of("DebugLabel"), c.shown);
    }
}

// The debug line stays hidden from children; a theme author asks for it with --debug.
TEST_F(MainScreenTest, TheDebugLineShowsOnlyWhenQuestionIdsAreAskedFor) {
    tree.write("resources/themes/tiere/tiere.json",
               R"({"questions": [{"id": 4, "question": "Q?", "answers": ["a", "b", {"text": "c", "correct": true}]}]})");
    open();
    EXPECT_FALSE(fixture->shows("DebugLabel"));
    // The setup callback captures by reference on purpose. When the lambda is created, fixture
    // still points to the previous program; by the time open() runs it, fixture has been replaced,
    // so the switch is set on the services of the new one.
    open([&](auto&) { fixture->questions().set_show_question_ids(true); });
    EXPECT_TRUE(fixture->shows("DebugLabel"));
    EXPECT_EQ(fixture->text_of("DebugLabel"), "Theme: tiere | ID: 4");
}

TEST_F(MainScreenTest, LanguageMarksShowOnlyTheirWords) {
    // A language mark such as [en:dog] must lose its brackets and language code but keep its word,
    // both inside a longer question and where it makes up a whole answer.
    tree.write("resources/themes/tiere/tiere.json",
               questions({question(1, "Was heißt „[en:dog]“?", {"Katze", "Maus"}, "[en:the dog]")}));
    open();
    EXPECT_EQ(fixture->text_of("QuizLabel"), "Was heißt „dog“?");
    EXPECT_EQ(screen->shown_answers()[static_cast<std::size_t>(screen->correct_answer_index())], "the dog");
}

// A wrong answer with the correction on: the bubble shows the answer from 2.1 s to 4.6 s, and the
// next question waits for both the landing and the end of that display.
TEST_F(MainScreenTest, TheCorrectionDisplayHoldsTheNextQuestionBack) {
    // At 0.05 s per row, 19 rows take about 0.95 s, so the piece is down before the correction
    // even appears. At 0.33 s they take about 6.3 s, well past the end of the display at 4.6 s.
    // For next_question_at only the sign matters: it selects which set of checks runs.
    struct Case {
        const char* name;
        double gravity;  // seconds per row: the landing comes after about 19 rows
        double next_question_at;
    } cases[] = {{"landing at about 1 s", 0.05, 4.6}, {"landing after the display", 0.33, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        fixture->questions().set_show_correct_answer(true);
        // The fall speed has to be set before the press, since the answer is what starts the piece
        // falling.
        game().get_gravity_timer()->set_wait_time(c.gravity);
        const std::string first = fixture->text_of("QuizLabel");
        // The right answer is noted before the press, so the later comparison does not depend on
        // what the screen holds by then.
        const std::string right = screen->shown_answers()[static_cast<std::size_t>(screen->correct_answer_index())];
        fixture->press(wrong_button());
        EXPECT_EQ(fixture->text_of("BlasenLabel"), "Falsch!");
        // The checks straddle each switch closely: 2.05 s is just before the correction at 2.1 s
        // and 2.15 s just after it; 4.55 s and 4.65 s do the same for its end at 4.6 s.
        fixture->run_for(2.05);
        EXPECT_EQ(fixture->text_of("BlasenLabel"), "Falsch!");
        fixture->run_for(0.1);
        EXPECT_EQ(fixture->text_of("BlasenLabel"), right);
        EXPECT_EQ(fixture->find_as<Label>("BlasenLabel")->text_style().size, 100);
        fixture->run_for(2.4);  // 4.55 s after the press
        EXPECT_EQ(fixture->text_of("QuizLabel"), first);
        EXPECT_TRUE(screen->is_showing_correction());
        fixture->run_for(0.1);  // 4.65 s
        EXPECT_FALSE(screen->is_showing_correction());
        if (c.next_question_at > 0) {
            EXPECT_NE(fixture->text_of("QuizLabel"), first);
            EXPECT_FALSE(answer(1).disabled());
            // The bubble does not vanish the moment the display ends. The next 0.3 s give it time
            // to go before its visibility is checked.
            fixture->run_for(0.3);
            EXPECT_FALSE(fixture->shows("SpeechBubble"));
        } else {
            // The display is over but the piece is still falling, so the old question stays and
            // its buttons remain off. Only the landing below releases the next one.
            EXPECT_EQ(fixture->text_of("QuizLabel"), first);
            EXPECT_TRUE(answer(1).disabled());
            fixture->run_for(0.3);
            EXPECT_FALSE(fixture->shows("SpeechBubble"));
            ASSERT_TRUE(run_until_landed());
            fixture->step();
            EXPECT_NE(fixture->text_of("QuizLabel"), first);
        }
    }
}

// The correction shows whichever button holds the correct answer.
TEST_F(MainScreenTest, TheCorrectionShowsTheCorrectAnswerOnEachButton) {
    std::array<bool, 3> seen{};
    // Tries seeds until the correct answer has stood on each of the three buttons once. The limit
    // of 40 ends the search, and the check after the loop reports a button that never came up.
    for (int seed_run = 0; seed_run < 40 && !(seen[0] && seen[1] && seen[2]); ++seed_run) {
        fixture = std::make_unique<ScreenFixture>(tree.root(), user.path(), 500 + seed_run);
        screen = dynamic_cast<MainScreen*>(fixture->open(MainScreen::DESCRIPTION));
        ASSERT_NE(screen, nullptr);
        const int correct = screen->correct_answer_index();
        ASSERT_GE(correct, 0);
        // A position already covered is skipped before the slow part, so the timed display is
        // played only three times at most.
        if (seen[static_cast<std::size_t>(correct)]) continue;
        seen[static_cast<std::size_t>(correct)] = true;
        SCOPED_TRACE("correct answer on button " + std::to_string(correct + 1));
        fixture->questions().set_show_correct_answer(true);
        const std::string right = screen->shown_answers()[static_cast<std::size_t>(correct)];
        fixture->press(wrong_button());
        // 2.15 s is just past the moment at which the bubble switches from "Falsch!" to the
        // correct answer.
        fixture->run_for(2.15);
        EXPECT_TRUE(screen->is_showing_correction());
        EXPECT_EQ(fixture->text_of("BlasenLabel"), right);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(MainScreenTest, ACorrectAnswerShowsRichtigUntilTheLandingAndTheNextQuestionComesAtOnce) {
    open();
    const std::string first = fixture->text_of("QuizLabel");
    fixture->press(correct_button());
    EXPECT_EQ(fixture->text_of("BlasenLabel"), "Richtig!");
    EXPECT_EQ(fixture->find_as<Label>("BlasenLabel")->text_style().size, 140);
    fixture->run_for(0.3);
    // A bubble for a correct answer does not fade by itself after a while: at 0.3 s it is still
    // fully opaque, and it waits for the landing.
    EXPECT_FLOAT_EQ(fixture->find("SpeechBubble")->opacity(), 1.0f);
    ASSERT_TRUE(run_until_landed());
    fixture->step();
    EXPECT_EQ(count_played("fallen.mp3"), 1);
    EXPECT_NE(fixture->text_of("QuizLabel"), first);
    EXPECT_FALSE(answer(1).disabled());
    // A press during the fade-out is taken and starts a new bubble.
    fixture->run_for(0.1);
    fixture->press(wrong_button());
    EXPECT_EQ(fixture->text_of("BlasenLabel"), "Falsch!");
    // The new bubble must survive the fade-out of the old one. If the end of that fade still
    // cleared the feedback state, this would be false.
    EXPECT_TRUE(screen->is_showing_feedback());
}

TEST_F(MainScreenTest, AThemeChangeReplacesTheQuestionAndDressesTheScreen) {
    tree.write("resources/themes/wald/wald.json", plain_questions());
    tree.copy_shipped("resources/sound/music.mp3", "resources/themes/wald/music.mp3");
    tree.copy_shipped("resources/blocks/Block1.png", "resources/themes/wald/overlay.png");
    open();
    auto& themes = fixture->themes();
    game::ThemeData* wald = nullptr;
    game::ThemeData* tiere = nullptr;
    // Whatever is not "Wald" is taken to be tiere, which works because the tree holds exactly
    // these two themes. The pointers are borrowed from the theme service and stay usable only
    // while the fixture lives.
    for (const auto& t : themes.get_all_themes()) (t->theme_name == "Wald" ? wald : tiere) = t.get();
    ASSERT_TRUE(wald && tiere);
    // The theme with an overlay is applied first, so that there is a picture on screen which the
    // second theme could wrongly clear.
    themes.apply_theme(wald);
    fixture->step();
    auto* overlay = fixture->find_as<TextureRect>("FrameOverlay");
    ASSERT_TRUE(overlay->image());
    const ImageRef wald_overlay = overlay->image();
    fixture->forget_played();
    // Both themes hold the same twenty questions, so neither text nor id tells which theme is
    // active. What is compared is whether another question stands on screen after the change.
    const std::string before = fixture->text_of("QuizLabel") + std::to_string(screen->current_question().value("id", 0));
    // The colours are written straight into the theme data before it is applied, so the values
    // found on screen can only have come from this theme.
    tiere->quiz_area_background = Color{0.5f, 0.2f, 0.1f, 1.0f};
    tiere->texture_modulate = Color{0.9f, 0.8f, 0.7f, 1.0f};
    themes.apply_theme(tiere);
    fixture->step();
    EXPECT_EQ(fixture->find_as<ColorRect>("QuizArea")->color(), tiere->quiz_area_background);
    EXPECT_EQ(overlay->tint(), tiere->texture_modulate);
    EXPECT_EQ(overlay->image(), wald_overlay);  // a theme without an overlay keeps the old one
    // The count starts after forget_played(), so it covers just the second theme change, which
    // must start the music once and not twice.
    EXPECT_EQ(count_played("music.mp3"), 1);
    const std::string after = fixture->text_of("QuizLabel") + std::to_string(screen->current_question().value("id", 0));
    EXPECT_NE(before, after);
}

TEST_F(MainScreenTest, AGameWithoutQuestionsShowsNothingNewAndCanStillBeLeft) {
    tree.write("resources/themes/tiere/tiere.json", R"({"questions": []})");
    open();
    EXPECT_EQ(fixture->text_of("QuizLabel"), "");
    fixture->press("ButtonAnswer1");
    // This holds whether or not the press dropped a piece, since having no piece also counts as
    // landed. The point is that a game with an empty question list reaches a quiet state and can
    // be left through the menu.
    ASSERT_TRUE(run_until_landed());
    fixture->step();
    EXPECT_TRUE(answer(1).disabled());
    fixture->press("MenuButton");
    fixture->step();
    EXPECT_EQ(fixture->screen()->name(), "LandingPage");
}

TEST_F(MainScreenTest, BrokenOrMissingSkinsLeaveOneWarningAndAPlayableField) {
    struct Case {
        const char* name;
        const char* skin;  // written as the theme's skin; nullptr: a skin name with no file
        const char* warning;
        const char* reason;  // what the warning must say about why
    } cases[] = {{"broken", "{ \"type\": \"node2d\", \"props\": { \"nonsense\": 1 } }",
                  "Skin-Scene konnte nicht geladen werden: ", "nonsense"},
                 {"not JSON", "{", "Skin-Scene konnte nicht geladen werden: ", "tiere_skin.scene:"}};
    // The first case is valid JSON with a property the scene loader does not know, the second is
    // no JSON at all. Both must end the same way: one warning that names the reason, no error, and
    // no skin.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.write("resources/themes/tiere/tiere_skin.scene", c.skin);
        open();
        const auto warnings = fixture->logged().warnings();
        // The warning is read by index below, so the count is asserted first. On failure the whole
        // list is printed, which shows what else was logged.
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_THAT(warnings[0], HasSubstr(c.warning));
        EXPECT_THAT(warnings[0], HasSubstr(c.reason));
        EXPECT_TRUE(fixture->logged().errors().empty()) << ::testing::PrintToString(fixture->logged().errors());
        EXPECT_EQ(game().get_active_skin(), nullptr);
        // An answer is played to the landing to show that the field works without a skin.
        fixture->press(correct_button());
        EXPECT_TRUE(run_until_landed());
    }
}

TEST_F(MainScreenTest, ASkinIsFittedOntoTheFieldAndReplacedOnEveryThemeChange) {
    tree.write("resources/themes/tiere/tiere_skin.scene", R"({ "type": "node2d", "name": "Skin", "children": [
        { "type": "color_rect", "name": "Playbackground", "props": { "offsets": [100, 50, 420, 690] } },
        { "type": "color_rect", "name": "Overlay" },
        { "type": "animated_sprite", "name": "Book", "props": { "autoplay": "fly", "animations": [
            { "name": "fly", "frames": [0, 0] } ] } },
        { "type": "animation_player", "name": "Player", "props": { "animations": [
            { "name": "RESET", "tracks": [] }, { "name": "sway", "loop": true, "tracks": [] } ] } } ] })");
    open();
    fixture->step();
    Element* skin = game().get_active_skin();
    ASSERT_NE(skin, nullptr);
    // Playbackground is 420 - 100 = 320 wide and 690 - 50 = 640 high. Scaled by 2 it becomes 640
    // by 1280, and its corner at (100, 50) moves to (200, 100). The position (-200, -100) brings
    // that corner back to the origin of the field.
    EXPECT_EQ(skin->scale(), (Vec2{2.0, 2.0}));
    EXPECT_EQ(skin->position(), (Vec2{-200.0, -100.0}));
    // Both rectangles are hidden once the skin is in place; Playbackground still serves to measure
    // the fit.
    EXPECT_FALSE(skin->find_child("Playbackground")->visible());
    EXPECT_FALSE(skin->find_child("Overlay")->visible());
    EXPECT_EQ(skin->parent()->name(), "ThemeSkinLayer");
    // Of the two animations, RESET comes first in the file but is passed over, and the looping one
    // plays.
    EXPECT_EQ(dynamic_cast<AnimationPlayer*>(skin->find_child("Player"))->current_animation(), "sway");
    // The frame-animated picture is no animation player: the playfield leaves it as it plays.
    auto* book = dynamic_cast<AnimatedSprite*>(skin->find_child("Book"));
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->is_playing());
    EXPECT_EQ(book->current_animation(), "fly");
    EXPECT_EQ(AnimationPlayer::find_all(*skin).size(), 1u);
    auto& themes = fixture->themes();
    // Applied twice with no step between, so two replacements fall in one frame. Exactly one skin
    // may be left under the layer afterwards. The old skin pointer is only compared from here on,
    // not followed.
    themes.apply_theme(themes.current_theme());
    themes.apply_theme(themes.current_theme());
    fixture->step();
    EXPECT_EQ(fixture->find("ThemeSkinLayer")->child_count(), 1u);
    EXPECT_NE(game().get_active_skin(), skin);
}

TEST_F(MainScreenTest, TheMenuButtonLeavesAtOnceWithoutPointsAndAsksWithPoints) {
    open();
    fixture->forget_played();
    fixture->press("MenuButton");
    fixture->step();
    EXPECT_EQ(count_played("select.mp3"), 1);
    EXPECT_EQ(fixture->screen()->name(), "LandingPage");

    open();
    // Nine cells of row 19 are filled and only x = 9 is open, so one filled gap completes the row.
    // That brings 200 points without playing a piece, and having points is what makes the menu
    // button ask.
    game().set_grid([] {
        game::Grid g{};
        for (int x = 0; x < 9; ++x) g[19][x] = game::TileType::O;
        return g;
    }());
    // An I piece laid flat would fill the row; rather, fill the last cell with a bonus.
    screen->_on_score_changed(0);
    game().fill_random_gaps(1);
    fixture->step();
    ASSERT_EQ(game().get_score(), 200);
    fixture->press("MenuButton");
    ASSERT_TRUE(fixture->find_as<Window>("Dialog"));
    EXPECT_EQ(fixture->text_of("DialogText"), "Dein Punktestand wird zurueckgesetzt!\nZurueck zum Menue?");
    EXPECT_EQ(fixture->text_of("ButtonRight"), "Nein");
    fixture->press("ButtonRight");
    fixture->step();
    EXPECT_FALSE(fixture->find("Dialog"));
    // "Nein" must return to the very same screen object with its score, not to a fresh game that
    // merely looks alike.
    EXPECT_EQ(fixture->screen(), screen);
    EXPECT_EQ(game().get_score(), 200);
    fixture->press("MenuButton");
    fixture->press("ButtonLeft");
    fixture->step();
    EXPECT_EQ(fixture->screen()->name(), "LandingPage");
    const Json scores = game::HighscoreStore::load_scores(fixture->loop().backend<UserDataFolder>());
    // Leaving through the menu throws the score away: the 200 points must not turn up in the
    // stored list. The entry is printed on failure.
    for (const Json& entry : scores) EXPECT_NE(entry.value("score", 0), 200) << entry.dump();
}

// Gives the game 200 points with one bonus-filled row, so leaving asks first.
void score_a_row(MainScreen& screen, TetrisGame& game, ScreenFixture& fixture) {
    // The game passed in must be the playfield of the screen passed in, and no piece needs to be
    // falling. The closing step lets the score settle before a test presses Escape.
    game.set_grid([] {
        game::Grid g{};
        for (int x = 0; x < 9; ++x) g[19][x] = game::TileType::O;
        return g;
    }());
    screen._on_score_changed(0);
    game.fill_random_gaps(1);
    fixture.step();
}

TEST_F(MainScreenTest, KeysOneToThreeAnswerLikeAClickAndOnlyWhenAClickWould) {
    // Each case: the state the screen is in, the key, and whether an answer was taken.
    struct Case {
        const char* state;
        int digit;
        bool answers;
    } cases[] = {
        {"asking", 1, true}, {"asking", 2, true}, {"asking", 3, true}, {"asking", 0, false}, {"asking", 4, false},
        {"feedback", 1, false}, {"dialog", 2, false}, {"game over", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " key " + std::to_string(c.digit));
        open();
        const std::string state = c.state;
        // Each branch brings the screen into the named state; "asking" needs none, as that is how
        // the screen opens.
        if (state == "feedback") fixture->press(wrong_button());
        if (state == "dialog") {
            // Points are needed first, because with a score of zero Escape would leave the screen
            // and there would be no dialog to test.
            score_a_row(*screen, game(), *fixture);
            fixture->key(Key::Escape);
            ASSERT_TRUE(fixture->find_as<Window>("Dialog"));
        }
        if (state == "game over") {
            // Pieces answered with the same key pile up until the game ends. The bound of 40
            // answers stops a game that never ends, and the assertion after the loop then reports
            // it.
            for (int i = 0; i < 40 && !game().has_ended(); ++i) {
                fixture->digit(2);
                ASSERT_TRUE(run_until_landed());
                fixture->step();
            }
            ASSERT_TRUE(game().has_ended());
        }
        fixture->step();
        fixture->forget_played();
        // The state is recorded before the key. In the feedback case a piece is already falling,
        // so "not answered" cannot be tested as "no piece"; it has to mean that nothing changed.
        const bool had_piece = game().get_current_piece().has_value();
        const int correct = screen->correct_answer_index();
        fixture->digit(c.digit);
        EXPECT_EQ(count_played("select.mp3"), c.answers ? 1 : 0);
        if (c.answers) {
            EXPECT_TRUE(screen->is_showing_feedback());
            EXPECT_TRUE(game().get_current_piece());
            // The key's button decides right or wrong, as the click would.
            EXPECT_NEAR(screen->multiplier().value(), c.digit - 1 == correct ? 1.1 : 1.0, 1e-9);
        } else {
            EXPECT_EQ(game().get_current_piece().has_value(), had_piece);
        }
    }
}

TEST_F(MainScreenTest, EnterAndSpaceNeverAnswerAndTheButtonsShowTheirKeys) {
    open();
    for (int i = 1; i <= 3; ++i) {
        const auto* hint = dynamic_cast<const Label*>(answer(i).find_descendant("KeyHint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), std::to_string(i));
    }
    fixture->forget_played();
    // Tried before the first answer: neither key may act as a press on an answer button, so no
    // piece appears.
    fixture->key(Key::Enter);
    fixture->key(Key::Space);
    EXPECT_FALSE(game().get_current_piece());
    fixture->digit(1);
    ASSERT_TRUE(game().get_current_piece());
    // After a press the focus sits on nothing that answers: Enter and Space stay silent.
    ASSERT_TRUE(run_until_landed());
    // Several steps are given so that the next question and the change of focus are both done
    // before the keys are tried again.
    fixture->step(3);
    fixture->forget_played();
    fixture->key(Key::Enter);
    fixture->key(Key::Space);
    EXPECT_EQ(count_played("select.mp3"), 0);
    EXPECT_FALSE(game().get_current_piece());
}

TEST_F(MainScreenTest, EscapeLeavesOrAsksAndTheDialogsAnswerEnterAndEscape) {
    open();
    fixture->key(Key::Escape);
    fixture->step();
    EXPECT_EQ(fixture->screen()->name(), "LandingPage");

    open();
    score_a_row(*screen, game(), *fixture);
    fixture->key(Key::Escape);
    ASSERT_TRUE(fixture->find_as<Window>("Dialog"));
    // In this dialog Escape stands for "Nein" and Enter for "Ja", so a second Escape closes the
    // question and does not leave the game.
    fixture->key(Key::Escape);  // "Nein"
    fixture->step();
    EXPECT_FALSE(fixture->find("Dialog"));
    EXPECT_EQ(fixture->screen(), screen);
    EXPECT_EQ(game().get_score(), 200);
    fixture->key(Key::Escape);
    fixture->key(Key::Enter);  // "Ja"
    fixture->step();
    EXPECT_EQ(fixture->screen()->name(), "LandingPage");

    // Game over: Enter is "Nochmal", Escape is "Ende".
    open();
    for (int i = 0; i < 40 && !game().has_ended(); ++i) {
        fixture->digit(1 + i % 3);
        ASSERT_TRUE(run_until_landed());
        fixture->step();
    }
    ASSERT_TRUE(game().has_ended());
    // The dialog needs a frame after the game has ended before it can take the key.
    fixture->step();
    fixture->key(Key::Enter);
    fixture->step();
    auto* again = dynamic_cast<MainScreen*>(fixture->screen());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, screen);
    // From here on game() and run_until_landed() must work on the restarted game, so the member is
    // moved to the new screen.
    screen = again;
    for (int i = 0; i < 40 && !game().has_ended(); ++i) {
        fixture->digit(2);
        ASSERT_TRUE(run_until_landed());
        fixture->step();
    }
    fixture->step();
    fixture->key(Key::Escape);
    fixture->step();
    EXPECT_EQ(fixture->screen()->name(), "LandingPage");
}

TEST_F(MainScreenTest, TabReachesTheMenuTheMuteTogglesAndTheBonusButNeverAnAnswer) {
    open();
    std::vector<std::string> visited;
    // Six presses are more than the four expected stops, so the focus can pass through places
    // without a name in the list. When nothing has the focus, "none" is stored, which avoids
    // reading a name through a null pointer.
    for (int i = 0; i < 6; ++i) {
        fixture->key(Key::Tab);
        const Control* focused = fixture->router().focused();
        visited.push_back(focused ? focused->name() : "none");
    }
    for (const char* name : {"MenuButton", "BonusButton", "MusicToggle", "SFXToggle"}) {
        EXPECT_THAT(visited, Contains(name));
    }
    for (const char* name : {"ButtonAnswer1", "ButtonAnswer2", "ButtonAnswer3"}) {
        EXPECT_THAT(visited, Not(Contains(name)));
    }
    // Enter presses the menu button once it has the focus; with no points it leaves at once.
    while (fixture->router().focused()->name() != "MenuButton") fixture->key(Key::Tab);
    // At zero points the menu button leaves without asking, so one Enter and one step are enough
    // to arrive at the landing page.
    fixture->key(Key::Enter);
    fixture->step();
    EXPECT_EQ(fixture->screen()->name(), "LandingPage");
}

// A focus the child gave a button with Tab, before the answer or while its piece falls, is gone
// once the next question shows: no ring is left on a button nobody looks at, and Enter then
// presses nothing.
TEST_F(MainScreenTest, TheTabFocusIsClearedAtEveryNewQuestion) {
    for (const char* name : {"MenuButton", "BonusButton", "MusicToggle", "SFXToggle"}) {
        for (const bool while_falling : {false, true}) {
            SCOPED_TRACE(std::string(name) + (while_falling ? " while the piece falls" : " before the answer"));
            open();
            // Presses Tab up to eight times until the named control has the focus. The assertions
            // inside the lambda return only from the lambda, so after such a failure the test
            // itself runs on.
            const auto focus_on = [&] {
                for (int i = 0; i < 8 && !(fixture->router().focused() && fixture->router().focused()->name() == name); ++i) {
                    fixture->key(Key::Tab);
                }
                ASSERT_TRUE(fixture->router().focused());
                ASSERT_EQ(fixture->router().focused()->name(), name);
                EXPECT_TRUE(fixture->find_as<Control>(name)->has_focus());
            };
            const std::string before = fixture->text_of("QuizLabel");
            if (!while_falling) focus_on();
            fixture->digit(1 + screen->correct_answer_index());
            ASSERT_TRUE(game().get_current_piece());
            if (while_falling) focus_on();
            ASSERT_TRUE(run_until_landed());
            fixture->step(3);
            // The focus is cleared when a new question shows, so the test first makes sure that
            // one really came; otherwise the checks below would prove nothing.
            ASSERT_NE(fixture->text_of("QuizLabel"), before) << "a new question";
            EXPECT_FALSE(fixture->find_as<Control>(name)->has_focus());
            const Control* focused = fixture->router().focused();
            // Having no focus at all is accepted as well as the sink. The name is streamed only on
            // failure, and a failure implies that focused is not null.
            EXPECT_TRUE(!focused || focused->name() == "FocusSink") << focused->name();
            fixture->forget_played();
            fixture->key(Key::Enter);
            fixture->step();
            EXPECT_EQ(fixture->screen(), screen) << "Enter left nothing to press";
            // A focus left on the menu button would have changed the screen, and one left on
            // another button could have clicked; the two checks cover both.
            EXPECT_EQ(count_played("select.mp3"), 0);
        }
    }
}

TEST_F(MainScreenTest, ARightAndAWrongAnswerEachSoundTheirOwnAfterTheClick) {
    open();
    fixture->forget_played();
    fixture->press(correct_button());
    // The result sound follows the click with a delay, and 0.3 s are enough to hear it before the
    // landing.
    fixture->run_for(0.3);
    ASSERT_TRUE(run_until_landed());
    fixture->step();
    fixture->press(wrong_button());
    fixture->run_for(0.3);
    // The order matters as well as the names: click, result, landing, then click and result again.
    // The second piece is not followed to its landing, so "fallen.mp3" appears once.
    const std::vector<std::string> expected = {"select.mp3", "richtig.mp3", "fallen.mp3", "select.mp3", "falsch.mp3"};
    EXPECT_EQ(fixture->played(), expected);
}

TEST_F(MainScreenTest, GameOverEntersTheScoreAndNochmalKeepsThePlayerName) {
    // The name is set in the setup callback, so it is in place by the time open() returns. The
    // callback receives a plain Element, hence the cast.
    open([](Element& s) { static_cast<MainScreen&>(s).set_player_name("Mia"); });
    // Wrong answers stack pieces in the middle until one lands in the top row.
    for (int i = 0; i < 40 && !game().has_ended(); ++i) {
        fixture->press(wrong_button());
        ASSERT_TRUE(run_until_landed());
        fixture->step();
    }
    ASSERT_TRUE(game().has_ended());
    fixture->step();
    EXPECT_EQ(count_played("gameover.mp3"), 1);
    EXPECT_EQ(fixture->text_of("DialogText"), "GAME OVER!\n\nPunkte: 0");
    const Json scores = game::HighscoreStore::load_scores(fixture->loop().backend<UserDataFolder>());
    // The user folder is new for this test, so the one entry must come from this game. A score of
    // 0 is entered too.
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].value("name", ""), "Mia");

    fixture->press("ButtonLeft");  // "Nochmal"
    fixture->step();
    auto* again = dynamic_cast<MainScreen*>(fixture->screen());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, screen);
    // "Nochmal" builds a new screen with a new game, and the name has to be handed over to it.
    EXPECT_EQ(again->player_name(), "Mia");
    EXPECT_FALSE(again->playfield()->has_ended());

    screen = again;
    for (int i = 0; i < 40 && !game().has_ended(); ++i) {
        fixture->press(wrong_button());
        ASSERT_TRUE(run_until_landed());
        fixture->step();
    }
    fixture->step();
    fixture->press("ButtonRight");  // "Ende"
    fixture->step();
    EXPECT_EQ(fixture->screen()->name(), "LandingPage");
}

TEST_F(MainScreenTest, MuteTogglesFlipTheirBusAndClickWhileEffectsAreAudible) {
    open();
    auto* mixer = fixture->loop().backend<AudioMixer>();
    const int music = mixer->find_bus("Music");
    const int sfx = mixer->find_bus("SFX");
    // The rows build on each other, as the mute flags carry over from one press to the next. The
    // click is played by the new state: switching the effects off is silent, switching them on is
    // heard, and the music toggle clicks only while effects are audible. A muted bus shows its
    // toggle at half opacity.
    struct Step {
        const char* toggle;
        bool music_muted, sfx_muted;
        int clicks;
        float music_opacity, sfx_opacity;
    } steps[] = {{"MusicToggle", true, false, 1, 0.5f, 1.0f},
                 {"MusicToggle", false, false, 1, 1.0f, 1.0f},
                 {"SFXToggle", false, true, 0, 1.0f, 0.5f},
                 {"MusicToggle", true, true, 0, 0.5f, 0.5f},
                 {"SFXToggle", true, false, 1, 0.5f, 1.0f}};
    for (const Step& s : steps) {
        fixture->forget_played();
        fixture->press(s.toggle);
        EXPECT_EQ(mixer->is_bus_muted(music), s.music_muted) << s.toggle;
        EXPECT_EQ(mixer->is_bus_muted(sfx), s.sfx_muted) << s.toggle;
        EXPECT_EQ(count_played("select.mp3"), s.clicks) << s.toggle;
        EXPECT_FLOAT_EQ(fixture->find("MusicToggle")->opacity(), s.music_opacity);
        EXPECT_FLOAT_EQ(fixture->find("SFXToggle")->opacity(), s.sfx_opacity);
    }
    // A new game screen shows the flags it finds.
    open();
    EXPECT_FLOAT_EQ(fixture->find("MusicToggle")->opacity(), 1.0f);  // a new program: buses audible
}

TEST_F(MainScreenTest, MusicStartsWithTheScreenAndStopsWhenItLeaves) {
    open();
    EXPECT_EQ(count_played("music.mp3"), 1);
    // The player is taken from the sound service and not from the screen, which is why it can
    // still be asked after the screen has been left.
    auto* player = fixture->sound().music_player();
    EXPECT_TRUE(player->is_playing());
    fixture->press("MenuButton");
    fixture->step();
    EXPECT_FALSE(player->is_playing());
}

}  // namespace
