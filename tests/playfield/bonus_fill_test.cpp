#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/color_rect.h"
#include "playfield/tetris_game.h"
#include "playfield_fixture.h"

namespace game::testing {
namespace {

using Events = std::vector<std::string>;

std::vector<platform::ColorRect*> flashes(TetrisGame& game) {
    std::vector<platform::ColorRect*> found;
    for (platform::Element* child : game.children()) {
        if (child->name() == "BonusFlash" && !child->is_queued_for_free()) {
            found.push_back(dynamic_cast<platform::ColorRect*>(child));
        }
    }
    return found;
}

// The grid cells the flashes of a fill sit on, in the order they were added.
std::vector<Cell> flashed_cells(TetrisGame& game) {
    std::vector<Cell> cells;
    for (platform::ColorRect* flash : flashes(game)) {
        const platform::Vec2i cell =
            game.get_blockraster()->local_to_map(flash->position() + platform::Vec2{32.0, 32.0});
        cells.push_back({cell.x, cell.y});
    }
    return cells;
}

int blocks_in(const Grid& grid) {
    int count = 0;
    for (const auto& row : grid) {
        count += static_cast<int>(
            std::count_if(row.begin(), row.end(), [](TileType t) { return t != TileType::EMPTY; }));
    }
    return count;
}

class BonusFill : public ::testing::Test {
protected:
    PlayfieldFixture field;
    TetrisGame& game = field.start();
};

struct OrderCase {
    int block_count;
    std::vector<Cell> expected;
};

class BonusFillOrder : public ::testing::TestWithParam<OrderCase> {};

// Row 19 lacks two cells and row 12 one; every other row is empty. Rows with one free cell come
// before rows with two, whatever their height; within a row from left to right.
TEST_P(BonusFillOrder, PrefersTheRowsWithFewestFreeCells) {
    PlayfieldFixture field;
    TetrisGame& game = field.start();
    Grid grid = board({"#.###.####"});
    grid[12].fill(TileType::I);
    grid[12][6] = TileType::EMPTY;
    game.set_grid(grid);
    EXPECT_EQ(game.fill_random_gaps(GetParam().block_count), GetParam().block_count);
    EXPECT_EQ(flashed_cells(game), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, BonusFillOrder,
                         ::testing::Values(OrderCase{1, {{6, 12}}}, OrderCase{2, {{6, 12}, {1, 19}}},
                                           OrderCase{3, {{6, 12}, {1, 19}, {5, 19}}}));

TEST_F(BonusFill, TakesRowsWithTwoThenThreeFreeCellsBeforeEmptierOnes) {
    // Row 19: four free cells; row 18: three; row 10: two.
    Grid grid = board({"..##..####", "#.#.##.###"});
    grid[10].fill(TileType::O);
    grid[10][0] = grid[10][9] = TileType::EMPTY;
    game.set_grid(grid);
    ASSERT_EQ(game.fill_random_gaps(6), 6);
    const std::vector<Cell> cells = flashed_cells(game);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(std::vector<Cell>(cells.begin(), cells.begin() + 5),
              (std::vector<Cell>{{0, 10}, {9, 10}, {1, 18}, {3, 18}, {6, 18}}));
    EXPECT_EQ(cells[5].y, 19);
}

// Two rows of each of the first three classes: within a class the lower row comes first.
TEST_F(BonusFill, TakesEachClassFromTheBottomRowUp) {
    Grid grid{};
    const auto row_with_gaps = [&](int y, std::vector<int> gaps) {
        grid[y].fill(TileType::T);
        for (int x : gaps) grid[y][x] = TileType::EMPTY;
    };
    row_with_gaps(19, {2, 5, 8});
    row_with_gaps(17, {4});
    row_with_gaps(15, {0, 9});
    row_with_gaps(12, {1, 3, 7});
    row_with_gaps(9, {6});
    row_with_gaps(6, {2, 3});
    // Rows 18, 16, 14, 13 and 11 to 0 stay empty: ten free cells each, the random class.
    game.set_grid(grid);
    ASSERT_EQ(game.fill_random_gaps(12), 12);
    EXPECT_EQ(flashed_cells(game), (std::vector<Cell>{{4, 17}, {6, 9},                    // one free cell
                                                      {0, 15}, {9, 15}, {2, 6}, {3, 6},   // two
                                                      {2, 19}, {5, 19}, {8, 19},          // three
                                                      {1, 12}, {3, 12}, {7, 12}}));
}

// The random class takes each free cell once: a fill of the whole empty bottom row and half
// the next completes row 19 exactly.
TEST_F(BonusFill, TheRandomPartNeverTakesACellTwice) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        PlayfieldFixture run(seed);
        TetrisGame& played = run.start();
        ASSERT_EQ(played.fill_random_gaps(15), 15);
        const std::vector<Cell> cells = flashed_cells(played);
        ASSERT_EQ(cells.size(), 15u);
        std::set<std::pair<int, int>> distinct;
        for (const Cell& cell : cells) distinct.insert({cell.x, cell.y});
        EXPECT_EQ(distinct.size(), 15u) << "seed " << seed;
        for (int i = 0; i < 10; ++i) EXPECT_EQ(cells[static_cast<std::size_t>(i)].y, 19) << "seed " << seed;
        for (int i = 10; i < 15; ++i) EXPECT_EQ(cells[static_cast<std::size_t>(i)].y, 18) << "seed " << seed;
        // Row 19 became full and went; the five blocks of row 18 came down into it.
        EXPECT_EQ(blocks_in(played.get_grid()), 5) << "seed " << seed;
        EXPECT_EQ(played.get_score(), 200) << "seed " << seed;
    }
}

TEST_F(BonusFill, FillsARandomCellOfTheLowestRowWhenNoRowIsNearlyComplete) {
    std::set<int> columns;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        PlayfieldFixture run(seed);
        TetrisGame& played = run.start();
        played.set_grid(board({"##.#.#.#.#"}));
        ASSERT_EQ(played.fill_random_gaps(1), 1);
        const std::vector<Cell> cells = flashed_cells(played);
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_EQ(cells[0].y, 19);
        EXPECT_NE(played.get_grid()[19][cells[0].x], TileType::EMPTY);
        columns.insert(cells[0].x);
    }
    EXPECT_EQ(columns, (std::set<int>{2, 4, 6, 8}));
}

