// Reading aloud on the game screen: the speaker button beside the question, the light on the
// answer being read, the events that silence the voice, and the screen without a voice.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/speech_service.h"
#include "platform/audio/scripted_synthesizer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/window.h"
#include "screens/game/main_screen.h"
#include "screens/screen_fixture.h"

namespace {

using namespace platform;
using game::MainScreen;
using game::SpeechService;
using testing_support::GameTree;
using testing_support::ScreenFixture;
using testing_support::TempFolder;

// Pastes the texts into the JSON unescaped, so a straight double quote or a backslash in an
// argument would break the file. The right answer comes first and is the one flagged correct. The
// number goes into the id and into the text, "Wer bellt" giving "Wer bellt 1?" up to "Wer bellt
// 20?", so that a test can tell a new question by its text.
std::string question_file(const std::string& text, const std::string& right, const std::vector<std::string>& wrong,
                          int count = 20) {
    std::string out = "{\"questions\": [";
    for (int i = 1; i <= count; ++i) {
        std::string answers = "{\"text\": \"" + right + "\", \"correct\": true}";
        for (const std::string& w : wrong) answers += ", {\"text\": \"" + w + "\"}";
        out += std::string(i > 1 ? "," : "") + "{\"id\": " + std::to_string(i) + ", \"question\": \"" + text + " " +
               std::to_string(i) + "?\", \"difficulty\": 1, \"answers\": [" + answers + "]}";
    }
    return out + "]}";
}

// The comparisons are strict, so rectangles that merely share an edge do not count: one spanning 0
// to 10 and one starting at 10 fail on 10 < 10.
bool overlaps(const Rect2& a, const Rect2& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

// The game screen with the real services on a small theme, and a scripted voice.
struct VoiceScreen {
    // The theme is on disk before any screen opens. A test that needs other questions writes the
    // same path again before it calls open().
    VoiceScreen() { tree.write("resources/themes/tiere/tiere.json", question_file("Wer bellt", "Hund", {"Katze", "Maus"})); }

    // Opens the game screen with a scripted voice (or none, or one of the given languages).
    MainScreen& open(bool with_voice = true, std::vector<std::string> languages = {"de", "en"},
                     Vec2 window = Viewport::kDesignSize) {
        // The fixture takes ownership of the voice, so a plain pointer is kept first. It is good
        // for as long as that fixture lives, and spoken_texts() needs it, so a test that asks for
        // the spoken texts has to open with a voice.
        std::unique_ptr<ScriptedSynthesizer> voice;
        if (with_voice) {
            voice = std::make_unique<ScriptedSynthesizer>(std::move(languages));
            synth = voice.get();
        }
        // A second open() replaces the fixture, and with it the earlier screen and voice. Pointers
        // to controls fetched before that must be fetched again.
        fixture = std::make_unique<ScreenFixture>(tree.root(), user.path(), 1234, window, std::move(voice));
        screen = dynamic_cast<MainScreen*>(fixture->open(MainScreen::DESCRIPTION));
        // The function returns a reference, so there is no failure value to hand back, and gtest's
        // ASSERT macros work in void functions only.
        if (!screen) std::abort();
        return *screen;
    }
    // The index counts from 0 and the button names from 1: index 2 presses ButtonAnswer3.
    void press_correct() { fixture->press("ButtonAnswer" + std::to_string(screen->correct_answer_index() + 1));
    }
    // The service is expected to exist even without a synthesizer; the tests without a voice call
    // this too.
    SpeechService& speech() { return *fixture->sound().speech(); }
    Button& answer(int i) { return *fixture->find_as<Button>("ButtonAnswer" + std::to_string(i + 1)); }
    // Steps frames, leaving the voice's worker a moment between them, until `done`.
    bool run_until(const std::function<bool()>& done, double seconds = 20.0) {
        // The limit counts the loop's own time, not the wall clock. The short real sleep after
        // each frame is there for the worker thread, which stepping frames alone would not wait
        // for.
        const double end = fixture->loop().time() + seconds;
        while (fixture->loop().time() < end) {
            if (done()) return true;
            fixture->step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Asked once more, because the last step may have been the one that fulfilled the
        // condition.
        return done();
    }
    // Part 0 is the question, parts 1 to 3 are the answers as shown, and -1 means that nothing is
    // being read. Returns at once if the part is already current.
    bool run_until_part(int part) {
        return run_until([&] { return speech().current_part() == part; });
    }
    // Lists what the synthesizer was asked for, in order. That can run ahead of what is being
    // heard, so use current_part() to learn where the reading stands.
    std::vector<std::string> spoken_texts() const {
        std::vector<std::string> out;
        for (const auto& call : synth->calls()) out.push_back(call.text);
        return out;
    }

    // Members are destroyed in reverse order, so the fixture goes before the two folders it was
    // opened on. Keep the folders declared above it.
    GameTree tree;
    TempFolder user;
    std::unique_ptr<ScreenFixture> fixture;
    MainScreen* screen = nullptr;
    ScriptedSynthesizer* synth = nullptr;
};

// Nothing is opened in a SetUp, so that each test can first write its own theme or settings.
class ReadAloudTest : public ::testing::Test, public VoiceScreen {};

TEST_F(ReadAloudTest, TheSpeakerReadsTheQuestionAndTheAnswersAsShownAndLightsEach) {
    open();
    ASSERT_TRUE(fixture->shows("SpeakerButton"));
    const auto shown = screen->shown_answers();
    // Taken before the press, as the measure for an unlit button.
    const StyleBox plain = answer(0).style(Button::Look::Normal);
    fixture->press("SpeakerButton");
    ASSERT_TRUE(run_until_part(0));
    EXPECT_EQ(screen->read_aloud().lit_answer(), -1) << "the question lights no answer";
    // Part i + 1 belongs to answer i, so part 1 lights ButtonAnswer1. In each round the other two
    // buttons are checked as well, which shows that the light moves on instead of adding up.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run_until_part(i + 1));
        EXPECT_EQ(screen->read_aloud().lit_answer(), i);
        for (int other = 0; other < 3; ++other) {
            const StyleBox look = answer(other).style(Button::Look::Normal);
            if (other == i) {
                EXPECT_EQ(look.border, (Color{1, 1, 1, 1})) << "lit softly: a white rim";
                EXPECT_GT(look.fill.r + look.fill.g + look.fill.b, plain.fill.r + plain.fill.g + plain.fill.b);
            } else {
                EXPECT_EQ(look.border, plain.border) << other << " stays as it was";
            }
        }
    }
    ASSERT_TRUE(run_until([&] { return !speech().is_speaking(); }));
    EXPECT_EQ(screen->read_aloud().lit_answer(), -1);
    EXPECT_EQ(answer(2).style(Button::Look::Normal).border, plain.border) << "the light goes out at the end";
    // Comparing the whole list also proves that each part was requested once. Ordinal and answer
    // form a single call here because the answers carry no language mark.
    const std::vector<std::string> expected = {fixture->text_of("QuizLabel"), "Erstens: " + shown[0],
                                               "zweitens: " + shown[1], "drittens: " + shown[2]};
    EXPECT_EQ(spoken_texts(), expected);
    EXPECT_FALSE(answer(0).disabled()) << "listening answers nothing";
    EXPECT_FALSE(screen->playfield()->get_current_piece());
}

TEST_F(ReadAloudTest, TheSpeakerNeverTakesTheKeyboardFocus) {
    open();
    auto* speaker = fixture->find_as<Button>("SpeakerButton");
    ASSERT_TRUE(speaker);
    EXPECT_EQ(speaker->focus_mode(), FocusMode::None);
    fixture->press("SpeakerButton");
    fixture->step(2);
    EXPECT_NE(fixture->router().focused(), speaker);
    ASSERT_TRUE(run_until_part(0));
    // Enter and Space reach whatever holds the focus: neither reads again nor answers. The
    // voice's worker prepares the next parts meanwhile, so the calls may grow; a new reading
    // would start with the question once more.
    fixture->key(Key::Enter);
    fixture->key(Key::Space);
    EXPECT_FALSE(screen->is_showing_feedback());
    EXPECT_EQ(speech().current_part(), 0) << "the reading goes on undisturbed";
    // Counts the calls that repeat the very first one, which is the question.
    const auto question_calls = [&] {
        const std::vector<std::string> texts = spoken_texts();
        return texts.empty() ? 0 : std::count(texts.begin(), texts.end(), texts.front());
    };
    // Running out of time is the expected outcome, so the result is ignored. The half second gives
    // a second reading the chance to show up before the count is checked.
    run_until([&] { return question_calls() > 1; }, 0.5);
    EXPECT_EQ(question_calls(), 1);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores. A
// failed ASSERT inside happen leaves just that function; the test body runs on.
struct StopEvent {
    const char* name;
    std::function<void(VoiceScreen&)> happen;
};

class ReadAloudStopEvents : public ::testing::TestWithParam<StopEvent> {};

TEST_P(ReadAloudStopEvents, SilenceTheVoiceAtOnce) {
    VoiceScreen t;
    t.open();
    t.fixture->press("SpeakerButton");
    ASSERT_TRUE(t.run_until_part(2)) << "reading the first answer";
    // Part 2 goes with index 1, so an answer is lit when the event strikes and there is a light to
    // put out.
    ASSERT_EQ(t.screen->read_aloud().lit_answer(), 1);
    GetParam().happen(t);
    // No frame is stepped between the event and these checks: the voice must be silent by the time
    // the event returns.
    EXPECT_FALSE(t.speech().is_speaking());
    EXPECT_EQ(t.speech().current_part(), -1);
    // After leaving the screen the stored pointer no longer matches the current one and must not
    // be followed.
    if (t.fixture->screen() == t.screen) {
        EXPECT_EQ(t.screen->read_aloud().lit_answer(), -1);
    }
    const std::size_t calls = t.synth->calls().size();
    // The condition is never true, so the full five seconds pass, time enough for a leftover part
    // to be requested or played.
    t.run_until([] { return false; }, 5.0);
    EXPECT_FALSE(t.speech().is_speaking()) << "nothing resumes";
    EXPECT_EQ(t.synth->calls().size(), calls);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ReadAloudStopEvents,
    ::testing::Values(
        StopEvent{"AnAnswerPress", [](VoiceScreen& v) { v.press_correct(); }},
        StopEvent{"ANewQuestion",
                  [](VoiceScreen& v) {
                      // A theme change brings a new question without an answer.
                      auto& themes = v.fixture->themes();
                      // Applying the theme already in use is enough to bring the new question.
                      themes.apply_theme(themes.current_theme());
                      v.fixture->step();
                  }},
        StopEvent{"TheLeaveDialog",
                  [](VoiceScreen& v) {
                      auto& field = *v.screen->playfield();
                      // Cells 0 to 8 of row 19 are filled, so filling one gap can bring points.
                      // The score has to be above zero before the menu button is pressed.
                      field.set_grid([] {
                          game::Grid g{};
                          for (int x = 0; x < 9; ++x) g[19][x] = game::TileType::O;
                          return g;
                      }());
                      field.fill_random_gaps(1);
                      v.fixture->step();
                      ASSERT_GT(field.get_score(), 0);
                      v.fixture->press("MenuButton");
                      ASSERT_TRUE(v.fixture->find_as<Window>("Dialog"));
                  }},
        StopEvent{"LeavingTheScreen",
                  [](VoiceScreen& v) {
                      v.fixture->screens().change_to(MainScreen::LANDING_PAGE);
                      v.fixture->step();
                      ASSERT_NE(v.fixture->screen(), v.screen);
                  }}),
    [](const ::testing::TestParamInfo<StopEvent>& p) { return std::string(p.param.name); });

TEST_F(ReadAloudTest, WithTheOptionOnEveryNewQuestionIsReadAsSoonAsItShows) {
    // Written before open(), so that the setting is there when the screen shows its first
    // question.
    user.write("quiz_settings.cfg", "[Settings]\nread_questions_aloud=true\n");
    open();
    ASSERT_TRUE(fixture->questions().read_questions_aloud());
    ASSERT_TRUE(run_until_part(0)) << "the first question, at the start of the screen";
    const std::string first = fixture->text_of("QuizLabel");
    EXPECT_EQ(synth->calls().front().text, first);
    press_correct();
    // Waits for the label to change, which works because the number in each question makes its
    // text unique.
    ASSERT_TRUE(run_until([&] { return fixture->text_of("QuizLabel") != first; })) << "the piece lands";
    ASSERT_TRUE(run_until_part(0));
    // Nine characters cover exactly "drittens:", whichever answer stands third.
    EXPECT_EQ(synth->calls().back().text.substr(0, 9), "drittens:");
    bool read_second = false;
    // Searches all calls, since those for the answers follow the one for the question.
    for (const auto& call : synth->calls()) read_second = read_second || call.text == fixture->text_of("QuizLabel");
    EXPECT_TRUE(read_second);
}

TEST_F(ReadAloudTest, WithTheOptionOffNothingIsReadUnasked) {
    open();
    EXPECT_FALSE(fixture->questions().read_questions_aloud()) << "off by default";
    run_until([] { return false; }, 2.0);
    EXPECT_TRUE(synth->calls().empty());
    EXPECT_FALSE(speech().is_speaking());
}

TEST_F(ReadAloudTest, APressWhileTheBubbleShowsReadsNothing) {
    open();
    press_correct();
    ASSERT_TRUE(screen->is_showing_feedback());
    fixture->press("SpeakerButton");
    run_until([] { return false; }, 1.0);
    EXPECT_TRUE(synth->calls().empty());
}

TEST_F(ReadAloudTest, MarkedWordsAreShownPlainAndReadInTheirLanguage) {
    tree.write("resources/themes/tiere/tiere.json", question_file("Was heißt „Hund“ auf Englisch", "[en:dog]", {"[en:cat]", "[en:fish]"}));
    open();
    const auto shown = screen->shown_answers();
    for (const std::string& a : shown) EXPECT_EQ(a.find('['), std::string::npos) << a;
    fixture->press("SpeakerButton");
    // The second condition keeps the wait from ending before the reading has begun.
    ASSERT_TRUE(run_until([&] { return !speech().is_speaking() && !synth->calls().empty(); }));
    const auto calls = synth->calls();
    // One call for the question and two for each answer, the ordinal and the marked word: 1 + 3 ×
    // 2 = 7. The words therefore sit at 2, 4 and 6, each in English.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[1].text, "Erstens: ");
    EXPECT_EQ(calls[2].text, shown[0]);
    EXPECT_EQ(calls[2].language, "en");
    EXPECT_EQ(calls[4].language, "en");
    EXPECT_EQ(calls[6].language, "en");
}

// The speaker stands beside the question and scales with it, at every window size.
TEST_F(ReadAloudTest, TheSpeakerNeverCoversTheQuestionOrAnAnswer) {
    const Vec2 windows[] = {{1080, 1920}, {1080, 2400}, {1080, 1600}, {1440, 2560}, {720, 1280}, {540, 960}, {2160, 3840}};
    for (const Vec2 window : windows) {
        // Opens a whole new fixture per size, so the controls are looked up afresh in each round.
        open(true, {"de"}, window);
        const auto* speaker = fixture->find_as<Control>("SpeakerButton");
        ASSERT_TRUE(speaker && speaker->is_visible_in_tree());
        const Rect2 at = speaker->global_rect();
        const Rect2 quiz = fixture->find_as<Control>("QuizArea")->global_rect();
        EXPECT_GE(at.position.x, quiz.position.x) << window.x;
        EXPECT_LE(at.position.y + at.size.y, quiz.position.y + quiz.size.y) << window.x;
        // The bound grows with the window: above 48.6 at a width of 540, above 194.4 at 2160.
        EXPECT_GT(at.size.x, 0.09 * window.x) << "big enough for a child's finger";
        EXPECT_FALSE(overlaps(at, fixture->find_as<Control>("QuizLabel")->global_rect())) << window.x;
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(overlaps(at, answer(i).global_rect())) << window.x << " answer " << i;
    }
}

// With synthesizer false the languages go unused, as no voice is made.
struct NoVoiceCase {
    const char* name;
    bool synthesizer;
    std::vector<std::string> languages;
};

class ReadAloudWithoutVoice : public ::testing::TestWithParam<NoVoiceCase> {};

TEST_P(ReadAloudWithoutVoice, HidesTheSpeakerAndTheGameGoesOn) {
    VoiceScreen t;
    t.open(GetParam().synthesizer, GetParam().languages);
    EXPECT_FALSE(t.fixture->shows("SpeakerButton"));
    const Rect2 label = t.fixture->find_as<Control>("QuizLabel")->global_rect();
    // From 40 with a width of 1000 the label ends at 1040, which leaves the same 40 on the right
    // of the 1080 units.
    EXPECT_DOUBLE_EQ(label.position.x, 40.0) << "the question takes the speaker's room";
    EXPECT_DOUBLE_EQ(label.size.x, 1000.0);
    // The signal is emitted directly because the button is hidden. Even then nothing may be read,
    // and answering must still work.
    t.fixture->find_as<Button>("SpeakerButton")->pressed.emit();
    t.press_correct();
    EXPECT_TRUE(t.screen->is_showing_feedback()) << "answering works as ever";
    EXPECT_FALSE(t.speech().is_speaking());
}

// A machine whose voice speaks only English is treated like one with no voice at all.
INSTANTIATE_TEST_SUITE_P(Machines, ReadAloudWithoutVoice,
                         ::testing::Values(NoVoiceCase{"NoSynthesizer", false, {}},
                                           NoVoiceCase{"NoGermanVoice", true, {"en"}}),
                         [](const ::testing::TestParamInfo<NoVoiceCase>& p) { return std::string(p.param.name); });

}  // namespace
