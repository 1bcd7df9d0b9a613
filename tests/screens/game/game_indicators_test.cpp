// The game screen's numbers and indicators: multiplier, bonus charge, layout, preview and bars.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "screens/game/bonus_charge.h"
#include "screens/game/difficulty_bars.h"
#include "screens/game/game_layout.h"
#include "screens/game/main_screen.h"
#include "screens/game/next_piece_preview.h"
#include "screens/game/score_multiplier.h"
#include "screens/screen_fixture.h"
#include "screens/game/speech_bubble.h"
#include "support/test_loop.h"

namespace {

using namespace platform;
using game::BonusCharge;
using game::ScoreMultiplier;

// Seventeen significant digits are enough to tell any two doubles apart, so the test sees the
// stored 1.7999999999999998 where one decimal would show 1.8.
std::string one_decimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

TEST(ScoreMultiplier, GrowsByLevelShrinksByRowsAndKeepsItsBase) {
    ScoreMultiplier m;
    // start sets the base to 1 plus the bonus, here 1.0; reduce_for_rows does not go below it.
    m.start(0.0);
    EXPECT_EQ(m.label_text(), "Multiplier: x1.0");
    m.increase(3);
    EXPECT_DOUBLE_EQ(m.value(), 1.4);
    m.increase(3);
    // 1.4 + 0.4 is stored slightly below 1.8. The label rounds it to x1.8, but 200 times the
    // stored value is just under 360, and the cast to an integer cuts that to 359.
    EXPECT_EQ(one_decimal(m.value()), "1.7999999999999998");
    EXPECT_EQ(m.label_text(), "Multiplier: x1.8");
    // One row scores 200 × 1.8 truncated before the multiplier falls.
    EXPECT_EQ(static_cast<long long>(200 * m.value()), 359);
    m.reduce_for_rows(1);
    EXPECT_DOUBLE_EQ(m.value(), 1.0);

    // Level 1 adds 0.1, level 2 adds 0.2 and level 3 adds 0.4; levels 0 and 4 lie outside that
    // range and add 0.1 as well. The upper limit is 5.0, so 4.9 at level 3 stops there and does
    // not reach 5.3.
    struct Case {
        double bonus, from;
        int level;
        double expected;
    } cases[] = {{0.0, 4.9, 3, 5.0}, {0.0, 5.0, 3, 5.0}, {0.0, 1.0, 0, 1.1}, {0.0, 1.0, 4, 1.1}, {0.0, 1.0, 2, 1.2},
                 {0.2, 1.2, 1, 1.3}};
    // The starting value is reached through the public steps of 0.1. Their sums carry rounding
    // errors, so the loop allows 1e-9; without it a sum just below the target would get one step
    // too many.
    for (const Case& c : cases) {
        ScoreMultiplier x;
        x.start(c.bonus);
        x.increase(1);
        x.reduce_for_rows(10);  // back to the base
        while (x.value() < c.from - 1e-9) x.increase(1);
        x.increase(c.level);
        EXPECT_NEAR(x.value(), c.expected, 1e-9) << c.from << " + level " << c.level;
    }
    ScoreMultiplier with_bonus;
    with_bonus.start(0.2);
    for (int i = 0; i < 10; ++i) with_bonus.increase(2);
    with_bonus.reduce_for_rows(2);
    with_bonus.reduce_for_rows(4);
    // Ten increases take the value from 1.2 to about 3.2, and the rows bring it back to 1.2 and
    // not to 1.0, because the bonus belongs to the base.
    EXPECT_DOUBLE_EQ(with_bonus.value(), 1.2);
}

TEST(ScoreMultiplier, LabelColourFollowsTheStoredValue) {
    const Color white{1, 1, 1, 1};
    const Color orange = Color::from_rgba8(255, 165, 0);
    const Color gold = Color::from_rgba8(255, 215, 0);
    ScoreMultiplier m;
    m.start(0.2);
    // Seven steps of 0.4 from 1.2 should make 4.0, but the stored sum ends just below. The label
    // rounds up to x4.0 while the colour compares the stored value, so it stays orange until the
    // next step makes it about 4.4.
    for (int i = 0; i < 7; ++i) m.increase(3);
    EXPECT_LT(m.value(), 4.0);
    EXPECT_EQ(m.label_text(), "Multiplier: x4.0");
    EXPECT_EQ(m.label_color(), orange);
    m.increase(3);
    EXPECT_EQ(m.label_color(), gold);
    m.start(0.0);
    for (int i = 0; i < 14; ++i) m.increase(1);  // 2.4 give or take a rounding
    EXPECT_EQ(m.label_color(), m.value() >= 2.5 ? orange : white);
    // 1 plus 1.5 is exact in binary, so this tests the limit itself: 2.5 already counts as orange.
    m.start(1.5);
    EXPECT_EQ(m.label_color(), orange);  // exactly 2.5
}

TEST(BonusCharge, StepsAndBlocksFollowThePoints) {
    // 2000 points fill the bar, so 200 are 10 percent. The first block comes at 30 percent, which
    // is 600 points, and makes the bonus ready; 599 points are 29.95 percent and give none. Points
    // above 2000 add neither percent nor blocks.
    struct Case {
        std::int64_t score;
        double percent;
        int blocks;
        bool ready;
    } cases[] = {{200, 10.0, 0, false}, {599, 29.95, 0, false}, {600, 30.0, 1, true},
                 {1400, 70.0, 3, true}, {2000, 100.0, 5, true},  {5000, 100.0, 5, true}};
    for (const Case& c : cases) {
        BonusCharge b;
        b.accumulate(c.score);
        EXPECT_NEAR(b.fill_percent(), c.percent, 1e-9) << c.score;
        EXPECT_EQ(b.blocks(), c.blocks) << c.score;
        EXPECT_EQ(b.ready(), c.ready) << c.score;
    }
    BonusCharge b;
    // accumulate takes the total score and not a gain. spend empties the charge but keeps the mark
    // at 1500, so a total of 1700 adds 200. After the drop to 100 the mark stands there, and the
    // next total of 300 adds 200 again.
    b.accumulate(1500);
    b.spend();
    b.accumulate(1700);  // only the new points count after a use
    EXPECT_DOUBLE_EQ(b.points(), 200.0);
    b.accumulate(100);  // a lower score only moves the mark
    EXPECT_DOUBLE_EQ(b.points(), 200.0);
    b.accumulate(300);
    EXPECT_DOUBLE_EQ(b.points(), 400.0);
}

TEST(SpeechBubble, CorrectionFontSizeByLength) {
    // Lengths 12 and 13, 20 and 21, 45 and 46, 60 and 61 stand on both sides of a step, so a limit
    // moved by one character shows up.
    const std::pair<std::size_t, int> cases[] = {{0, 100}, {12, 100}, {13, 80}, {20, 80}, {21, 60},
                                                 {30, 60}, {45, 48},  {46, 38}, {60, 38}, {61, 32}};
    for (const auto& [length, size] : cases) EXPECT_EQ(game::SpeechBubble::correction_font_size(length), size) << length;
}

// The worked layouts for a 640 × 1280 playfield, measured without a frame overlay. A field that
// would reach past the window's bottom shrinks to fit between the quiz region and the bottom;
// the score stands right of the field, above the next-piece panel.
struct LayoutCase {
    Vec2 window;
    // The quiz region is 640 high at a width of 1080 and grows with the width: 1440 * 640 / 1080
    // is about 853.3.
    double quiz_height;
    Vec2 field;
    double field_scale;
    Rect2 score;
};

class GameLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GameLayoutTest, PlacesQuizRegionPlayfieldPanelAndScore) {
    const LayoutCase& c = GetParam();
    testing_support::TestLoop test;
    auto& screen = test.root().add_child<Control>("Main");
    auto& playfield = screen.add_child<Node2D>("TetrisGame");
    playfield.add_child<Control>("Background").set_size({640, 1280});
    auto& area = screen.add_child<Control>("QuizArea");
    area.set_size({1080, 640});
    auto& label = screen.add_child<Control>("QuizLabel");
    label.set_rect({{40, 20}, {1000, 200}});
    auto& button = screen.add_child<Control>("ButtonAnswer1");
    button.set_rect({{60, 240}, {960, 100}});
    auto& panel = screen.add_child<Control>("NextPieceRect");
    panel.set_offsets({860, 440, 1070, 760});
    auto& score = screen.add_child<Control>("ScoreLabel");