TEST_F(BonusFill, GivesEachFilledCellAPieceType) {
    std::set<TileType> types;
    game.set_grid(board({"..........", ".........."}));
    ASSERT_EQ(game.fill_random_gaps(20), 20);
    // Both rows became full and were removed; the types were seen on the way.
    EXPECT_EQ(blocks_in(game.get_grid()), 0);
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        PlayfieldFixture run(seed);
        TetrisGame& played = run.start();
        ASSERT_EQ(played.fill_random_gaps(7), 7);
        for (int x = 0; x < GRID_COLUMNS; ++x) {
            if (played.get_grid()[19][x] != TileType::EMPTY) types.insert(played.get_grid()[19][x]);
        }
    }
    EXPECT_EQ(types.size(), 7u);
    EXPECT_EQ(types.count(TileType::EMPTY), 0u);
}

struct PassCase {
    const char* name;
    int rows;
    int base_points;
};

class BonusFillPass : public ::testing::TestWithParam<PassCase> {};

// The bottom rows each lack one cell; filling exactly those completes them in one pass.
TEST_P(BonusFillPass, ScoresAllCompletedRowsAsOnePass) {
    PlayfieldFixture field;
    TetrisGame& game = field.start();
    field.owner.multiplier = 1.5;
    std::vector<std::string> rows;
    for (int i = 0; i < GetParam().rows; ++i) {
        std::string row(10, '#');
        row[static_cast<std::size_t>((i * 3) % 10)] = '.';
        rows.push_back(row);
    }
    rows.push_back("#.#.......");  // a partial row above them moves down and stays
    game.set_grid(board(rows));
    field.events.clear();
    ASSERT_EQ(game.fill_random_gaps(GetParam().rows), GetParam().rows);
    const long points = static_cast<long>(GetParam().base_points * 1.5);
    EXPECT_EQ(field.events, (Events{"get_score_multiplier timer stopped no-piece",
                                    "score_changed " + std::to_string(points),
                                    "reduce_multiplier_for_rows " + std::to_string(GetParam().rows)}));
    EXPECT_EQ(game.get_score(), points);
    EXPECT_EQ(blocks_in(game.get_grid()), 2);
    EXPECT_NE(game.get_grid()[19][0], TileType::EMPTY);
    EXPECT_NE(game.get_grid()[19][2], TileType::EMPTY);
    EXPECT_TRUE(field.raster_mirrors_grid_and_piece());
    // The flashes sit on the filled cells even though their rows are gone.
    EXPECT_EQ(flashes(game).size(), static_cast<std::size_t>(GetParam().rows));
}

