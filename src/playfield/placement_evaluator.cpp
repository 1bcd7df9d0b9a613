#include "playfield/placement_evaluator.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>

#include "playfield/tetromino.h"

namespace game {

namespace {

// Rows are 10-bit masks (bit x = column x), columns 20-bit masks (bit y = row y, so the top row
// is bit 0). Rows make full-row tests and contacts cheap, columns make heights, holes and drops
// cheap; both are kept for every board the evaluator looks at.
constexpr std::uint16_t FULL_ROW = (1u << GRID_COLUMNS) - 1;
constexpr std::uint32_t FULL_COLUMN = (1u << GRID_ROWS) - 1;
constexpr int WALL_HEIGHT = GRID_ROWS;
constexpr int TOP_DANGER_ROWS = 4;

constexpr std::uint32_t rows_above(int row) {
    return (1u << row) - 1;
}

// One orientation of a piece, reduced to what a straight drop and the features need. Column k
// is the (min_dx + k)-th offset column; row d is offset row d.
struct ShapeInfo {
    int min_dx = 0;
    int max_dx = 0;
    int width = 0;
    int min_dy = 0;
    int max_dy = 0;
    int dy_sum = 0;
    bool single_column = false;
    std::array<std::uint32_t, 4> column_cells{};  // offset rows held in column k
    std::array<int, 4> column_top{};              // highest offset row in column k
    std::array<int, 4> column_bottom{};           // lowest offset row in column k
    std::array<int, 4> column_count{};
    std::array<std::uint16_t, 4> row_cells{};  // offset columns (k) held in offset row d
    std::array<int, 4> row_count{};            // cells in offset row d
};

struct PieceInfo {
    std::array<ShapeInfo, 4> rotations{};
    // Whether a rotation is an earlier rotation shifted sideways, so it drops onto the same cells.
    std::array<bool, 4> repeats_earlier{};
};

constexpr bool same_cells_shifted(const Tetromino::Shape& a, const Tetromino::Shape& b, int shift) {
    for (const Cell& cell : a) {
        bool found = false;
        for (const Cell& other : b) {
            if (other.x + shift == cell.x && other.y == cell.y) found = true;
        }
        if (!found) return false;
    }
    return true;
}

constexpr ShapeInfo make_shape(const Tetromino::Shape& shape) {
    ShapeInfo info;
    info.min_dx = info.max_dx = shape[0].x;
    info.min_dy = info.max_dy = shape[0].y;
    for (const Cell& cell : shape) {
        info.min_dx = std::min(info.min_dx, cell.x);
        info.max_dx = std::max(info.max_dx, cell.x);
        info.min_dy = std::min(info.min_dy, cell.y);
        info.max_dy = std::max(info.max_dy, cell.y);
        info.dy_sum += cell.y;
    }
    info.width = info.max_dx - info.min_dx + 1;
    info.single_column = info.width == 1;
    for (const Cell& cell : shape) {
        const int k = cell.x - info.min_dx;
        info.column_cells[k] |= 1u << cell.y;
        info.column_top[k] = info.column_count[k] == 0 ? cell.y : std::min(info.column_top[k], cell.y);
        info.column_bottom[k] = std::max(info.column_bottom[k], cell.y);
        info.column_count[k] += 1;
        info.row_cells[cell.y] = static_cast<std::uint16_t>(info.row_cells[cell.y] | (1u << k));
        info.row_count[cell.y] += 1;
    }
    return info;
}

constexpr std::array<PieceInfo, 8> make_pieces() {
    std::array<PieceInfo, 8> pieces{};
    for (int type = 1; type <= PIECE_TYPE_COUNT; ++type) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            const Tetromino::Shape& shape = Tetromino::SHAPES[type][rotation];
            pieces[type].rotations[rotation] = make_shape(shape);
            for (int earlier = 0; earlier < rotation; ++earlier) {
                for (int shift = -3; shift <= 3; ++shift) {
                    if (same_cells_shifted(shape, Tetromino::SHAPES[type][earlier], shift)) {
                        pieces[type].repeats_earlier[rotation] = true;
                    }
                }
            }
        }
    }
    return pieces;
}

constexpr std::array<PieceInfo, 8> PIECES = make_pieces();

// The straight drop reads only the topmost new row in each column, which is exact only when a
// piece's cells in one column have no gap; every shape in the table is like that.
constexpr bool columns_without_gaps() {
    for (int type = 1; type <= PIECE_TYPE_COUNT; ++type) {
        for (const ShapeInfo& shape : PIECES[type].rotations) {
            for (int k = 0; k < shape.width; ++k) {
                const std::uint32_t run = shape.column_cells[k] >> std::countr_zero(shape.column_cells[k]);
                if ((run & (run + 1)) != 0) return false;
            }
        }
    }
    return true;
}
static_assert(columns_without_gaps());