    game::GameLayout layout;
    layout.start(screen, {&playfield, &area, &label, {&button}, &panel, &score, nullptr}, nullptr);
    for (int repeat = 0; repeat < 2; ++repeat) {  // the same size always gives the same rectangles
        // Going through another size first makes sure that the result depends on the window alone
        // and that scaling does not add up from one update to the next.
        layout.update({1080, 1920});
        layout.update(c.window);
        EXPECT_EQ(layout.quiz_root()->rect(), (Rect2{{0, 0}, {c.window.x, c.quiz_height}}));
        EXPECT_EQ(area.rect(), (Rect2{{0, 0}, {c.window.x, c.quiz_height}}));
        EXPECT_EQ(playfield.position(), c.field);
        EXPECT_DOUBLE_EQ(playfield.scale().x, c.field_scale);
        EXPECT_DOUBLE_EQ(layout.field_scale(), c.field_scale);
        EXPECT_EQ(score.rect(), c.score);
        // The panel moves down by the height of the quiz region but is not scaled, unlike the
        // button, whose position and size both follow the width.
        EXPECT_DOUBLE_EQ(panel.offset(Side::Top), 440 + c.quiz_height);
        EXPECT_DOUBLE_EQ(panel.offset(Side::Bottom), 760 + c.quiz_height);
        const double s = c.window.x / 1080.0;
        EXPECT_EQ(button.rect(), (Rect2{Vec2{60, 240} * s, Vec2{960, 100} * s}));
    }
    EXPECT_EQ(screen.child(0).name(), "QuizRoot");
    EXPECT_EQ(area.parent(), layout.quiz_root());
    EXPECT_EQ(label.parent(), layout.quiz_root());
}