INSTANTIATE_TEST_SUITE_P(Rows, BonusFillPass,
                         ::testing::Values(PassCase{"One", 1, 200}, PassCase{"Two", 2, 500},
                                           PassCase{"Three", 3, 1200}, PassCase{"Four", 4, 3000},
                                           PassCase{"Five", 5, 500}),
                         [](const ::testing::TestParamInfo<PassCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST_F(BonusFill, TwoFullRowsAroundAPartialRowScoreAsTwo) {
    game.set_grid(board({"#########.", "#.#.#.....", "#########."}));
    field.events.clear();
    ASSERT_EQ(game.fill_random_gaps(2), 2);
    EXPECT_EQ(game.get_score(), 500);
    EXPECT_EQ(blocks_in(game.get_grid()), 3);
}

TEST_F(BonusFill, AFillThatCompletesNoRowLeavesScoreAndOwnerAlone) {
    game.set_grid(board({"##....####"}));
    field.events.clear();
    ASSERT_EQ(game.fill_random_gaps(3), 3);
    EXPECT_TRUE(field.events.empty());
    EXPECT_EQ(blocks_in(game.get_grid()), 9);
}

TEST_F(BonusFill, FillsOnlyTheFreeCellsThereAre) {
    Grid grid{};
    for (auto& row : grid) row.fill(TileType::T);
    grid[0][1] = grid[0][2] = grid[7][5] = TileType::EMPTY;
    game.set_grid(grid);
    EXPECT_EQ(game.fill_random_gaps(5), 3);
    // Every row is full now: twenty rows in one pass are worth 20 x 100.
    EXPECT_EQ(game.get_score(), 2000);
    EXPECT_EQ(blocks_in(game.get_grid()), 0);
}

TEST_F(BonusFill, NothingHappensForNoBlocksOrAfterTheEnd) {
    game.trigger_drop(false);
    game.set_grid(board({"#.########"}));
    const std::vector<Cell> drawn = field.raster_cells();
    field.events.clear();
    EXPECT_EQ(game.fill_random_gaps(0), 0);
    EXPECT_EQ(game.fill_random_gaps(-2), 0);
    EXPECT_EQ(field.raster_cells(), drawn);
    EXPECT_TRUE(flashes(game).empty());
    EXPECT_TRUE(field.events.empty());
}

// The falling piece's cells are not free: a board whose only empty cells are under the piece
// has nothing to fill.
TEST_F(BonusFill, NeverFillsTheFallingPiecesCells) {
    game.trigger_drop(false);
    const Tetromino piece = *game.get_current_piece();
    Grid grid{};
    for (auto& row : grid) row.fill(TileType::O);
    for (const Cell& cell : piece.get_block_position()) grid[cell.y][cell.x] = TileType::EMPTY;
    game.set_grid(grid);
    field.events.clear();
    EXPECT_EQ(game.fill_random_gaps(3), 0);
    EXPECT_EQ(game.get_grid(), grid);
    EXPECT_TRUE(flashes(game).empty());
    EXPECT_TRUE(field.events.empty());
    EXPECT_TRUE(field.raster_mirrors_grid_and_piece());
}

TEST_F(BonusFill, AFallingPieceKeepsItsPlaceAndFallsIntoTheRoomMade) {
    game.get_gravity_timer()->set_wait_time(platform::MainLoop::kFrameTime);
    std::vector<std::string> rows(5, ".#########");
    Grid grid = board(rows);
    game.set_grid(grid);
    game.trigger_drop(false);
    field.step(3);
    const Tetromino before = *game.get_current_piece();
    const double time_left = game.get_gravity_timer()->time_left();
    field.events.clear();
    ASSERT_EQ(game.fill_random_gaps(5), 5);
    EXPECT_EQ(field.events, (Events{"get_score_multiplier timer running piece", "score_changed 500",
                                    "reduce_multiplier_for_rows 5"}));
    ASSERT_TRUE(game.get_current_piece().has_value());
    EXPECT_EQ(game.get_current_piece()->grid_position, before.grid_position);
    EXPECT_EQ(game.get_gravity_timer()->time_left(), time_left);
    EXPECT_TRUE(field.raster_mirrors_grid_and_piece());
    ASSERT_TRUE(field.run_until_landed());
    EXPECT_FALSE(game.has_ended());
    int lowest = 0;
    for (int y = 0; y < GRID_ROWS; ++y) {
        for (int x = 0; x < GRID_COLUMNS; ++x) {
            if (game.get_grid()[y][x] != TileType::EMPTY) lowest = std::max(lowest, y);
        }
    }
    EXPECT_EQ(lowest, GRID_ROWS - 1);
    EXPECT_EQ(blocks_in(game.get_grid()), 4);
}

TEST_F(BonusFill, FlashesRiseToTheirPeakFallAndAreFreed) {
    game.set_grid(board({"#.##.#.###"}));
    ASSERT_EQ(game.fill_random_gaps(3), 3);
    std::vector<platform::ColorRect*> rects = flashes(game);
    ASSERT_EQ(rects.size(), 3u);
    for (platform::ColorRect* rect : rects) {
        EXPECT_EQ(rect->size(), (platform::Vec2{64.0, 64.0}));
        EXPECT_EQ(rect->z_index(), 100);
        EXPECT_EQ(rect->mouse_filter(), platform::MouseFilter::Ignore);
        EXPECT_EQ(rect->color(), TetrisGame::BONUS_FLASH_COLOR);
    }
    const platform::Vec2 centre = rects[0]->position() + platform::Vec2{32.0, 32.0};
    EXPECT_EQ(centre, game.get_blockraster()->map_to_local({1, 19}));

    double peak = 0.0;
    double previous = 0.0;
    bool rising = true;
    for (int frame = 0; frame < 19; ++frame) {
        field.step();
        const double alpha = rects[0]->color().a;
        EXPECT_FLOAT_EQ(rects[2]->color().a, alpha);  // all of one fill run together
        if (alpha < previous) rising = false;
        if (!rising) {
            EXPECT_LE(alpha, previous + 1e-6);
        }
        peak = std::max(peak, alpha);
        previous = alpha;
        EXPECT_FLOAT_EQ(rects[0]->color().r, 0.45f);
    }
    EXPECT_GT(peak, 0.36);
    EXPECT_LE(peak, 0.38 + 1e-6);
    // 0.32 s after the fill the rectangles are gone.
    field.step(2);
    EXPECT_TRUE(flashes(game).empty());
    EXPECT_EQ(game.find_child("BonusFlash"), nullptr);
}

TEST_F(BonusFill, ALaterFillLeavesRunningFlashesAlone) {
    game.set_grid(board({"..........", "..........", ".........."}));
    ASSERT_EQ(game.fill_random_gaps(1), 1);
    field.step(10);
    ASSERT_EQ(game.fill_random_gaps(1), 1);
    EXPECT_EQ(flashes(game).size(), 2u);
    field.step(10);
    EXPECT_EQ(flashes(game).size(), 1u);
    field.step(10);
    EXPECT_TRUE(flashes(game).empty());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A fill may move landed blocks into the cells of the falling piece (the piece is drawn over
// them); once the piece moves on, those blocks must show again.
TEST(BonusFillOverlap, BlocksMovedUnderTheFallingPieceStayVisible) {
    // A seed whose first piece is an O; a bag that never deals one fails here instead of hanging.
    std::uint64_t seed = 1;
    for (; seed <= 200; ++seed) {
        PlayfieldFixture probe(seed);
        if (probe.start().get_next_piece_type() == to_int(TileType::O)) break;
    }
    ASSERT_LE(seed, 200u) << "no seed in 1..200 deals an O first";
    PlayfieldFixture field(seed);
    TetrisGame& game = field.start();
    game.get_gravity_timer()->set_wait_time(platform::MainLoop::kFrameTime);
    Grid grid = board({"#########.", ".#########"});
    grid[3].fill(TileType::Z);
    grid[3][4] = grid[3][5] = TileType::EMPTY;
    game.set_grid(grid);
    game.trigger_drop(false);
    field.step(5);
    ASSERT_EQ(game.get_current_piece()->grid_position, (Cell{4, 5}));
    // Rows 19 and 18 (one free cell each) and then (4, 3) are filled; two rows go, row 3 comes
    // down to row 5, onto the piece.
    ASSERT_EQ(game.fill_random_gaps(3), 3);
    ASSERT_NE(game.get_grid()[5][4], TileType::EMPTY);
    field.step();
    ASSERT_EQ(game.get_current_piece()->grid_position, (Cell{4, 6}));
    EXPECT_EQ(field.raster().cell_source_id({4, 5}), to_int(game.get_grid()[5][4]));
    EXPECT_TRUE(field.raster_mirrors_grid_and_piece());
}

}  // namespace
}  // namespace game::testing