// Population counts by table: the build targets plain x86-64, where std::popcount becomes a
// library call, and the evaluator counts bits a few dozen times per candidate.
constexpr std::array<std::uint8_t, 1u << GRID_COLUMNS> make_bit_counts() {
    std::array<std::uint8_t, 1u << GRID_COLUMNS> counts{};
    for (std::uint32_t i = 1; i < counts.size(); ++i)
        counts[i] = static_cast<std::uint8_t>(counts[i >> 1] + (i & 1u));
    return counts;
}
constexpr std::array<std::uint8_t, 1u << GRID_COLUMNS> BIT_COUNTS = make_bit_counts();

inline int row_bits(std::uint32_t row) {
    return BIT_COUNTS[row & FULL_ROW];
}
inline int column_bits(std::uint32_t column) {
    return BIT_COUNTS[column & FULL_ROW] + BIT_COUNTS[(column >> GRID_COLUMNS) & FULL_ROW];
}

// The weighted sum is kept in whole quarters: every weight is a whole number and every feature
// a whole number except the landing height, a whole number of quarters. Summed in doubles from
// 0.0, every partial sum is then a multiple of 0.25 far below 2^53, so each addition is exact and
// the double sum equals this integer sum divided by 4, bit for bit, whatever the order.
constexpr bool is_whole(double value) {
    return value == static_cast<double>(static_cast<long long>(value));
}
constexpr int whole(double value) {
    return static_cast<int>(value);
}
constexpr AiWeights W = PlacementEvaluator::AI_WEIGHTS;
static_assert(is_whole(W.lines_cleared) && is_whole(W.tetris_bonus) && is_whole(W.aggregate_height) &&
              is_whole(W.max_height) && is_whole(W.holes) && is_whole(W.hole_depth) &&
              is_whole(W.bumpiness) && is_whole(W.well_depth) && is_whole(W.i_well_bonus) &&
              is_whole(W.floor_contact) && is_whole(W.wall_contact) && is_whole(W.piece_contact) &&
              is_whole(W.near_complete) && is_whole(W.top_danger) && is_whole(W.blocking_well) &&
              is_whole(W.landing_height));

// Column-local features of one column mask.
struct ColumnStats {
    int height = 0;
    int holes = 0;
    int hole_depth = 0;
};

inline ColumnStats column_stats(std::uint32_t column) {
    ColumnStats stats;
    if (column == 0) return stats;
    const int top = std::countr_zero(column);
    stats.height = GRID_ROWS - top;
    stats.holes = stats.height - column_bits(column);
    std::uint32_t holes = ~column & FULL_COLUMN & ~rows_above(top);
    while (holes != 0) {
        const int row = std::countr_zero(holes);
        stats.hole_depth += column_bits(column & rows_above(row));
        holes &= holes - 1;
    }
    return stats;
}

// Column heights with two columns of wall height on either side: column x is at index x + 2.
// Wells and height steps at the edges then need no special case, and the walls themselves come
// out as wells of depth 0.
constexpr int PAD = 2;
using Heights = std::array<int, GRID_COLUMNS + 2 * PAD>;

constexpr Heights wall_heights() {
    Heights heights{};
    heights.fill(WALL_HEIGHT);
    for (int x = 0; x < GRID_COLUMNS; ++x) heights[x + PAD] = 0;
    return heights;
}

// Depth of the well in column x, for x from -1 (left wall) to GRID_COLUMNS (right wall).
inline int well_depth(const Heights& heights, int x) {
    return std::max(0, std::min(heights[x + PAD - 1], heights[x + PAD + 1]) - heights[x + PAD]);
}

// The height step between column x and x + 1, for x from -1 to GRID_COLUMNS - 1, walls included.
// Bumpiness counts only steps between field columns; a wall step is 20 minus the column's
// height, so bumpiness = sum of all steps - 40 + first height + last height.
inline int height_step(const Heights& heights, int x) {
    return std::abs(heights[x + PAD] - heights[x + PAD + 1]);
}