// The field is centred, and its bottom stays 140 above the window's unless that would reach into
// the quiz region: 2400 - 140 - 1280 is 980, while 1920 gives 500 and the field moves down to 640.
// At 1600 the scale 952 / 1280 makes it 476 wide, so it starts at (1080 - 476) / 2 = 302. The
// score keeps 8 units from the field and from the window edge, as in 220 + 640 + 8 = 868 and 1080
// - 868 - 8 = 204.
INSTANTIATE_TEST_SUITE_P(WorkedLayouts, GameLayoutTest,
                         ::testing::Values(LayoutCase{{1080, 1920}, 640, {220, 640}, 1.0, {{868, 982}, {204, 90}}},
                                           LayoutCase{{1080, 2400}, 640, {220, 980}, 1.0, {{868, 982}, {204, 90}}},
                                           // 952 units of room: 1600 less the quiz region and two gaps of 4.
                                           LayoutCase{{1080, 1600}, 640, {302, 644}, 952.0 / 1280, {{786, 982}, {286, 90}}},
                                           LayoutCase{{1440, 2560}, 1440.0 * 640 / 1080, {400, 1140}, 1.0,
                                                      {{1048, 1440.0 * 640 / 1080 + 440 - 98}, {384, 90}}}));

TEST(NextPiecePreview, DrawsEachTypeUnrotatedInItsBoxAndCentresIt) {
    testing_support::TestLoop test;
    auto& panel = test.root().add_child<Control>("NextPieceRect");
    panel.set_size({300, 200});
    auto& layer = panel.add_child<TileLayer>("PreviewTileBlock", std::make_shared<TileSet>(Vec2i{64, 64}));
    layer.set_scale({0.8, 0.8});
    game::NextPiecePreview preview;
    preview.attach(&layer, &panel);
    // The index is the piece type, and type 0 draws nothing. The cells are columns and rows inside
    // the preview box.
    const std::vector<std::vector<Vec2i>> expected = {
        {},
        {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
        {{1, 1}, {2, 1}, {1, 2}, {2, 2}},
        {{0, 1}, {1, 1}, {2, 1}, {1, 2}},
        {{1, 1}, {2, 1}, {0, 2}, {1, 2}},
        {{0, 1}, {1, 1}, {1, 2}, {2, 2}},
        {{0, 1}, {0, 2}, {1, 2}, {2, 2}},
        {{2, 1}, {0, 2}, {1, 2}, {2, 2}},
    };
    for (int type = 0; type <= 7; ++type) {
        // The test does not clear the layer between types, so draw has to remove the previous
        // piece itself.
        preview.draw(type);
        std::vector<Vec2i> cells = layer.used_cells();
        std::vector<Vec2i> want = expected[static_cast<std::size_t>(type)];
        // The lists are compared in order, so the expected cells are sorted by row and then by
        // column, the order in which used_cells returns them.
        auto row_major = [](Vec2i a, Vec2i b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
        std::sort(want.begin(), want.end(), row_major);
        EXPECT_EQ(cells, want) << "type " << type;
        for (Vec2i cell : cells) EXPECT_EQ(layer.cell_source_id(cell), type);
    }
    preview.draw(1);
    // A cell is 64 * 0.8 = 51.2 units. Four of them are 204.8 wide, which leaves (300 - 204.8) / 2
    // = 47.6 on the left. The piece lies in row 1, so the layer stands one cell higher than the
    // piece: (200 - 51.2) / 2 - 51.2 = 23.2.
    EXPECT_NEAR(layer.position().x, 47.6, 1e-9);
    EXPECT_NEAR(layer.position().y, 23.2, 1e-9);
}

TEST(NextPiecePreview, APieceTooWideForItsPanelShrinksAndKeepsAMargin) {
    testing_support::TestLoop test;
    auto& panel = test.root().add_child<Control>("NextPieceRect");
    // At a scale of 0.8 the four cells of type 1 need 204.8 units, more than the 184 of this
    // panel.
    panel.set_size({184, 320});
    auto& layer = panel.add_child<TileLayer>("PreviewTileBlock", std::make_shared<TileSet>(Vec2i{64, 64}));
    layer.set_scale({0.8, 0.8});
    game::NextPiecePreview preview;
    preview.attach(&layer, &panel);
    for (int type = 1; type <= 7; ++type) {
        preview.draw(type);
        const Rect2i cells = layer.used_rect();
        // The first used column need not be 0, so the visible left edge is the layer's position
        // plus the skipped columns.
        const double left = layer.position().x + cells.position.x * 64 * layer.scale().x;
        const double right = left + cells.size.x * 64 * layer.scale().x;
        EXPECT_GE(left, game::NextPiecePreview::PREVIEW_MARGIN - 1e-9) << "type " << type;
        EXPECT_LE(right, 184 - game::NextPiecePreview::PREVIEW_MARGIN + 1e-9) << "type " << type;
        EXPECT_LE(layer.scale().x, game::NextPiecePreview::PREVIEW_SCALE) << "type " << type;
    }
    // A piece with room to spare keeps the usual scale.
    preview.draw(2);
    // draw works out the scale anew, so the shrinking for a wide piece does not stay behind.
    EXPECT_DOUBLE_EQ(layer.scale().x, game::NextPiecePreview::PREVIEW_SCALE);
}

TEST(DifficultyBars, StandOnOneBaseLineAndLightByLevel) {
    testing_support::TestLoop test;
    auto& container = test.root().add_child<Control>("QuizContainer");
    container.set_size({1080, 760});
    game::DifficultyBars bars;
    bars.build(&container);
    ASSERT_EQ(bars.bars().size(), 3u);
    // The tops differ but the bottoms agree: 710 + 28, 690 + 48 and 670 + 68 are 738. The bars are
    // 18 wide and begin 25 apart, which leaves gaps of 7.
    const Rect2 rects[] = {{{982, 710}, {18, 28}}, {{1007, 690}, {18, 48}}, {{1032, 670}, {18, 68}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bars.bars()[i]->rect(), rects[i]);
        EXPECT_EQ(bars.bars()[i]->z_index(), 1);
        EXPECT_EQ(bars.bars()[i]->style().border_width, 3.0);
    }
    // The outer levels test the range: -1 lights no bar, just as 0 does, and 4 lights the same
    // three as 3.
    for (int level : {-1, 0, 1, 2, 3, 4}) {
        bars.show(level);
        for (int i = 0; i < 3; ++i) {
            const Color want = i < level ? game::DifficultyBars::DIFFICULTY_BAR_COLOR : game::DifficultyBars::DIFFICULTY_BAR_INACTIVE;
            EXPECT_EQ(bars.bars()[static_cast<std::size_t>(i)]->style().fill, want) << "level " << level << " bar " << i;
        }
    }
    game::DifficultyBars none;
    none.build(nullptr);
    EXPECT_TRUE(none.bars().empty());
}

// The bonus on the real screen: charging, the ready pulse, spending and the two feedbacks.
class BonusOnScreen : public ::testing::Test {
protected:
    // The theme has to be on disk before the fixture opens the screen on that folder. If the open
    // screen is not a MainScreen, the cast gives null, which the tests check first.
    BonusOnScreen() {
        tree.write("resources/themes/tiere/tiere.json",
                   R"({"questions": [{"id": 1, "question": "Q?", "answers": ["a", "b", {"text": "c", "correct": true}]}]})");
        fixture = std::make_unique<testing_support::ScreenFixture>(tree.root(), user.path());
        screen = dynamic_cast<game::MainScreen*>(fixture->open(game::MainScreen::DESCRIPTION));
    }
    game::TetrisGame& game() { return *screen->playfield(); }
    // Rows 19 and 18 full but for column 9; everything else empty.
    void two_gapped_rows() {
        // The value-initialised grid counts as empty, and the loop stops before column 9, so one
        // cell is missing in both rows.
        game::Grid g{};
        for (int y : {18, 19}) {
            for (int x = 0; x < 9; ++x) g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = game::TileType::O;
        }
        game().set_grid(g);
    }
    int selects() const {
        const auto& p = fixture->played();
        return static_cast<int>(std::count(p.begin(), p.end(), "select.mp3"));
    }

    // The folders are declared before the fixture because members are destroyed in reverse order:
    // the fixture that works in them goes first.
    testing_support::GameTree tree;
    testing_support::TempFolder user;
    std::unique_ptr<testing_support::ScreenFixture> fixture;
    game::MainScreen* screen = nullptr;
};

TEST_F(BonusOnScreen, NotReadyAPressShakesClicksAndChangesNothing) {
    ASSERT_NE(screen, nullptr);
    fixture->forget_played();
    const Vec2 rest = screen->bonus_display().resting_scale();
    fixture->press("BonusButton");
    EXPECT_EQ(selects(), 1);
    EXPECT_EQ(fixture->find("BonusButton")->tint(), game::BonusDisplay::SHAKE_COLOR);
    // 0.3 seconds are enough for the shake to end, after which scale and tint must be back at
    // their resting values.
    fixture->run_for(0.3);
    EXPECT_EQ(fixture->find("BonusButton")->scale(), rest);
    EXPECT_EQ(fixture->find("BonusButton")->tint(), game::BonusDisplay::BUTTON_IDLE_TINT);
    EXPECT_DOUBLE_EQ(screen->bonus().points(), 0.0);
    EXPECT_EQ(fixture->text_of("BonusValueLabel"), "+0");
}

TEST_F(BonusOnScreen, AFillThatClearsRowsScoresThemButLeavesTheChargeEmpty) {
    ASSERT_NE(screen, nullptr);
    // The total is told to the screen directly, so the playfield's own score stays 0. 2000 points
    // are the full charge with five blocks.
    screen->_on_score_changed(2000);  // as if rows had brought 2000 points
    EXPECT_EQ(fixture->text_of("BonusValueLabel"), "+5");
    EXPECT_TRUE(screen->bonus_display().pulsing());
    EXPECT_DOUBLE_EQ(fixture->find_as<ProgressBar>("BonusBar")->value(), 100.0);
    two_gapped_rows();
    fixture->forget_played();
    fixture->find_as<Button>("BonusButton")->pressed.emit();
    // Column 9 of both rows is filled first: two rows at 500 points, multiplier 1.0.
    EXPECT_EQ(game().get_score(), 500);
    EXPECT_DOUBLE_EQ(screen->bonus().points(), 0.0);
    // The 500 points won by the fill must not charge the bonus that paid for it, but the mark
    // moves on to 500, so later points count from there.
    EXPECT_EQ(screen->bonus().last_score(), 500);
    EXPECT_EQ(fixture->text_of("BonusValueLabel"), "+0");
    EXPECT_DOUBLE_EQ(fixture->find_as<ProgressBar>("BonusBar")->value(), 0.0);
    EXPECT_FALSE(screen->bonus_display().pulsing());
    EXPECT_EQ(fixture->find("BonusButton")->tint(), game::BonusDisplay::FLASH_COLOR);
    fixture->run_for(0.3);
    EXPECT_EQ(fixture->find("BonusButton")->tint(), game::BonusDisplay::BUTTON_IDLE_TINT);
    EXPECT_EQ(selects(), 0);
}

TEST_F(BonusOnScreen, ReadyWithNoFreeCellShakesAndKeepsTheCharge) {
    ASSERT_NE(screen, nullptr);
    // 700 points are 35 percent, enough for one block, so the bonus is ready and the press fails
    // just for want of a free cell.
    screen->_on_score_changed(700);
    game::Grid full{};
    for (auto& row : full) row.fill(game::TileType::T);
    game().set_grid(full);
    fixture->press("BonusButton");
    EXPECT_DOUBLE_EQ(screen->bonus().points(), 700.0);
    EXPECT_TRUE(screen->bonus_display().pulsing());
    EXPECT_EQ(selects(), 1);
}

TEST_F(BonusOnScreen, ScoreLabelShowsTheScoreOnTwoLines) {
    ASSERT_NE(screen, nullptr);
    screen->_on_score_changed(1234);
    EXPECT_EQ(fixture->text_of("ScoreLabel"), "Score:\n1234");
}

TEST(GameScreenLayout, TheShippedScreenPlacesItsPartsAtEveryWindowSize) {
    testing_support::GameTree tree;
    testing_support::TempFolder user;
    tree.write("resources/themes/tiere/tiere.json", R"({"questions": []})");
    for (const Vec2 window : {Vec2{1080, 1920}, Vec2{1080, 2400}, Vec2{1440, 2560}, Vec2{1080, 1920}}) {
        testing_support::ScreenFixture fixture(tree.root(), user.path(), 1, window);
        auto* screen = dynamic_cast<game::MainScreen*>(fixture.open(game::MainScreen::DESCRIPTION));
        ASSERT_NE(screen, nullptr);
        const double quiz_height = window.x * 640.0 / 1080.0;
        const double field_y = std::max(window.y - 140 - 1280, quiz_height);
        // The frame stands whole between the quiz region and the window's bottom, centred; a
        // field whose frame would not fit is shrunk, any other keeps its place and size.
        const Rect2 frame = fixture.find_as<Control>("FrameOverlay")->global_rect();
        EXPECT_GE(frame.position.y, quiz_height);
        EXPECT_LE(frame.position.y + frame.size.y, window.y);
        EXPECT_NEAR(frame.position.x + frame.size.x / 2, window.x / 2, 1e-6);
        // 24 more units have to fit below the field for its frame. At 1920 the field would begin
        // at 640 and need 640 + 1280 + 24 = 1944, so it shrinks; at 2400 it needs 980 + 1304 =
        // 2284 and keeps its size.
        if (field_y + 1280 + 24 <= window.y) {
            EXPECT_EQ(screen->playfield()->position(), (Vec2{(window.x - 640) / 2, field_y}));
            EXPECT_EQ(screen->playfield()->scale().x, 1.0);
        } else {
            EXPECT_LT(screen->playfield()->scale().x, 1.0);
        }
        EXPECT_EQ(fixture.find_as<Control>("QuizArea")->global_rect(), (Rect2{{0, 0}, {window.x, quiz_height}}));
        // Everything a child presses lies inside the window.
        for (const char* name : {"ButtonAnswer1", "ButtonAnswer3", "MenuButton", "BonusButton", "MusicToggle", "SFXToggle"}) {
            const Rect2 r = fixture.find_as<Control>(name)->global_rect();
            EXPECT_GE(r.position.x, 0) << name;
            EXPECT_LE(r.position.x + r.size.x, window.x) << name;
            EXPECT_LE(r.position.y + r.size.y, window.y) << name;
        }
        // Changing the window size lays the screen out again.
        fixture.viewport().set_visible_size({1080, 2400});
        // The new size is laid out with the next step. Whatever size the screen was opened at,
        // 1080 by 2400 gives the same field position.
        fixture.step();
        EXPECT_EQ(screen->playfield()->position(), (Vec2{220, 980}));
    }
}

}  // namespace

namespace landscape {

struct Measured {
    Rect2 frame;
    std::vector<Rect2> answers;
    int answer_font = 0;
    int question_font = 0;
};

Measured measure(testing_support::ScreenFixture& fixture) {
    Measured m;
    m.frame = fixture.find_as<Control>("FrameOverlay")->global_rect();
    for (const char* name : {"ButtonAnswer1", "ButtonAnswer2", "ButtonAnswer3"}) {
        const auto* b = fixture.find_as<Button>(name);
        m.answers.push_back(b->global_rect());
        m.answer_font = b->text_style().size;
    }
    m.question_font = fixture.find_as<Label>("QuizLabel")->text_style().size;
    return m;
}

// The comparisons are strict, so rectangles that just touch do not overlap.
bool overlap(const Rect2& a, const Rect2& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

bool inside(const Rect2& r, Vec2 window) {
    // The tolerance absorbs rounding, since widths such as 1920 / 0.5625 = 3413.33 are not exact.
    return r.position.x >= -1e-6 && r.position.y >= -1e-6 && r.position.x + r.size.x <= window.x + 1e-6 &&
           r.position.y + r.size.y <= window.y + 1e-6;
}

}  // namespace landscape

// A laptop (1366 × 768) and a whiteboard (1920 × 1080) are 1920 units high and as wide as their
// proportions: the quiz stands left of the field, the side column at the right edge, and the
// answers are at least as large as a portrait window of the same height shows them.
TEST(GameScreenLayout, ALandscapeWindowSetsTheQuizBesideTheField) {
    using namespace landscape;
    testing_support::GameTree tree;
    testing_support::TempFolder user;
    tree.write("resources/themes/tiere/tiere.json",
               R"({"questions": [{"id": 1, "question": "Wie viele Beine hat eine Spinne?",
                   "answers": ["Vier", {"text": "Acht", "correct": true}, "Zehn"]}]})");
    // This screen stays open for the whole test: its speech bubble and other parts are compared
    // with the landscape ones further down.
    testing_support::ScreenFixture portrait_fixture(tree.root(), user.path(), 1, {1080, 1920});
    ASSERT_NE(portrait_fixture.open(game::MainScreen::DESCRIPTION), nullptr);
    const Measured portrait = measure(portrait_fixture);

    // Dividing by 0.4 and 0.5625 scales heights of 768 and 1080 to 1920, so 1366 becomes 3415 and
    // 1920 about 3413.3. The third window is 4:3 and the narrowest, which leaves the least room
    // beside the field.
    for (const Vec2 window : {Vec2{1366.0 / 0.4, 1920}, Vec2{1920.0 / 0.5625, 1920}, Vec2{2560, 1920}}) {
        SCOPED_TRACE(window.x);
        testing_support::ScreenFixture fixture(tree.root(), user.path(), 1, window);
        auto* screen = dynamic_cast<game::MainScreen*>(fixture.open(game::MainScreen::DESCRIPTION));
        ASSERT_NE(screen, nullptr);
        const Measured m = measure(fixture);
        // The frame is whole and the field stands at least its own size.
        EXPECT_TRUE(inside(m.frame, window));
        EXPECT_GE(screen->playfield()->scale().x, 1.0);
        // The quiz lies wholly left of the frame, and grows with the room there.
        for (const char* name : {"QuizLabel", "SpeakerButton", "ButtonAnswer1", "ButtonAnswer2", "ButtonAnswer3", "FrauIdle"}) {
            const Rect2 r = fixture.find_as<Control>(name)->global_rect();
            EXPECT_TRUE(inside(r, window)) << name;
            EXPECT_LE(r.position.x + r.size.x, m.frame.position.x) << name;
        }
        EXPECT_GE(fixture.find_as<Control>("QuizArea")->global_rect().size.x, 1080);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_GE(m.answers[i].size.y, portrait.answers[i].size.y);
            EXPECT_GE(m.answers[i].size.x, portrait.answers[i].size.x);
            if (i > 0) {
                EXPECT_FALSE(overlap(m.answers[i - 1], m.answers[i]));
            }
        }
        EXPECT_GT(m.answer_font, portrait.answer_font);
        EXPECT_GT(m.question_font, portrait.question_font);
        // The figure stands below the answers.
        EXPECT_GE(fixture.find_as<Control>("FrauIdle")->global_rect().position.y, m.answers[2].position.y + m.answers[2].size.y);
        // The side column: right of the frame, inside the window, its parts one below another.
        std::vector<Rect2> side;
        for (const char* name : {"MultiplierLabel", "ScoreLabel", "NextPieceRect", "BonusValueLabel", "BonusButton", "BonusBar", "MenuButton"}) {
            const Rect2 r = fixture.find_as<Control>(name)->global_rect();
            EXPECT_TRUE(inside(r, window)) << name;
            EXPECT_GE(r.position.x, m.frame.position.x + m.frame.size.x) << name;
            // Comparing with all earlier parts, not just the previous one, also catches a part
            // that slips under a distant one.
            for (const Rect2& above : side) EXPECT_FALSE(overlap(above, r)) << name;
            side.push_back(r);
        }
        for (const auto& bar : screen->difficulty_bars().bars()) {
            const Rect2 r = bar->global_rect();
            EXPECT_GE(r.position.x, m.frame.position.x + m.frame.size.x);
            EXPECT_LE(r.position.x + r.size.x, window.x);
            // side[0] is the MultiplierLabel, the first name in the list above.
            EXPECT_FALSE(overlap(r, side[0]));
        }
        // The figure and its bubble grow with the quiz, the bubble's letters with them.
        EXPECT_GT(fixture.find_as<Control>("SpeechBubble")->global_rect().size.x,
                  portrait_fixture.find_as<Control>("SpeechBubble")->global_rect().size.x);
        // Pressing an answer brings feedback into the bubble, whose letters must then be larger
        // than FEEDBACK_FONT_SIZE.
        fixture.press("ButtonAnswer1");
        EXPECT_GT(fixture.find_as<Label>("BlasenLabel")->text_style().size, game::SpeechBubble::FEEDBACK_FONT_SIZE);
        // Turned to portrait, the screen is laid out exactly as one opened in portrait.
        fixture.viewport().set_visible_size({1080, 1920});
        fixture.step();
        const Measured back = measure(fixture);
        // The comparison is exact, so the portrait layout has to come from the original values;
        // shrinking the landscape rectangles back could bring rounding errors along.
        EXPECT_EQ(back.frame, portrait.frame);
        EXPECT_EQ(back.answers, portrait.answers);
        EXPECT_EQ(back.answer_font, portrait.answer_font);
        EXPECT_EQ(back.question_font, portrait.question_font);
        for (const char* name : {"MultiplierLabel", "ScoreLabel", "NextPieceRect", "FrauIdle", "SpeechBubble", "BlasenLabel",
                                 "DebugLabel", "SpeakerButton", "KeyBadge"}) {
            EXPECT_EQ(fixture.find_as<Control>(name)->global_rect(), portrait_fixture.find_as<Control>(name)->global_rect()) << name;
        }
    }
}

