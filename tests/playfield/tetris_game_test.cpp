#include "playfield/tetris_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "playfield_fixture.h"

namespace game::testing {
namespace {

using Events = std::vector<std::string>;

TileType next_type(const TetrisGame& game) {
    return tile_type_from_int(game.get_next_piece_type());
}

// A board on which the next piece, dropped unrotated at the spawn column, lands on row 19 and
// fills the row: row 19 is full except under the piece's lowest cells.
Grid board_completed_by(TileType type) {
    Grid grid{};
    int lowest = 0;
    for (const Cell& offset : Tetromino::SHAPES[to_int(type)][0]) lowest = std::max(lowest, offset.y);
    grid[GRID_ROWS - 1].fill(TileType::O);
    for (const Cell& offset : Tetromino::SHAPES[to_int(type)][0]) {
        if (offset.y == lowest) grid[GRID_ROWS - 1][4 + offset.x] = TileType::EMPTY;
    }
    return grid;
}

class Playfield : public ::testing::Test {
protected:
    PlayfieldFixture field;
};

TEST_F(Playfield, StartAnnouncesTheNextPieceAndZeroAndWaits) {
    TetrisGame& game = field.start();
    ASSERT_EQ(field.events.size(), 2u);
    EXPECT_EQ(field.events[0], "next_piece_changed " + std::to_string(game.get_next_piece_type()));
    EXPECT_EQ(field.events[1], "score_changed 0");
    EXPECT_GE(game.get_next_piece_type(), 1);
    EXPECT_LE(game.get_next_piece_type(), 7);
    EXPECT_FALSE(game.get_current_piece().has_value());
    EXPECT_TRUE(game.get_gravity_timer()->is_stopped());
    EXPECT_EQ(field.raster().used_cell_count(), 0u);
    ASSERT_NE(game.get_tileset(), nullptr);
    EXPECT_EQ(game.get_tileset()->cell_size(), (platform::Vec2i{64, 64}));
    EXPECT_EQ(game.get_tileset()->source_ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    field.step(120);
    EXPECT_FALSE(game.get_current_piece().has_value());
}

TEST_F(Playfield, UsesTheChildrenItsDescriptionProvides) {
    auto made = std::make_unique<TetrisGame>();
    auto& raster = made->add_child<platform::TileLayer>("Blockraster");
    auto& timer = made->add_child<platform::Timer>("GravityTimer", 0.25);
    TetrisGame& game = *made;
    field.loop_.root().add_child(std::move(made));
    EXPECT_EQ(game.get_blockraster(), &raster);
    EXPECT_EQ(game.get_gravity_timer(), &timer);
    EXPECT_EQ(timer.wait_time(), 0.25);
    EXPECT_EQ(game.get_tileset()->source_ids().size(), 7u);
}

// Every group of seven releases, starting with the piece drawn at start, holds every type once,
// and the type announced is the type the next release takes.
TEST_F(Playfield, TheBagDealsEveryTypeOncePerSevenReleases) {
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        PlayfieldFixture run(seed);
        TetrisGame& game = run.start();
        std::vector<int> released;
        for (int i = 0; i < 21; ++i) {
            const int announced = game.get_next_piece_type();
            game.trigger_drop(false);  // each release replaces the piece still falling
            ASSERT_TRUE(game.get_current_piece().has_value());
            EXPECT_EQ(to_int(game.get_current_piece()->type), announced);
            released.push_back(announced);
        }
        for (int group = 0; group < 3; ++group) {
            const std::set<int> types(released.begin() + group * 7, released.begin() + group * 7 + 7);
            EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6, 7})) << "seed " << seed << " group " << group;
        }
    }
}