// A board with everything the features read from it, computed once and then patched per piece.
struct Surface {
    std::array<std::uint16_t, GRID_ROWS + 1> rows{};  // an always empty row under the floor
    std::array<int, GRID_ROWS> row_counts{};
    std::array<std::uint32_t, GRID_COLUMNS> columns{};
    Heights heights = wall_heights();
    std::array<int, GRID_COLUMNS> column_holes{};
    std::array<int, GRID_COLUMNS> column_hole_depth{};
    std::array<int, GRID_COLUMNS + 2> wells{};        // column x at x + 1, walls 0
    std::array<int, GRID_COLUMNS + 2> step_prefix{};  // sum of height steps -1 .. i - 2
    std::array<int, GRID_COLUMNS + 3> well_prefix{};  // sum of squared wells -1 .. i - 2
    int aggregate_height = 0;
    int max_height = 0;
    int holes = 0;
    int hole_depth = 0;
    int bumpiness = 0;
    int well_penalty = 0;
    int full_rows = 0;
    std::uint32_t full_row_mask = 0;
    int near_complete = 0;
    int filled_cells = 0;

    // Stores column x and adds its height and holes to the totals.
    void set_column(int x, std::uint32_t cells) {
        columns[x] = cells;
        const ColumnStats stats = column_stats(cells);
        heights[x + PAD] = stats.height;
        column_holes[x] = stats.holes;
        column_hole_depth[x] = stats.hole_depth;
        holes += stats.holes;
        hole_depth += stats.hole_depth;
    }
};

void finish_prefixes(Surface& surface) {
    for (int x = -1; x < GRID_COLUMNS; ++x) {
        surface.step_prefix[x + 2] = surface.step_prefix[x + 1] + height_step(surface.heights, x);
    }
    for (int x = -1; x <= GRID_COLUMNS; ++x) {
        const int depth = surface.wells[x + 1];
        surface.well_prefix[x + 2] = surface.well_prefix[x + 1] + depth * depth;
    }
}

// Heights, wells and their sums from the per-column figures.
void finish_heights(Surface& surface) {
    surface.aggregate_height = surface.max_height = surface.bumpiness = surface.well_penalty = 0;
    for (int x = 0; x < GRID_COLUMNS; ++x) {
        surface.aggregate_height += surface.heights[x + PAD];
        surface.max_height = std::max(surface.max_height, surface.heights[x + PAD]);
        if (x + 1 < GRID_COLUMNS) surface.bumpiness += height_step(surface.heights, x);
        surface.wells[x + 1] = well_depth(surface.heights, x);
        surface.well_penalty += surface.wells[x + 1] * surface.wells[x + 1];
    }
    finish_prefixes(surface);
}

Surface surface_from_grid(const Grid& grid) {
    Surface surface;
    for (int y = 0; y < GRID_ROWS; ++y) {
        for (int x = 0; x < GRID_COLUMNS; ++x) {
            if (grid[y][x] != TileType::EMPTY) {
                surface.rows[y] = static_cast<std::uint16_t>(surface.rows[y] | (1u << x));
                surface.columns[x] |= 1u << y;
            }
        }
    }
    for (int x = 0; x < GRID_COLUMNS; ++x) surface.set_column(x, surface.columns[x]);
    finish_heights(surface);
    for (int y = 0; y < GRID_ROWS; ++y) {
        const int count = row_bits(surface.rows[y]);
        surface.row_counts[y] = count;
        surface.filled_cells += count;
        if (count == GRID_COLUMNS) {
            ++surface.full_rows;
            surface.full_row_mask |= 1u << y;
        }
        if (count == GRID_COLUMNS - 1) ++surface.near_complete;
    }
    return surface;
}

// The result of judging one resting place.
struct Judgement {
    std::int64_t quarters = 0;  // the weighted sum in quarters
    int holes = 0;              // holes of the cleared board, for the veto
    int lines = 0;              // rows removed
    // When nothing is removed: the part of the sum that comes with the piece alone (everything
    // but the board's own figures, its tallest column and its near-complete rows) and the
    // tallest of the piece's columns afterwards.
    std::int64_t local = 0;
    int own_height = 0;
};

// Each orientation as a compile-time constant, so the per-candidate code is specialised for it.
template <int TYPE, int ROTATION>
inline constexpr ShapeInfo SHAPE = PIECES[TYPE].rotations[ROTATION];

