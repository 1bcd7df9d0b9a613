/*
 * Pins down the piece shapes and the arithmetic that places them on the board. Expected cells are
 * written out by hand and compared in order where reporting order matters, and as sets where only
 * the covered area counts. The later tests check rules that hold across the table, then rotation
 * and movement.
 */
#include "playfield/tetromino.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

namespace game {
namespace {

using Blocks = Tetromino::Blocks;

struct BlockCase {
    const char* name;
    TileType type;
    int rotation;
    Cell origin;
    Blocks expected;
};

class TetrominoBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(TetrominoBlocks, ReportsOriginPlusOffsetsInTableOrder) {
    const BlockCase& c = GetParam();
    Tetromino piece(c.type, c.origin.x, c.origin.y);
    piece.rotation = c.rotation;
    EXPECT_EQ(piece.get_block_position(), c.expected);
}

// T at rotation 3 has offsets (1,0), (1,1), (2,1), (1,2), so the origin (-1,5) gives (0,5), (0,6),
// (1,6), (0,7). A negative origin column is legal there because the shape's own column 0 is empty.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TetrominoBlocks,
    ::testing::Values(
        BlockCase{"NewIAtSpawn", TileType::I, 0, {4, 0}, {{{4, 0}, {5, 0}, {6, 0}, {7, 0}}}},
        BlockCase{"TRotation3LeftOfField", TileType::T, 3, {-1, 5}, {{{0, 5}, {0, 6}, {1, 6}, {0, 7}}}},
        BlockCase{"SRotation2BelowOrigin", TileType::S, 2, {3, 0}, {{{4, 1}, {5, 1}, {3, 2}, {4, 2}}}},
        BlockCase{"LRotation0", TileType::L, 0, {2, 3}, {{{4, 3}, {2, 4}, {3, 4}, {4, 4}}}},
        BlockCase{"ZRotation1", TileType::Z, 1, {0, 0}, {{{2, 0}, {1, 1}, {2, 1}, {1, 2}}}},
        BlockCase{"JRotation3", TileType::J, 3, {0, 0}, {{{1, 0}, {1, 1}, {0, 2}, {1, 2}}}}),
    [](const ::testing::TestParamInfo<BlockCase>& param_info) { return std::string(param_info.param.name); });

// The whole shape table, every orientation with its cells in reporting order.
TEST(Tetromino, ShapeTableHoldsEveryOrientationInReportingOrder) {
    struct Row {
        TileType type;
        int rotation;
        Tetromino::Shape cells;
    };
    // Repeated orientations are listed in full, such as the four equal rows of O, because each
    // rotation index has its own entry in the table.
    const Row table[] = {
        {TileType::I, 0, {{{0,0}, {1,0}, {2,0}, {3,0}}}},
        {TileType::I, 1, {{{0,0}, {0,1}, {0,2}, {0,3}}}},
        {TileType::I, 2, {{{0,0}, {1,0}, {2,0}, {3,0}}}},
        {TileType::I, 3, {{{0,0}, {0,1}, {0,2}, {0,3}}}},
        {TileType::O, 0, {{{0,0}, {1,0}, {0,1}, {1,1}}}},
        {TileType::O, 1, {{{0,0}, {1,0}, {0,1}, {1,1}}}},
        {TileType::O, 2, {{{0,0}, {1,0}, {0,1}, {1,1}}}},
        {TileType::O, 3, {{{0,0}, {1,0}, {0,1}, {1,1}}}},
        {TileType::T, 0, {{{0,0}, {1,0}, {2,0}, {1,1}}}},
        {TileType::T, 1, {{{1,0}, {0,1}, {1,1}, {1,2}}}},
        {TileType::T, 2, {{{1,0}, {0,1}, {1,1}, {2,1}}}},
        {TileType::T, 3, {{{1,0}, {1,1}, {2,1}, {1,2}}}},
        {TileType::S, 0, {{{1,0}, {2,0}, {0,1}, {1,1}}}},
        {TileType::S, 1, {{{1,0}, {1,1}, {2,1}, {2,2}}}},
        {TileType::S, 2, {{{1,1}, {2,1}, {0,2}, {1,2}}}},
        {TileType::S, 3, {{{0,0}, {0,1}, {1,1}, {1,2}}}},
        {TileType::Z, 0, {{{0,0}, {1,0}, {1,1}, {2,1}}}},
        {TileType::Z, 1, {{{2,0}, {1,1}, {2,1}, {1,2}}}},
        {TileType::Z, 2, {{{0,1}, {1,1}, {1,2}, {2,2}}}},
        {TileType::Z, 3, {{{1,0}, {0,1}, {1,1}, {0,2}}}},
        {TileType::J, 0, {{{0,0}, {0,1}, {1,1}, {2,1}}}},
        {TileType::J, 1, {{{1,0}, {2,0}, {1,1}, {1,2}}}},
        {TileType::J, 2, {{{0,0}, {1,0}, {2,0}, {2,1}}}},
        {TileType::J, 3, {{{1,0}, {1,1}, {0,2}, {1,2}}}},
        {TileType::L, 0, {{{2,0}, {0,1}, {1,1}, {2,1}}}},
        {TileType::L, 1, {{{1,0}, {1,1}, {1,2}, {2,2}}}},
        {TileType::L, 2, {{{0,0}, {1,0}, {2,0}, {0,1}}}},
        {TileType::L, 3, {{{0,0}, {1,0}, {1,1}, {1,2}}}},
    };
    // Four rotations for each type; a row left out of the list stops the test here instead of
    // going unchecked.
    ASSERT_EQ(std::size(table), static_cast<std::size_t>(PIECE_TYPE_COUNT * 4));
    for (const Row& row : table) {
        // The type's number is used directly as the index. Piece types start at 1, so entry 0
        // belongs to no piece.
        EXPECT_EQ(Tetromino::SHAPES[static_cast<int>(row.type)][row.rotation], row.cells)
            << static_cast<int>(row.type) << "/" << row.rotation;
        Tetromino piece(row.type, 3, 7);
        piece.rotation = row.rotation;
        Blocks moved = row.cells;
        for (Cell& cell : moved) cell = Cell{cell.x + 3, cell.y + 7};
        EXPECT_EQ(piece.get_block_position(), moved) << static_cast<int>(row.type) << "/" << row.rotation;
    }
}

TEST(Tetromino, CreationStartsUnrotatedAtTheSpawnCell) {
    const Tetromino piece(TileType::J, 4, 0);
    EXPECT_EQ(piece.type, TileType::J);
    EXPECT_EQ(piece.rotation, 0);
    EXPECT_EQ(piece.grid_position, (Cell{4, 0}));
}

// Drops the reporting order and merges equal cells, so two results match when they cover the same
// area, and the size tells how many distinct cells there are.
std::set<std::pair<int, int>> cell_set(const Blocks& blocks) {
    std::set<std::pair<int, int>> cells;
    for (const Cell& cell : blocks) cells.insert({cell.x, cell.y});
    return cells;
}

TEST(Tetromino, OHasOneOrientationAndIHasTwo) {
    Tetromino o(TileType::O, 2, 2);
    Tetromino i(TileType::I, 2, 2);
    const auto o_cells = cell_set(o.get_block_position());
    const auto i_flat = cell_set(i.get_block_position());
    i.rotation = 1;
    const auto i_upright = cell_set(i.get_block_position());
    EXPECT_NE(i_flat, i_upright);
    for (int rotation = 0; rotation < 4; ++rotation) {
        o.rotation = rotation;
        i.rotation = rotation;
        EXPECT_EQ(cell_set(o.get_block_position()), o_cells) << rotation;
        EXPECT_EQ(cell_set(i.get_block_position()), rotation % 2 == 0 ? i_flat : i_upright) << rotation;
    }
}

// Properties the playfield and the evaluator rely on when spawning and enumerating.
TEST(Tetromino, ShapeTableKeepsTheColumnAndRowPromises) {
    // Pairs of type number and rotation whose leftmost cell is at offset 1 instead of 0. {3, 3} is
    // T at rotation 3, which covers columns 1 and 2, so its origin must be at -1 to touch the left
    // wall.
    const std::set<std::pair<int, int>> starts_at_column_one = {{3, 3}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
    // Orientations with an empty top row: with the origin in row 0, their highest cell is in row
    // 1.
    const std::set<std::pair<int, int>> starts_at_row_one = {{4, 2}, {5, 2}};
    for (int type = 1; type <= PIECE_TYPE_COUNT; ++type) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            const Tetromino::Shape& shape = Tetromino::SHAPES[type][rotation];
            const auto by_x = [](Cell a, Cell b) { return a.x < b.x; };
            const auto by_y = [](Cell a, Cell b) { return a.y < b.y; };
            const int min_dx = std::min_element(shape.begin(), shape.end(), by_x)->x;
            const int min_dy = std::min_element(shape.begin(), shape.end(), by_y)->y;
            // Checks both directions: a listed orientation must start at 1, and one that is not
            // listed must start at 0. A change to the shape table therefore has to be matched in
            // these sets.
            EXPECT_EQ(min_dx, starts_at_column_one.count({type, rotation}) ? 1 : 0)
                << type << "/" << rotation;
            EXPECT_EQ(min_dy, starts_at_row_one.count({type, rotation}) ? 1 : 0) << type << "/" << rotation;
            // A cell entered twice would shrink the set below four.
            EXPECT_EQ(cell_set(shape).size(), 4u) << type << "/" << rotation;
        }
    }
}

TEST(Tetromino, StepsRotationBothWaysModuloFourAndMoves) {
    Tetromino piece(TileType::T, 4, 0);
    // Stepping back from 0 must wrap to 3, not reach -1, which would index outside the shape
    // table. The two steps forward then go from 3 through 0 to 1.
    piece.rotate(-1);
    EXPECT_EQ(piece.rotation, 3);
    piece.rotate(1);
    piece.rotate(1);
    EXPECT_EQ(piece.rotation, 1);
    // The argument is a step from the current rotation, not a rotation index: from 1 it gives the
    // cells of rotation 2. Rotation 1 itself would end in (5,2) instead of (6,1).
    EXPECT_EQ(piece.get_rotated_block_position(1), (Blocks{{{5, 0}, {4, 1}, {5, 1}, {6, 1}}}));
    piece.move_by({-2, 3});
    EXPECT_EQ(piece.grid_position, (Cell{2, 3}));
}

}  // namespace
}  // namespace game
