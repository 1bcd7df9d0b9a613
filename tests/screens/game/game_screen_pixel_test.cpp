#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "audio/speech_service.h"
#include "platform/audio/scripted_synthesizer.h"
#include "platform/sdl/screen_scale.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/ui/label.h"
#include "platform/ui/window.h"
#include "screens/game/game_layout.h"
#include "screens/game/main_screen.h"
#include "screens/game/question_text_fit.h"
#include "screens/game/answer_text_fit.h"
#include "platform/draw/utf8.h"
#include "platform/io/json.h"
#include "screens/screen_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace platform;

std::array<int, 4> testing_support_pixel(const Image& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// The game screen drawn by the SDL backend on an offscreen software window.
class GameScreenPixels : public ::testing::TestWithParam<Vec2i> {
protected:
    void open(Vec2i pixels, std::unique_ptr<SpeechSynthesizer> voice = nullptr) {
        fixture_ = std::make_unique<testing_support::ScreenFixture>(BQ_DATA_DIR, user_.path(), 1234,
                                                                    Viewport::kDesignSize, std::move(voice));
        backend_ = fixture_->open_window(pixels);
        ASSERT_NE(backend_, nullptr);
        screen_ = dynamic_cast<game::MainScreen*>(fixture_->open(game::MainScreen::DESCRIPTION));
        ASSERT_NE(screen_, nullptr);
        fixture_->step(2);
    }
    Image frame() {
        fixture_->step();
        return backend_->window().capture();
    }
    void save(const std::string& name) {
        std::filesystem::create_directories(BQ_SCREENSHOT_DIR);
        ASSERT_TRUE(backend_->window().save_screenshot(std::filesystem::path(BQ_SCREENSHOT_DIR) / name));
    }

    testing_support::TempFolder user_;
    std::unique_ptr<testing_support::ScreenFixture> fixture_;
    sdl::SdlBackend* backend_ = nullptr;
    game::MainScreen* screen_ = nullptr;
};

// Pixels per design unit of a window: both sizes show exactly the design area.
double scale_of(Vec2i pixels) { return pixels.x / 1080.0; }

bool near(const std::array<int, 4>& p, int r, int g, int b, int tolerance = 10) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

TEST_P(GameScreenPixels, AGameInProgress) {
    const Vec2i pixels = GetParam();
    open(pixels);
    const double s = scale_of(pixels);
    auto at = [&](const Image& image, double x, double y) {
        return testing_support_pixel(image, static_cast<int>(x * s), static_cast<int>(y * s));
    };
    // The quiz region in the theme's colour (#01122f) and a lit first difficulty bar (#336699).
    const int level = screen_->current_question().value("difficulty", 0);
    Image image = frame();
    EXPECT_TRUE(near(at(image, 8, 8), 0x01, 0x12, 0x2f)) << at(image, 8, 8)[0];
    if (level >= 1) {
        EXPECT_TRUE(near(at(image, 991, 724), 0x33, 0x66, 0x99));
    }
    // The bubble shows white once it has faded in.
    fixture_->press("ButtonAnswer" + std::to_string(1 + screen_->correct_answer_index()));
    fixture_->run_for(0.35);
    image = frame();
    const auto bubble = at(image, 130, 360);
    EXPECT_GT(bubble[0] + bubble[1] + bubble[2], 3 * 220);
    fixture_->run_for(2.0);
    for (int i = 0; i < 5; ++i) {
        fixture_->press("ButtonAnswer" + std::to_string(1 + screen_->correct_answer_index()));
        fixture_->run_for(2.5);
    }
    // A landed block shows its theme's picture where its cell lies.
    image = frame();
    const game::TetrisGame& game = *screen_->playfield();
    const auto cells = game.get_blockraster()->used_cells();
    ASSERT_FALSE(cells.empty());
    const Vec2i cell = cells.back();
    const int type = game.get_blockraster()->cell_source_id(cell);
    const ImageRef texture = game.get_tileset()->source_image(type);
    ASSERT_TRUE(texture);
    const Vec2 field = game.position();
    const double k = game.scale().x;  // the field shrinks where its frame would not fit
    const auto drawn = at(image, field.x + (cell.x * 64 + 12) * k, field.y + (cell.y * 64 + 40) * k);
    // The texture holds the drawn picture's pixels; they come from its file again.
    const ImageRef decoded = texture->has_pixels() ? texture : platform::sdl::SdlImageLoader().load(texture->source);
    ASSERT_TRUE(decoded && decoded->has_pixels());
    const std::size_t t = (40u * static_cast<std::size_t>(decoded->width) + 12u) * 4u;
    EXPECT_TRUE(near(drawn, decoded->rgba[t], decoded->rgba[t + 1], decoded->rgba[t + 2], 24))
        << drawn[0] << "," << drawn[1] << "," << drawn[2];
    fixture_->press("ButtonAnswer1");
    fixture_->run_for(0.1);
    frame();
    save("game_" + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + ".png");
}

TEST_P(GameScreenPixels, TheSpeakerBesideTheQuestionAndTheAnswerBeingRead) {
    const Vec2i pixels = GetParam();
    open(pixels, std::make_unique<ScriptedSynthesizer>());
    const double s = scale_of(pixels);
    auto at = [&](const Image& image, double x, double y) {
        return testing_support_pixel(image, static_cast<int>(x * s), static_cast<int>(y * s));
    };
    Image image = frame();
    // The round yellow button (#ffd447) with the dark speaker (#1b2a5e) on it.
    EXPECT_TRUE(near(at(image, 94, 79), 0xff, 0xd4, 0x47)) << at(image, 94, 79)[2];
    EXPECT_TRUE(near(at(image, 72, 123), 0x1b, 0x2a, 0x5e, 24)) << at(image, 72, 123)[0];
    fixture_->press("SpeakerButton");
    game::SpeechService& speech = *fixture_->sound().speech();
    for (int i = 0; i < 600 && speech.current_part() != 1; ++i) {
        fixture_->step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_EQ(speech.current_part(), 1) << "the first answer is being read";
    image = frame();
    // The first answer glows paler than the other two.
    const auto lit = at(image, 200, 290);  // right of the key badge
    const auto plain = at(image, 200, 412);
    EXPECT_GT(lit[2], plain[2] + 60) << lit[2] << " against " << plain[2];
    EXPECT_TRUE(near(plain, 0xff, 0xd4, 0x47)) << plain[2];
    save("read_aloud_" + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + ".png");
}

TEST_P(GameScreenPixels, TheLeaveAndGameOverDialogs) {
    const Vec2i pixels = GetParam();
    open(pixels);
    const std::string size = std::to_string(pixels.x) + "x" + std::to_string(pixels.y);
    screen_->_on_score_changed(0);
    // Points make the menu button ask first.
    game::Grid g{};
    for (int x = 0; x < 9; ++x) g[19][static_cast<std::size_t>(x)] = game::TileType::L;
    screen_->playfield()->set_grid(g);
    screen_->playfield()->fill_random_gaps(1);
    fixture_->run_for(0.5);
    fixture_->press("MenuButton");
    fixture_->run_for(0.2);
    frame();
    save("leave_dialog_" + size + ".png");
    fixture_->press("ButtonRight");
    fixture_->step();
    for (int i = 0; i < 60 && !screen_->playfield()->has_ended(); ++i) {
        fixture_->press("ButtonAnswer" + std::to_string((screen_->correct_answer_index() + 1) % 3 + 1));
        fixture_->run_for(1.5);
    }
    ASSERT_TRUE(screen_->playfield()->has_ended());
    fixture_->run_for(0.5);
    const Image image = frame();
    save("game_over_" + size + ".png");
    // The dialog's panel covers the middle of the window.
    const auto p = testing_support_pixel(image, pixels.x / 2, pixels.y / 2 - pixels.y / 12);
    EXPECT_GT(p[3], 0);
}

// A laptop's landscape window, drawn: the answers stand in their own colour left of the frame,
// nothing of the quiz is drawn on the frame's column, and the leave dialog lies whole in the
// window over the game.
class LandscapeGamePixels : public GameScreenPixels {};

TEST_F(LandscapeGamePixels, TheQuizBesideTheFieldAndTheLeaveDialogOnTop) {
    const Vec2i pixels{1366, 768};
    open(pixels);
    const Transform2D to_pixels = sdl::ScreenScale(pixels).design_to_pixels();
    const auto at = [&](const Image& image, Vec2 unit) {
        const Vec2 p = to_pixels.apply(unit);
        return testing_support_pixel(image, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    Image image = frame();
    const Rect2 frame_rect = fixture_->find_as<Control>("FrameOverlay")->global_rect();
    for (const char* name : {"ButtonAnswer1", "ButtonAnswer2", "ButtonAnswer3"}) {
        const Rect2 r = fixture_->find_as<Control>(name)->global_rect();
        // Inside the border, right of the text: the button's own yellow.
        EXPECT_TRUE(near(at(image, {r.position.x + r.size.x - 30, r.position.y + r.size.y / 2}), 0xff, 0xd4, 0x47)) << name;
        EXPECT_LT(r.position.x + r.size.x, frame_rect.position.x) << name;
    }
    // The column between the quiz and the frame shows the quiz area's colour, no answer.
    const Rect2 last = fixture_->find_as<Control>("ButtonAnswer3")->global_rect();
    EXPECT_TRUE(near(at(image, {frame_rect.position.x - game::GameLayout::QUIZ_FIELD_GAP - 8, last.position.y + last.size.y / 2}), 0x01, 0x12, 0x2f));
    save("landscape_game_1366x768.png");

    // The bubble answers beside the figure, whole in the window, white once it has faded in.
    fixture_->press("ButtonAnswer" + std::to_string(1 + screen_->correct_answer_index()));
    fixture_->run_for(0.35);
    image = frame();
    save("landscape_answered_1366x768.png");
    const Rect2 bubble = fixture_->find_as<Control>("SpeechBubble")->global_rect();
    EXPECT_GE(bubble.position.x, 0.0);
    EXPECT_GE(bubble.position.y, 0.0);
    EXPECT_LT(bubble.position.x + bubble.size.x, frame_rect.position.x);
    const auto white = at(image, {bubble.position.x + bubble.size.x * 0.1, bubble.position.y + bubble.size.y * 0.3});
    EXPECT_GT(white[0] + white[1] + white[2], 3 * 220);
    fixture_->run_for(2.5);

    game::Grid g{};
    for (int x = 0; x < 9; ++x) g[19][static_cast<std::size_t>(x)] = game::TileType::L;
    screen_->playfield()->set_grid(g);
    screen_->playfield()->fill_random_gaps(1);
    fixture_->run_for(0.5);
    fixture_->press("MenuButton");
    fixture_->run_for(0.2);
    image = frame();
    save("landscape_leave_dialog_1366x768.png");
    const auto* dialog = fixture_->find_as<Control>("ButtonRight");
    ASSERT_NE(dialog, nullptr);
    const Control* window = dialog;
    while (window && !dynamic_cast<const Window*>(window)) window = dynamic_cast<const Control*>(window->parent());
    ASSERT_NE(window, nullptr);
    const Rect2 r = window->global_rect();
    const Vec2 visible = fixture_->loop().backend<Viewport>()->visible_size();
    EXPECT_GT(visible.x, visible.y) << "the window shows its whole width";
    EXPECT_GE(r.position.x, 0.0);
    EXPECT_GE(r.position.y, 0.0);
    EXPECT_LE(r.position.x + r.size.x, visible.x);
    EXPECT_LE(r.position.y + r.size.y, visible.y);
    // Its picture covers its middle, over the game.
    const auto middle = at(image, r.position + r.size / 2.0);
    EXPECT_FALSE(near(middle, 0x01, 0x12, 0x2f));
}

// Under the sanitizers one size serves: the larger one only draws more pixels inside SDL.
#ifdef BQ_SANITIZED
#define BQ_PIXEL_SIZES ::testing::Values(Vec2i{1080, 1920})
#else
#define BQ_PIXEL_SIZES ::testing::Values(Vec2i{1080, 1920}, Vec2i{1440, 2560})
#endif
INSTANTIATE_TEST_SUITE_P(Sizes, GameScreenPixels, BQ_PIXEL_SIZES,
                         [](const ::testing::TestParamInfo<Vec2i>& p) {
                             return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

}  // namespace

// Every shipped question, measured with the real font: the question label shrinks until the
// whole text stands in the room above the first answer, never below its floor.
TEST(QuestionTextFitPixels, EveryShippedQuestionFitsAboveTheFirstAnswer) {
    testing_support::TempFolder user;
    testing_support::ScreenFixture fixture(BQ_DATA_DIR, user.path(), 1234);
    ASSERT_NE(fixture.open_window({540, 960}), nullptr);
    auto* screen = dynamic_cast<game::MainScreen*>(fixture.open(game::MainScreen::DESCRIPTION));
    ASSERT_NE(screen, nullptr);
    auto* label = fixture.find_as<Label>("QuizLabel");
    ASSERT_NE(label, nullptr);
    const Vec2 room = screen->question_room();
    ASSERT_GT(room.y, 100.0);
    // The description's size is where fitting starts.
    label->set_font_size(46);
    game::QuestionTextFit fit;
    fit.attach(label);
    std::size_t checked = 0;
    std::size_t shrunk = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(BQ_DATA_DIR) / "resources/themes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const Json file = parse_json(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        if (!file.is_object() || !file.contains("questions") || !file["questions"].is_array()) continue;
        for (const Json& question : file["questions"]) {
            const std::string text = json_string(question, "question", "");
            if (text.empty()) continue;
            label->set_text(text);
            const int size = fit.fit(room);
            ++checked;
            if (size < fit.largest_size()) ++shrunk;
            EXPECT_GE(size, game::QuestionTextFit::FONT_FLOOR);
            EXPECT_TRUE(game::QuestionTextFit::fits(*label, room)) << entry.path().filename() << ": " << text;
        }
    }
    EXPECT_GT(checked, 400u);
    // A long question gets a smaller size; the short ones keep the large one.
    label->set_text(std::string(40, 'W') + " " + std::string(40, 'W') + " " + std::string(40, 'W'));
    EXPECT_LT(fit.fit(room), fit.largest_size());
    label->set_text("Wie viele Beine hat ein Hund?");
    EXPECT_EQ(fit.fit(room), fit.largest_size());
    std::cout << checked << " questions, " << shrunk << " shown smaller\n";
}

// In every theme the frame's border looks the same with and without the labels and panels that
// stand beside it: none of them is drawn over the frame.
TEST(FrameOverlapPixels, NoLabelLiesOnTheFrameInAnyTheme) {
    testing_support::TempFolder user;
    testing_support::ScreenFixture fixture(BQ_DATA_DIR, user.path(), 1234);
    sdl::SdlBackend* backend = fixture.open_window({540, 960});
    ASSERT_NE(backend, nullptr);
    auto* screen = dynamic_cast<game::MainScreen*>(fixture.open(game::MainScreen::DESCRIPTION));
    ASSERT_NE(screen, nullptr);
    const char* beside[] = {"ScoreLabel", "MultiplierLabel", "NextPieceRect", "BonusButton", "BonusValueLabel",
                            "BonusBar", "MenuButton", "DifficultyIndicator"};
    std::size_t themes = 0;
    for (const auto& theme : fixture.themes().get_all_themes()) {
        SCOPED_TRACE(theme->theme_name);
        fixture.themes().apply_theme(theme.get());
        screen->_on_score_changed(123456);
        // Skins and sprites move between frames: a pixel counts only where two frames with the
        // labels agree, two frames without them agree, and the two pairs differ.
        const auto capture = [&](bool labels) {
            for (const char* name : beside) {
                if (Element* e = fixture.find(name)) e->set_visible(labels);
            }
            fixture.step(3);
            return backend->window().capture();
        };
        const Image with = capture(true);
        const Image without = capture(false);
        const Image again = capture(true);
        const Image without_again = capture(false);
        capture(true);
        // The ring between the frame's outer edge and the field, in pixels (half a unit each).
        const Rect2 frame = fixture.find_as<Control>("FrameOverlay")->global_rect();
        const double k = screen->playfield()->scale().x;
        const Vec2 field = screen->playfield()->position();
        const Rect2 inner{field, Vec2{640, 1280} * k};
        int differing = 0;
        for (int y = static_cast<int>(frame.position.y / 2) + 1; y < static_cast<int>((frame.position.y + frame.size.y) / 2) - 1; ++y) {
            for (int x = static_cast<int>(frame.position.x / 2) + 1; x < static_cast<int>((frame.position.x + frame.size.x) / 2) - 1; ++x) {
                const Vec2 unit{x * 2.0, y * 2.0};
                // The field, and a band along its edge where a skin moving inside may show.
                const double band = 8.0;
                const bool in_field = unit.x > inner.position.x - band && unit.x < inner.position.x + inner.size.x + band &&
                                      unit.y > inner.position.y - band && unit.y < inner.position.y + inner.size.y + band;
                if (in_field) continue;
                const auto shown = testing_support_pixel(with, x, y);
                const auto hidden = testing_support_pixel(without, x, y);
                if (shown == testing_support_pixel(again, x, y) && hidden == testing_support_pixel(without_again, x, y) &&
                    shown != hidden) {
                    if (differing == 0) ADD_FAILURE() << "first difference at unit " << unit.x << "," << unit.y;
                    ++differing;
                }
            }
        }
        EXPECT_EQ(differing, 0);
        ++themes;
    }
    EXPECT_GE(themes, 5u);
}

namespace {

std::array<platform::Button*, 3> answer_buttons_of(testing_support::ScreenFixture& fixture) {
    return {fixture.find_as<Button>("ButtonAnswer1"), fixture.find_as<Button>("ButtonAnswer2"),
            fixture.find_as<Button>("ButtonAnswer3")};
}

}  // namespace

// Measured with the real font on the game screen's buttons, at a tall and a small window.
class LargeAnswerTextPixels : public ::testing::TestWithParam<Vec2i> {};

TEST_P(LargeAnswerTextPixels, OffKeepsTheTableAndOnFillsTheButtonWithTheLongestShippedAnswers) {
    testing_support::TempFolder user;
    testing_support::ScreenFixture fixture(BQ_DATA_DIR, user.path(), 1234);
    ASSERT_NE(fixture.open_window(GetParam()), nullptr);
    ASSERT_NE(fixture.open(game::MainScreen::DESCRIPTION), nullptr);
    fixture.step(2);
    const std::array<platform::Button*, 3> buttons = answer_buttons_of(fixture);
    for (const Button* b : buttons) ASSERT_NE(b, nullptr);
    // The longest answers that ship, 25 characters each.
    const std::array<std::string, 3> texts{"Um mehr Leben zu bekommen", "Sonne, Mond, Stern, Blitz",
                                           "Wie weit du gekommen bist"};
    for (std::size_t i = 0; i < 3; ++i) buttons[i]->set_text(texts[i]);

    EXPECT_EQ(game::AnswerTextFit::fit(buttons, 25, false), 23);
    for (const Button* b : buttons) EXPECT_EQ(b->text_style().size, 23);

    const int large = game::AnswerTextFit::fit(buttons, 25, true);
    EXPECT_GT(large, 23 + 10) << "the button holds a much larger text";
    for (Button* b : buttons) {
        EXPECT_EQ(b->text_style().size, large);
        EXPECT_TRUE(b->text_fits()) << b->text();
        // The next step up no longer fits one of them, or the search started there.
        b->set_font_size(large + game::AnswerTextFit::FONT_STEP);
    }
    const bool one_overflows = std::any_of(buttons.begin(), buttons.end(), [](const Button* b) { return !b->text_fits(); });
    EXPECT_TRUE(one_overflows || large == game::AnswerTextFit::LARGE_START) << "stopped at " << large;

    // A short answer keeps the table's big size either way.
    for (Button* b : buttons) b->set_text("12");
    EXPECT_EQ(game::AnswerTextFit::fit(buttons, 2, false), 64);
    EXPECT_EQ(game::AnswerTextFit::fit(buttons, 2, true), 64);
}

TEST_P(LargeAnswerTextPixels, AButtonReportsTextThatRunsOutOfItOrBreaksAWord) {
    testing_support::TempFolder user;
    testing_support::ScreenFixture fixture(BQ_DATA_DIR, user.path(), 1234);
    ASSERT_NE(fixture.open_window(GetParam()), nullptr);
    ASSERT_NE(fixture.open(game::MainScreen::DESCRIPTION), nullptr);
    fixture.step(2);
    Button* button = fixture.find_as<Button>("ButtonAnswer1");
    ASSERT_NE(button, nullptr);
    button->set_autowrap(true);
    button->set_text("Wie weit du gekommen bist");
    button->set_font_size(23);
    EXPECT_TRUE(button->text_fits());
    button->set_font_size(160);
    EXPECT_FALSE(button->text_fits()) << "too many lines for the button's height";
    button->set_text("Donaudampfschifffahrtsgesellschaftskapitän");
    button->set_font_size(60);
    EXPECT_FALSE(button->text_fits()) << "one word wider than the button is broken";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeAnswerTextPixels, testing::Values(Vec2i{1080, 1920}, Vec2i{360, 640}),
                         [](const ::testing::TestParamInfo<Vec2i>& p) {
                             return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

// The option, stored in the player's settings, reaches the game screen's answers: the same
// first question shown with and without it.
TEST(LargeAnswerTextSetting, TheStoredOptionEnlargesTheShownAnswers) {
    for (const Vec2i window : {Vec2i{1080, 1920}, Vec2i{360, 640}}) {
        std::array<int, 2> sizes{};
        for (const bool on : {false, true}) {
            testing_support::TempFolder user;
            if (on) user.write("quiz_settings.cfg", "[Settings]\nlarge_answer_text=true\n");
            testing_support::ScreenFixture fixture(BQ_DATA_DIR, user.path(), 1234);
            sdl::SdlBackend* backend = fixture.open_window(window);
            ASSERT_NE(backend, nullptr);
            auto* screen = dynamic_cast<game::MainScreen*>(fixture.open(game::MainScreen::DESCRIPTION));
            ASSERT_NE(screen, nullptr);
            fixture.step(2);
            if (on) {
                std::filesystem::create_directories(BQ_SCREENSHOT_DIR);
                ASSERT_TRUE(backend->window().save_screenshot(
                    std::filesystem::path(BQ_SCREENSHOT_DIR) /
                    ("game_large_answers_" + std::to_string(window.x) + "x" + std::to_string(window.y) + ".png")));
            }
            std::size_t longest = 0;
            for (const std::string& a : screen->shown_answers()) longest = std::max(longest, platform::utf8::count(a));
            const std::array<platform::Button*, 3> buttons = answer_buttons_of(fixture);
            sizes[on ? 1 : 0] = buttons[0]->text_style().size;
            if (!on) {
                EXPECT_EQ(sizes[0], game::AnswerTextFit::table_size(longest));
            }
            for (const Button* b : buttons) {
                EXPECT_EQ(b->text_style().size, sizes[on ? 1 : 0]);
                if (on) {
                    EXPECT_TRUE(b->text_fits()) << b->text();
                }
            }
        }
        EXPECT_GE(sizes[1], sizes[0]);
        EXPECT_TRUE(sizes[1] > sizes[0] || sizes[0] == game::AnswerTextFit::LARGE_START) << "the same question, larger";
    }
}