// The part of the weighted sum, in quarters, that depends only on where the shape rests: floor
// and wall contacts, cells in the top rows and the landing height. Indexed [column][row], with
// column the field column of the shape's first offset column.
template <int TYPE, int ROTATION>
constexpr std::array<std::array<int, GRID_ROWS>, GRID_COLUMNS> make_position_quarters() {
    const Tetromino::Shape& cells = Tetromino::SHAPES[TYPE][ROTATION];
    const ShapeInfo& shape = SHAPE<TYPE, ROTATION>;
    std::array<std::array<int, GRID_ROWS>, GRID_COLUMNS> table{};
    for (int column = 0; column < GRID_COLUMNS; ++column) {
        for (int row = 0; row < GRID_ROWS; ++row) {
            int floor = 0;
            int wall = 0;
            int top = 0;
            for (const Cell& cell : cells) {
                const int x = column + cell.x - shape.min_dx;
                const int y = row + cell.y;
                if (y == GRID_ROWS - 1) ++floor;
                if (x == 0 || x == GRID_COLUMNS - 1) ++wall;
                if (y < TOP_DANGER_ROWS) ++top;
            }
            table[column][row] = 4 * (floor * whole(W.floor_contact) + wall * whole(W.wall_contact) +
                                      top * whole(W.top_danger)) +
                                 (4 * row + shape.dy_sum) * whole(W.landing_height);
        }
    }
    return table;
}

template <int TYPE, int ROTATION>
inline constexpr std::array<std::array<int, GRID_ROWS>, GRID_COLUMNS> POSITION_QUARTERS =
    make_position_quarters<TYPE, ROTATION>();

// The resting row of a straight drop from row 0 with the shape's first column at `column`,
// or -1 when the piece cannot enter.
template <int TYPE, int ROTATION>
inline int drop_row(const Surface& base, int column) {
    constexpr const ShapeInfo& shape = SHAPE<TYPE, ROTATION>;
    int rest = GRID_ROWS;
#pragma GCC unroll 4
    for (int k = 0; k < shape.width; ++k) {
        const std::uint32_t occupied = base.columns[column + k];
        if ((occupied & shape.column_cells[k]) != 0) return -1;
        const std::uint32_t below = occupied & ~rows_above(shape.column_bottom[k] + 1);
        const int stop = below != 0 ? std::countr_zero(below) : GRID_ROWS;
        rest = std::min(rest, stop - 1 - shape.column_bottom[k]);
    }
    return rest;
}

// Removes the rows of `full` from a column; the rows above each removed row move down one.
inline std::uint32_t remove_rows(std::uint32_t column, std::uint32_t full) {
    while (full != 0) {
        const int row = std::countr_zero(full);
        column = (column & ~rows_above(row + 1)) | ((column & rows_above(row)) << 1);
        full &= full - 1;
    }
    return column;
}

// The part of the weighted sum, in quarters, that comes from a board's own figures: heights,
// holes, steps and wells (the tallest column and near-complete rows are left out).
inline std::int64_t board_quarters(const Surface& s) {
    return 4 * (static_cast<std::int64_t>(s.aggregate_height) * whole(W.aggregate_height) +
                static_cast<std::int64_t>(s.holes) * whole(W.holes) +
                static_cast<std::int64_t>(s.hole_depth) * whole(W.hole_depth) +
                static_cast<std::int64_t>(s.bumpiness) * whole(W.bumpiness) +
                static_cast<std::int64_t>(s.well_penalty) * whole(W.well_depth));
}

// Writes the board after the shape's cells are added at (column, row) and the rows of `full`
// removed to `out`, with every figure of it. Rows are cleared by few candidates, so this stays
// out of line and the common path small.
[[gnu::noinline]] void clear_rows(const Surface& base, const ShapeInfo& shape, int column, int row,
                                  std::uint32_t full, Surface& out) {
    out.holes = out.hole_depth = 0;
    for (int x = 0; x < GRID_COLUMNS; ++x) {
        std::uint32_t placed = base.columns[x];
        const int k = x - column;
        if (k >= 0 && k < shape.width) placed |= shape.column_cells[k] << row;
        out.set_column(x, remove_rows(placed, full));
    }
    finish_heights(out);
    int target = GRID_ROWS - 1;
    for (int y = GRID_ROWS - 1; y >= 0; --y) {
        if ((full >> y) & 1u) continue;
        std::uint16_t cells = base.rows[y];
        if (y >= row + shape.min_dy && y <= row + shape.max_dy) {
            cells = static_cast<std::uint16_t>(cells | (shape.row_cells[y - row] << column));
        }
        out.row_counts[target] = row_bits(cells);
        out.rows[target--] = cells;
    }
    while (target >= 0) {
        out.row_counts[target] = 0;
        out.rows[target--] = 0;
    }
}