// Each group of seven comes in a shuffled order: over many groups every type leads some group
// and the orders differ, where a bag that is not shuffled deals one fixed order every time.
TEST_F(Playfield, TheBagShufflesEachGroupOfSeven) {
    std::set<std::vector<int>> orders;
    std::set<int> leaders;
    constexpr int kGroups = 10;
    for (std::uint64_t seed : {3u, 4u, 5u, 6u, 7u}) {
        PlayfieldFixture run(seed);
        TetrisGame& game = run.start();
        std::vector<int> group;
        for (int i = 0; i < 7 * kGroups; ++i) {
            group.push_back(game.get_next_piece_type());
            game.trigger_drop(false);
            if (group.size() == 7) {
                leaders.insert(group.front());
                orders.insert(group);
                group.clear();
            }
        }
    }
    EXPECT_EQ(leaders, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    // 50 groups out of 5040 orders: repeats are rare.
    EXPECT_GE(orders.size(), 45u);
}

TEST_F(Playfield, APieceFallsOneRowPerTickAndLandsOnTheTickAfterItsLastMove) {
    TetrisGame& game = field.start();
    game.get_gravity_timer()->set_wait_time(platform::MainLoop::kFrameTime);
    const TileType type = next_type(game);
    int height = 0;
    for (const Cell& offset : Tetromino::SHAPES[to_int(type)][0]) height = std::max(height, offset.y + 1);
    const int rows_to_fall = GRID_ROWS - height;
    game.trigger_drop(false);
    field.step(rows_to_fall);
    EXPECT_FALSE(field.landed);
    EXPECT_EQ(game.get_current_piece()->grid_position.y, rows_to_fall);
    EXPECT_TRUE(field.raster_mirrors_grid_and_piece());
    field.step();
    EXPECT_TRUE(field.landed);
    EXPECT_TRUE(game.get_gravity_timer()->is_stopped());
    EXPECT_FALSE(game.get_current_piece().has_value());
    for (const Cell& cell : PlayfieldFixture::spawn_cells(type)) {
        EXPECT_EQ(game.get_grid()[cell.y + rows_to_fall][cell.x], type);
    }
    EXPECT_TRUE(field.raster_mirrors_grid_and_piece());
}

TEST_F(Playfield, ACorrectAnswerLandsWhereTheEvaluatorChose) {
    TetrisGame& game = field.start();
    game.set_grid(board({"##.####..#", "#...##...."}));
    const TileType piece = next_type(game);
    game.trigger_drop(true);
    const TileType lookahead = next_type(game);
    const auto placement = PlacementEvaluator{}.find_best_placement(game.get_grid(), piece, lookahead);
    ASSERT_TRUE(placement.has_value());
    ASSERT_TRUE(game.get_current_piece().has_value());
    EXPECT_EQ(game.get_current_piece()->rotation, placement->rotation);
    EXPECT_EQ(game.get_current_piece()->grid_position, (Cell{placement->x, 0}));
    // Only the chosen pose is drawn, never the spawn pose.
    EXPECT_TRUE(field.raster_mirrors_grid_and_piece());
    ASSERT_TRUE(field.run_until_landed());
    // No single piece can fill row 19's three gaps, so nothing was cleared.
    EXPECT_EQ(game.get_score(), 0);
    Tetromino rested(piece, placement->x, placement->y);
    rested.rotation = placement->rotation;
    for (const Cell& cell : rested.get_block_position()) EXPECT_EQ(game.get_grid()[cell.y][cell.x], piece);
}

TEST_F(Playfield, AReleaseWhileAPieceFallsDiscardsThatPiece) {
    TetrisGame& game = field.start();
    // A period of ten frames, so a timer that kept running would tick sooner than a fresh one.
    constexpr int kPeriodFrames = 10;
    game.get_gravity_timer()->set_wait_time(kPeriodFrames * platform::MainLoop::kFrameTime);
    game.trigger_drop(false);
    field.step(2 * kPeriodFrames + 6);
    ASSERT_EQ(game.get_current_piece()->grid_position.y, 2);
    const TileType second = next_type(game);
    game.trigger_drop(false);
    EXPECT_EQ(game.get_current_piece()->type, second);
    EXPECT_EQ(game.get_current_piece()->grid_position, (Cell{4, 0}));
    EXPECT_EQ(field.raster().used_cell_count(), 4u);
    EXPECT_TRUE(field.raster_mirrors_grid_and_piece());
    // The timer starts over: the new piece moves a full period after its release, not sooner.
    EXPECT_NEAR(game.get_gravity_timer()->time_left(), game.get_gravity_timer()->wait_time(), 1e-9);
    field.step(kPeriodFrames - 1);
    EXPECT_EQ(game.get_current_piece()->grid_position.y, 0);
    field.step();
    EXPECT_EQ(game.get_current_piece()->grid_position.y, 1);
    game.get_gravity_timer()->set_wait_time(platform::MainLoop::kFrameTime);
    ASSERT_TRUE(field.run_until_landed());
    int blocks = 0;
    for (const auto& row : game.get_grid())
        blocks += static_cast<int>(
            std::count_if(row.begin(), row.end(), [](TileType t) { return t != TileType::EMPTY; }));
    EXPECT_EQ(blocks, 4);
    EXPECT_EQ(std::count(field.events.begin(), field.events.end(), "piece_placed"), 1);
}

TEST_F(Playfield, ALandingRunsInTheOrderTheOwnerReliesOn) {
    TetrisGame& game = field.start();
    field.owner.multiplier = 1.0 + 0.4 + 0.4;  // 1.7999999999999998
    const TileType type = next_type(game);
    game.set_grid(board_completed_by(type));
    game.trigger_drop(false);
    const std::size_t before_landing = field.events.size();
    ASSERT_TRUE(field.run_until_landed());
    const Events landing(field.events.begin() + static_cast<long>(before_landing), field.events.end());
    EXPECT_EQ(landing, (Events{"get_score_multiplier timer stopped no-piece", "score_changed 359",
                               "reduce_multiplier_for_rows 1", "piece_placed"}));
    EXPECT_EQ(game.get_score(), 359);
    EXPECT_TRUE(field.raster_mirrors_grid_and_piece());
    // The cleared row is gone and what the piece left above it moved down.
    for (int x = 0; x < GRID_COLUMNS; ++x) EXPECT_EQ(game.get_grid()[0][x], TileType::EMPTY);
}

TEST_F(Playfield, ALandingThatClearsNothingNeitherScoresNorCallsTheOwner) {
    TetrisGame& game = field.start();
    game.trigger_drop(false);
    const std::size_t before_landing = field.events.size();
    ASSERT_TRUE(field.run_until_landed());
    EXPECT_EQ(Events(field.events.begin() + static_cast<long>(before_landing), field.events.end()),
              (Events{"piece_placed"}));
    EXPECT_EQ(game.get_score(), 0);
}

struct SpawnCase {
    const char* name;
    bool good_answer;
    bool nothing_fits;  // the top rows leave no room for any candidate at all
};

class SpawnFailure : public ::testing::TestWithParam<SpawnCase> {};

// A block on one spawn cell of the released piece ends the game, whatever the evaluator found.
TEST_P(SpawnFailure, EndsTheGameAfterThePreviewMovedOn) {
    PlayfieldFixture field;
    TetrisGame& game = field.start();
    const TileType type = next_type(game);
    Grid grid = board({"#########.", "#########.", "#########."});
    const Cell blocked = PlayfieldFixture::spawn_cells(type).back();
    grid[blocked.y][blocked.x] = TileType::Z;
    if (GetParam().nothing_fits) {
        grid[0].fill(TileType::S);
        grid[0][9] = TileType::EMPTY;
        grid[1].fill(TileType::S);
        grid[1][0] = TileType::EMPTY;
        ASSERT_FALSE(PlacementEvaluator{}.find_best_placement(grid, type, TileType::T).has_value());
    }
    game.set_grid(grid);
    field.events.clear();
    game.trigger_drop(GetParam().good_answer);
    ASSERT_EQ(field.events.size(), 2u);
    EXPECT_EQ(field.events[0], "next_piece_changed " + std::to_string(game.get_next_piece_type()));
    EXPECT_EQ(field.events[1], "game_over 0");
    EXPECT_TRUE(game.has_ended());
    EXPECT_FALSE(game.get_current_piece().has_value());
    EXPECT_TRUE(game.get_gravity_timer()->is_stopped());
    EXPECT_EQ(game.get_grid(), grid);

    // After the end nothing releases, falls or fills any more, and nothing is emitted.
    field.events.clear();
    game.trigger_drop(true);
    game.trigger_drop(false);
    EXPECT_EQ(game.fill_random_gaps(5), 0);
    field.step(60);
    EXPECT_TRUE(field.events.empty());
    EXPECT_EQ(game.get_grid(), grid);
}

INSTANTIATE_TEST_SUITE_P(Answers, SpawnFailure,
                         ::testing::Values(SpawnCase{"Wrong", false, false},
                                           SpawnCase{"Correct", true, false},
                                           SpawnCase{"CorrectWithNoPlaceAnywhere", true, true}),
                         [](const ::testing::TestParamInfo<SpawnCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

// Releases until the next piece is at least two rows tall at rotation 0 (all but I).
void skip_flat_pieces(PlayfieldFixture& field) {
    while (field.game().get_next_piece_type() == to_int(TileType::I)) field.game().trigger_drop(false);
}

// Rows 2 to 19 are blocked below the spawn cells, so the piece rests at row 0 at once.
Grid stack_up_to_row_two() {
    Grid grid{};
    for (int y = 2; y < GRID_ROWS; ++y) {
        grid[y].fill(TileType::L);
        grid[y][9] = TileType::EMPTY;
    }
    return grid;
}

TEST_F(Playfield, ALandingInTheTopRowThatClearsNothingEndsTheGame) {
    TetrisGame& game = field.start();
    skip_flat_pieces(field);
    game.set_grid(stack_up_to_row_two());
    game.trigger_drop(false);
    ASSERT_TRUE(game.get_current_piece().has_value());
    field.events.clear();
    ASSERT_TRUE(field.run_until_landed());
    EXPECT_EQ(field.events, (Events{"game_over 0"}));
    EXPECT_TRUE(game.has_ended());
}

TEST_F(Playfield, ALandingInTheTopRowThatClearsARowGoesOn) {
    TetrisGame& game = field.start();
    skip_flat_pieces(field);
    const TileType type = next_type(game);
    Grid grid = stack_up_to_row_two();
    grid[1].fill(TileType::J);
    for (const Cell& cell : PlayfieldFixture::spawn_cells(type)) {
        if (cell.y == 1) grid[1][cell.x] = TileType::EMPTY;
    }
    game.set_grid(grid);
    game.trigger_drop(false);
    field.events.clear();
    ASSERT_TRUE(field.run_until_landed());
    EXPECT_FALSE(game.has_ended());
    EXPECT_EQ(field.events.back(), "piece_placed");
    EXPECT_EQ(game.get_score(), 200);
}

}  // namespace
}  // namespace game::testing