// A game started in portrait and then turned to a laptop's proportions is laid out as one
// opened there: the quiz beside the field, not the portrait column.
TEST(GameScreenLayout, APortraitGameTurnedToLandscapeIsLaidOutAsOneOpenedThere) {
    using namespace landscape;
    testing_support::GameTree tree;
    testing_support::TempFolder user;
    tree.write("resources/themes/tiere/tiere.json",
               R"({"questions": [{"id": 1, "question": "Wie viele Beine hat eine Spinne?",
                   "answers": ["Vier", {"text": "Acht", "correct": true}, "Zehn"]}]})");
    const Vec2 laptop{1366.0 / 0.4, 1920};
    testing_support::ScreenFixture opened_there(tree.root(), user.path(), 1, laptop);
    ASSERT_NE(opened_there.open(game::MainScreen::DESCRIPTION), nullptr);
    testing_support::ScreenFixture turned(tree.root(), user.path(), 1, {1080, 1920});
    ASSERT_NE(turned.open(game::MainScreen::DESCRIPTION), nullptr);
    turned.viewport().set_visible_size(laptop);
    turned.step();
    const Measured expected = measure(opened_there);
    const Measured m = measure(turned);
    // Checked on its own because the comparisons below would also hold if both screens showed the
    // portrait column.
    EXPECT_LE(m.answers[0].position.x + m.answers[0].size.x, m.frame.position.x);
    EXPECT_EQ(m.frame, expected.frame);
    EXPECT_EQ(m.answers, expected.answers);
    EXPECT_EQ(m.answer_font, expected.answer_font);
    EXPECT_EQ(m.question_font, expected.question_font);
    for (const char* name : {"QuizLabel", "MultiplierLabel", "ScoreLabel", "NextPieceRect", "FrauIdle", "SpeakerButton", "MenuButton"}) {
        EXPECT_EQ(turned.find_as<Control>(name)->global_rect(), opened_there.find_as<Control>(name)->global_rect()) << name;
    }
}