// Judges the shape resting at (column, row) on `base`. With KEEP_BOARD the board after the full
// rows are removed is written to `cleared`, ready to serve as the look-ahead's base.
template <bool KEEP_BOARD, int TYPE, int ROTATION>
[[gnu::always_inline]] inline Judgement judge(const Surface& base, int column, int row, Surface* cleared) {
    constexpr const ShapeInfo& shape = SHAPE<TYPE, ROTATION>;
    constexpr bool is_i = TYPE == to_int(TileType::I);
    // Rows the piece touches: full rows, near-complete rows and contacts with blocks. The piece's
    // cells are free on the base board, so a row's count after is its count before plus theirs.
    int new_full = 0;
    int near_change = 0;
    int piece_contacts = 0;
    std::uint32_t new_full_mask = 0;
#pragma GCC unroll 4
    for (int d = shape.min_dy; d <= shape.max_dy; ++d) {
        const int y = row + d;
        const std::uint32_t cells = static_cast<std::uint32_t>(shape.row_cells[d]) << column;
        const std::uint32_t before = base.rows[y];
        const int count_before = base.row_counts[y];
        const int count_after = count_before + shape.row_count[d];
        if (count_after == GRID_COLUMNS) {
            ++new_full;
            new_full_mask |= 1u << y;
        }
        near_change += (count_after == GRID_COLUMNS - 1) - (count_before == GRID_COLUMNS - 1);
        // Below (the row under the floor is empty), left and right.
        piece_contacts += row_bits(cells & base.rows[y + 1]) + row_bits((cells >> 1) & before) +
                          row_bits((cells << 1) & before);
    }
    const int lines_cleared = base.full_rows + new_full;
    const int near_complete = base.near_complete + near_change;

    int aggregate_height = 0;
    int max_height = 0;
    int holes = 0;
    int hole_depth = 0;
    int bumpiness = 0;
    int well_penalty = 0;
    int own_height = 0;
    if (lines_cleared == 0) {
        // Nothing is removed: only the piece's columns change, and the heights and wells only of
        // them and their neighbours.
        Heights heights = base.heights;
        aggregate_height = base.aggregate_height;
        max_height = base.max_height;
        holes = base.holes;
        hole_depth = base.hole_depth;
        if constexpr (KEEP_BOARD) *cleared = base;
#pragma GCC unroll 4
        for (int k = 0; k < shape.width; ++k) {
            const int x = column + k;
            const std::uint32_t placed = base.columns[x] | (shape.column_cells[k] << row);
            const int old_height = base.heights[x + PAD];
            const int piece_top = row + shape.column_top[k];
            const int piece_bottom = row + shape.column_bottom[k];
            ColumnStats stats;
            if (piece_bottom < GRID_ROWS - old_height) {
                // The usual case: the cells lie above the column's old top, so they sit above every old
                // hole and leave the cells between them and the old top as new holes.
                const int gap = GRID_ROWS - old_height - piece_bottom - 1;
                stats.height = GRID_ROWS - piece_top;
                stats.holes = base.column_holes[x] + gap;
                stats.hole_depth = base.column_hole_depth[x] + shape.column_count[k] * stats.holes;
            } else {
                stats = column_stats(placed);
            }
            aggregate_height += stats.height - old_height;
            max_height = std::max(max_height, stats.height);
            own_height = std::max(own_height, stats.height);
            holes += stats.holes - base.column_holes[x];
            hole_depth += stats.hole_depth - base.column_hole_depth[x];
            heights[x + PAD] = stats.height;
            if constexpr (KEEP_BOARD) {
                cleared->columns[x] = placed;
                cleared->column_holes[x] = stats.holes;
                cleared->column_hole_depth[x] = stats.hole_depth;
            }
        }
        // Steps from column - 1 to column + width and wells from column - 1 to column + width are
        // all that can change; the walls take part like columns so the windows never need clipping.
        int steps = 0;
#pragma GCC unroll 5
        for (int k = 0; k <= shape.width; ++k) steps += height_step(heights, column - 1 + k);
        bumpiness = base.bumpiness + steps -
                    (base.step_prefix[column + shape.width + 1] - base.step_prefix[column]) +
                    (heights[PAD] - base.heights[PAD]) +
                    (heights[PAD + GRID_COLUMNS - 1] - base.heights[PAD + GRID_COLUMNS - 1]);
        int wells = 0;
#pragma GCC unroll 6
        for (int k = 0; k <= shape.width + 1; ++k) {
            const int depth = well_depth(heights, column - 1 + k);
            wells += depth * depth;
            if constexpr (KEEP_BOARD) cleared->wells[column + k] = depth;
        }
        well_penalty = base.well_penalty + wells -
                       (base.well_prefix[column + shape.width + 2] - base.well_prefix[column]);
        if constexpr (KEEP_BOARD) {
            cleared->heights = heights;
            for (int d = shape.min_dy; d <= shape.max_dy; ++d) {
                cleared->rows[row + d] =
                    static_cast<std::uint16_t>(cleared->rows[row + d] | (shape.row_cells[d] << column));
                cleared->row_counts[row + d] += shape.row_count[d];
            }
            finish_prefixes(*cleared);
        }
    } else {
        Surface local;
        Surface& out = KEEP_BOARD ? *cleared : local;
        clear_rows(base, shape, column, row, base.full_row_mask | new_full_mask, out);
        holes = out.holes;
        hole_depth = out.hole_depth;
        aggregate_height = out.aggregate_height;
        max_height = out.max_height;
        bumpiness = out.bumpiness;
        well_penalty = out.well_penalty;
    }

    // Features read against the board before the piece.
    int i_well_bonus = 0;
    int blocked_wells = 0;
    if constexpr (is_i) {
        if constexpr (shape.single_column) {
            const int depth = base.wells[column + 1];
            i_well_bonus = depth >= 2 ? 2 * depth : 0;
        }
    } else {
#pragma GCC unroll 4
        for (int k = 0; k < shape.width; ++k) {
            if (base.wells[column + k + 1] >= 3) blocked_wells += shape.column_count[k];
        }
    }

    if constexpr (KEEP_BOARD) {
        cleared->aggregate_height = aggregate_height;
        cleared->max_height = max_height;
        cleared->holes = holes;
        cleared->hole_depth = hole_depth;
        cleared->bumpiness = bumpiness;
        cleared->well_penalty = well_penalty;
        cleared->full_rows = 0;
        cleared->full_row_mask = 0;
        cleared->near_complete = near_complete;
    }

    std::int64_t q = 0;
    q += 4 * static_cast<std::int64_t>(lines_cleared) * whole(W.lines_cleared);
    if (lines_cleared == 4) q += 4 * whole(W.tetris_bonus);
    q += 4 * (aggregate_height * whole(W.aggregate_height) + max_height * whole(W.max_height) +
              holes * whole(W.holes) + hole_depth * whole(W.hole_depth) + bumpiness * whole(W.bumpiness) +
              well_penalty * whole(W.well_depth) + i_well_bonus * whole(W.i_well_bonus) +
              piece_contacts * whole(W.piece_contact) + near_complete * whole(W.near_complete) +
              blocked_wells * whole(W.blocking_well));
    q += POSITION_QUARTERS<TYPE, ROTATION>[column][row];
    Judgement judgement{q, holes, lines_cleared, 0, own_height};
    if (lines_cleared == 0) {
        judgement.local = q - board_quarters(base) -
                          4 * static_cast<std::int64_t>(max_height) * whole(W.max_height) -
                          4 * static_cast<std::int64_t>(near_complete) * whole(W.near_complete);
    }
    return judgement;
}

inline double from_quarters(std::int64_t quarters) {
    return static_cast<double>(quarters) / 4.0;
}

// The best weighted sum so far of the next piece's drops on one board.
struct LookaheadBest {
    bool found = false;
    std::int64_t quarters = 0;
};

// How each drop of the next piece judges on the current board. A look-ahead board differs from
// the current board only in the first piece's columns (when that piece cleared nothing), and a
// drop of the next piece reads only its own columns and two more either side; such a drop
// far from the first piece keeps its local part, and only the board figures, the tallest column
// and the near-complete rows need to be taken from the look-ahead board.
struct NextOnCurrent {
    bool valid = false;
    bool clears = false;
    int row = 0;
    std::int64_t local = 0;
    int own_height = 0;
};
using NextTable = std::array<std::array<NextOnCurrent, GRID_COLUMNS>, 4>;

// What a look-ahead may reuse: the table, and the columns where the first piece came to rest.
struct Reuse {
    const NextTable* table = nullptr;  // null when nothing may be reused
    int first_column = 0;
    int last_column = -1;
};

template <int TYPE, int ROTATION>
void fill_next_rotation(const Surface& current, NextTable& table) {
    if constexpr (!PIECES[TYPE].repeats_earlier[ROTATION]) {
        for (int column = 0; column + SHAPE<TYPE, ROTATION>.width <= GRID_COLUMNS; ++column) {
            NextOnCurrent& entry = table[ROTATION][column];
            entry.row = drop_row<TYPE, ROTATION>(current, column);
            entry.valid = entry.row >= 0;
            if (!entry.valid) continue;
            const Judgement judgement = judge<false, TYPE, ROTATION>(current, column, entry.row, nullptr);
            entry.clears = judgement.lines > 0;
            entry.local = judgement.local;
            entry.own_height = judgement.own_height;
        }
    }
}

template <int TYPE>
void fill_next_table(const Surface& current, NextTable& table) {
    fill_next_rotation<TYPE, 0>(current, table);
    fill_next_rotation<TYPE, 1>(current, table);
    fill_next_rotation<TYPE, 2>(current, table);
    fill_next_rotation<TYPE, 3>(current, table);
}

// The weighted sum of a far drop from its entry, or nothing when it fills a row on `base`.
template <int TYPE, int ROTATION>
inline std::optional<std::int64_t> reused_quarters(const Surface& base, std::int64_t board_part,
                                                   const NextOnCurrent& entry) {
    constexpr const ShapeInfo& shape = SHAPE<TYPE, ROTATION>;
    int near_change = 0;
#pragma GCC unroll 4
    for (int d = shape.min_dy; d <= shape.max_dy; ++d) {
        const int before = base.row_counts[entry.row + d];
        const int after = before + shape.row_count[d];
        if (after == GRID_COLUMNS) return std::nullopt;
        near_change += (after == GRID_COLUMNS - 1) - (before == GRID_COLUMNS - 1);
    }
    const int max_height = std::max(base.max_height, entry.own_height);
    return board_part + entry.local + 4 * static_cast<std::int64_t>(max_height) * whole(W.max_height) +
           4 * static_cast<std::int64_t>(base.near_complete + near_change) * whole(W.near_complete);
}

// Rotations that repeat an earlier one land on the same cells, so they cannot change the
// maximum and are skipped.
template <int TYPE, int ROTATION>
void lookahead_rotation(const Surface& base, const Reuse& reuse, std::int64_t board_part,
                        LookaheadBest& best) {
    if constexpr (!PIECES[TYPE].repeats_earlier[ROTATION]) {
        constexpr int width = SHAPE<TYPE, ROTATION>.width;
        for (int column = 0; column + width <= GRID_COLUMNS; ++column) {
            std::optional<std::int64_t> score;
            const bool far = column + width + 1 < reuse.first_column || column - 2 > reuse.last_column;
            if (reuse.table != nullptr && far) {
                const NextOnCurrent& entry = (*reuse.table)[ROTATION][column];
                if (!entry.valid) continue;  // its columns are as on the current board
                if (!entry.clears) score = reused_quarters<TYPE, ROTATION>(base, board_part, entry);
            }
            if (!score) {
                const int row = drop_row<TYPE, ROTATION>(base, column);
                if (row < 0) continue;
                score = judge<false, TYPE, ROTATION>(base, column, row, nullptr).quarters;
            }
            if (!best.found || *score > best.quarters) best.quarters = *score;
            best.found = true;
        }
    }
}

// The best weighted sum of any drop of the next piece on `base`, 0 when none fits.
template <int TYPE>
double lookahead_score(const Surface& base, const Reuse& reuse) {
    LookaheadBest best;
    const std::int64_t board_part = board_quarters(base);
    lookahead_rotation<TYPE, 0>(base, reuse, board_part, best);
    lookahead_rotation<TYPE, 1>(base, reuse, board_part, best);
    lookahead_rotation<TYPE, 2>(base, reuse, board_part, best);
    lookahead_rotation<TYPE, 3>(base, reuse, board_part, best);
    return best.found ? from_quarters(best.quarters) : 0.0;
}

using LookaheadFunction = double (*)(const Surface&, const Reuse&);
constexpr std::array<LookaheadFunction, 8> LOOKAHEADS = {nullptr,
                                                         &lookahead_score<1>,
                                                         &lookahead_score<2>,
                                                         &lookahead_score<3>,
                                                         &lookahead_score<4>,
                                                         &lookahead_score<5>,
                                                         &lookahead_score<6>,
                                                         &lookahead_score<7>};

using NextTableFunction = void (*)(const Surface&, NextTable&);
constexpr std::array<NextTableFunction, 8> NEXT_TABLES = {nullptr,
                                                          &fill_next_table<1>,
                                                          &fill_next_table<2>,
                                                          &fill_next_table<3>,
                                                          &fill_next_table<4>,
                                                          &fill_next_table<5>,
                                                          &fill_next_table<6>,
                                                          &fill_next_table<7>};

// The cells a resting piece covers, as one number: equal keys mean equal boards afterwards.
template <int TYPE, int ROTATION>
std::uint64_t resting_key(int column, int row) {
    constexpr const ShapeInfo& shape = SHAPE<TYPE, ROTATION>;
    std::uint64_t key = static_cast<std::uint64_t>(row + shape.min_dy);
    for (int d = shape.min_dy; d <= shape.max_dy; ++d) {
        const std::uint64_t cells = static_cast<std::uint64_t>(shape.row_cells[d]) << column;
        key |= cells << (5 + GRID_COLUMNS * (d - shape.min_dy));
    }
    return key;
}

// The first stage over the released piece: every candidate in enumeration order.
class FirstStage final {
public:
    FirstStage(const Grid& grid, TileType next)
        : current_(surface_from_grid(grid)),
          veto_possible_(current_.filled_cells < PlacementEvaluator::HOLE_VETO_MAX_CELLS),
          current_holes_(current_.holes),
          lookahead_(PlacementEvaluator::LOOKAHEAD_DEPTH > 0 ? LOOKAHEADS[to_int(next)] : nullptr) {
        // With full rows on the current board every look-ahead board has rows removed, so
        // nothing carries over.
        if (lookahead_ != nullptr && current_.full_rows == 0) {
            NEXT_TABLES[to_int(next)](current_, next_table_);
            next_table_ready_ = true;
        }
    }

    template <int TYPE>
    ScoredCandidates run() {
        rotation<TYPE, 0>();
        rotation<TYPE, 1>();
        rotation<TYPE, 2>();
        rotation<TYPE, 3>();
        return result_;
    }

private:
    template <int TYPE, int ROTATION>
    void rotation() {
        constexpr const ShapeInfo& shape = SHAPE<TYPE, ROTATION>;
        for (int column = 0; column + shape.width <= GRID_COLUMNS; ++column) {
            const int row = drop_row<TYPE, ROTATION>(current_, column);
            if (row < 0) continue;
            // Candidates that come to rest on the same cells score the same; the look-ahead is the
            // costly part, so it runs once per distinct resting place.
            const std::uint64_t key = resting_key<TYPE, ROTATION>(column, row);
            const ScoredCandidate* same = nullptr;
            for (int i = 0; i < result_.count; ++i) {
                if (keys_[i] == key) {
                    same = &result_.items[i];
                    break;
                }
            }
            double total = 0.0;
            if (same != nullptr) {
                total = same->total;
            } else {
                const Judgement judgement =
                    lookahead_ != nullptr ? judge<true, TYPE, ROTATION>(current_, column, row, &cleared_)
                                          : judge<false, TYPE, ROTATION>(current_, column, row, nullptr);
                double base_score = from_quarters(judgement.quarters);
                // Only a new hole is vetoed: an old one under the stack must not make every
                // candidate equal and leave the choice to the look-ahead alone.
                if (veto_possible_ && judgement.holes > current_holes_) {
                    base_score = PlacementEvaluator::HOLE_VETO_SCORE;
                }
                total = base_score;
                if (lookahead_ != nullptr) {
                    Reuse reuse;
                    if (next_table_ready_ && judgement.lines == 0) {
                        reuse = {&next_table_, column, column + shape.width - 1};
                    }
                    total = base_score + PlacementEvaluator::LOOKAHEAD_DISCOUNT * lookahead_(cleared_, reuse);
                }
            }
            keys_[result_.count] = key;
            result_.items[result_.count++] = {ROTATION, column - shape.min_dx, row, total};
        }
    }

    const Surface current_;
    const bool veto_possible_;
    const int current_holes_;
    const LookaheadFunction lookahead_;
    Surface cleared_;
    NextTable next_table_{};
    bool next_table_ready_ = false;
    std::array<std::uint64_t, ScoredCandidates::CAPACITY> keys_{};
    ScoredCandidates result_;
};

}  // namespace

ScoredCandidates PlacementEvaluator::score_candidates(const Grid& grid, TileType piece, TileType next) const {
    FirstStage stage(grid, next);
    switch (piece) {
        case TileType::I: return stage.run<1>();
        case TileType::O: return stage.run<2>();
        case TileType::T: return stage.run<3>();
        case TileType::S: return stage.run<4>();
        case TileType::Z: return stage.run<5>();
        case TileType::J: return stage.run<6>();
        case TileType::L: return stage.run<7>();
        case TileType::EMPTY: break;
    }
    return {};
}

std::optional<Placement> PlacementEvaluator::find_best_placement(const Grid& grid, TileType piece,
                                                                 TileType next) const {
    const ScoredCandidates candidates = score_candidates(grid, piece, next);
    if (candidates.count == 0) return std::nullopt;
    const ScoredCandidate* best = candidates.begin();
    for (const ScoredCandidate& candidate : candidates) {
        if (candidate.total > best->total) best = &candidate;
    }
    return Placement{best->x, best->rotation, best->total, best->y};
}

}  // namespace game
