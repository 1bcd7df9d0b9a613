/*
 * Scores the straight drops of a piece, over four rotations and the columns that keep it inside
 * the field, as a weighted sum of board features. Each candidate is dropped, placed on a copy,
 * cleared of full rows, measured and scored; a discounted best score for the next piece may be
 * added. The drop, copy and contact helpers read the member board rather than a parameter, so it
 * must hold the position before the piece lands. score_candidates loads it, and the look-ahead
 * swaps in another board and puts the first one back. Row 0 is the top.
 */
#include "plain_placement_evaluator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::testing {

namespace {

constexpr int WIDTH = GRID_COLUMNS;
constexpr int HEIGHT = GRID_ROWS;

}  // namespace

PlainPlacementEvaluator::Board PlainPlacementEvaluator::board_from_grid(const Grid& grid) {
    Board result(HEIGHT, std::vector<TileType>(WIDTH, TileType::EMPTY));
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) result[y][x] = grid[y][x];
    }
    return result;
}

// Loads the member board that the helpers work on, so it has to run before _ai_evaluate_move.
// Candidates come out ordered by rotation, then by x from left to right. Drops that are blocked at
// the top leave no entry, so a full field gives an empty list.
std::vector<ScoredCandidate> PlainPlacementEvaluator::score_candidates(const Grid& grid, TileType piece,
                                                                       TileType next) {
    std::vector<ScoredCandidate> result;
    if (piece == TileType::EMPTY) return result;
    board = board_from_grid(grid);
    for (int rotation = 0; rotation < 4; ++rotation) {
        const Bounds bounds = _ai_get_piece_bounds(piece, rotation);
        // x is the origin of the offsets, not the leftmost cell, and may be negative. With min_dx
        // 1 and max_dx 2 it runs from -1 to 7, which puts the cells in columns 0 to 9.
        for (int x = -bounds.min_dx; x <= WIDTH - 1 - bounds.max_dx; ++x) {
            const Evaluation evaluation = _ai_evaluate_move(piece, rotation, x, next);
            if (evaluation.is_valid) result.push_back({rotation, x, evaluation.y, evaluation.score});
        }
    }
    return result;
}

std::optional<Placement> PlainPlacementEvaluator::_ai_find_best_placement(const Grid& grid, TileType piece,
                                                                          TileType next) {
    std::vector<ScoredCandidate> candidates = score_candidates(grid, piece, next);
    if (candidates.empty()) return std::nullopt;
    // std::sort promises no order among equal totals, so on a tie any of the tied candidates may
    // come first. Compare against the whole tied set, not one expected member.
    std::sort(candidates.begin(), candidates.end(),
              [](const ScoredCandidate& a, const ScoredCandidate& b) { return a.total > b.total; });
    const ScoredCandidate& best = candidates.front();
    // Placement takes x before rotation and the score before y, unlike ScoredCandidate, which is
    // filled as rotation, x, y, total.
    return Placement{best.x, best.rotation, best.total, best.y};
}

PlainPlacementEvaluator::Evaluation PlainPlacementEvaluator::_ai_evaluate_move(TileType piece, int rotation,
                                                                               int x, TileType next) {
    Evaluation evaluation;
    evaluation.score = -std::numeric_limits<double>::infinity();
    const Drop drop = _ai_simulate_drop(piece, rotation, x);
    if (!drop.is_valid) return evaluation;
    evaluation.is_valid = true;
    evaluation.y = drop.y;

    // 1. The resting cells.
    const std::vector<Cell> cells = _ai_get_absolute_positions(piece, rotation, x, drop.y);
    // 2. The placed board and its full rows.
    const Board placed = _ai_create_temp_grid(cells, piece);
    // Must count on the placed board: after _ai_simulate_row_clear no full row is left to count.
    const int lines_cleared = _ai_count_clearable_rows(placed);
    // 3. The cleared board.
    const Board cleared = _ai_simulate_row_clear(placed);
    // 4. The metrics.
    const Metrics metrics = _ai_calculate_metrics(placed, cleared, cells, piece, lines_cleared);
    // 5. The occupied cells of the current board.
    const int filled = _ai_count_filled_cells(board);
    // 6. The base score with the hole veto: only for a candidate that adds holes.
    double base_score = _ai_calculate_score(metrics);
    // Both hole counts matter: metrics.holes is taken after clearing, the other on the board
    // before the piece. With one old hole and none added, 1 > 1 is false and the weighted sum
    // stands. The limit counts cells before the piece lands, so 19 can veto and 20 cannot. The
    // veto replaces the base score only; the look-ahead is still added, which keeps vetoed
    // candidates in order among themselves.
    if (filled < 20 && metrics.holes > _ai_count_holes(board)) base_score = -999999.0;
    // 7. The look-ahead.
    double total = base_score;
    if (LOOKAHEAD_DEPTH > 0 && next != TileType::EMPTY) {
        total = base_score + LOOKAHEAD_DISCOUNT * _ai_lookahead(cleared, next, 1);
    }
    evaluation.score = total;
    return evaluation;
}

// Returns the best plain score the next piece can reach on base, with no hole veto and no further
// piece after it. The helpers read the member board, so base is swapped in for the search and the
// caller's board restored at the end; otherwise the remaining candidates would be dropped onto the
// wrong position.
double PlainPlacementEvaluator::_ai_lookahead(const Board& base, TileType next, int depth) {
    if (depth > LOOKAHEAD_DEPTH) return 0.0;
    const Board current = board;
    board = base;
    bool found = false;
    double best = 0.0;
    for (int rotation = 0; rotation < 4; ++rotation) {
        const Bounds bounds = _ai_get_piece_bounds(next, rotation);
        for (int x = -bounds.min_dx; x <= WIDTH - 1 - bounds.max_dx; ++x) {
            const Drop drop = _ai_simulate_drop(next, rotation, x);
            if (!drop.is_valid) continue;
            const std::vector<Cell> cells = _ai_get_absolute_positions(next, rotation, x, drop.y);
            const Board placed = _ai_create_temp_grid(cells, next);
            const int lines_cleared = _ai_count_clearable_rows(placed);
            const Board cleared = _ai_simulate_row_clear(placed);
            const Metrics metrics = _ai_calculate_metrics(placed, cleared, cells, next, lines_cleared);
            const double score = _ai_calculate_score(metrics);
            // The found flag is needed because scores can be negative: comparing with the initial
            // 0.0 alone would hide a best score of, say, -50.
            if (!found || score > best) best = score;
            found = true;
        }
    }
    board = current;
    // A next piece that fits nowhere adds 0, so the total stays at the base score.
    return found ? best : 0.0;
}

PlainPlacementEvaluator::Drop PlainPlacementEvaluator::_ai_simulate_drop(TileType piece, int rotation,
                                                                         int x) {
    Drop drop;
    if (!_ai_is_valid_placement(_ai_get_absolute_positions(piece, rotation, x, 0))) return drop;
    int y = 0;
    while (_ai_is_valid_placement(_ai_get_absolute_positions(piece, rotation, x, y + 1))) ++y;
    drop.is_valid = true;
    drop.y = y;
    return drop;
}

bool PlainPlacementEvaluator::_ai_is_valid_placement(const std::vector<Cell>& cells) const {
    for (const Cell& cell : cells) {
        // The range test must come before the board lookup, since cells one row below the floor
        // are passed in by the drop. The limits 9 and 19 are written out here and in later
        // helpers, so they must stay in step with WIDTH and HEIGHT.
        if (cell.x < 0 || cell.x > 9 || cell.y < 0 || cell.y > 19) return false;
        if (board[cell.y][cell.x] != TileType::EMPTY) return false;
    }
    return true;
}

std::vector<Cell> PlainPlacementEvaluator::_ai_get_absolute_positions(TileType piece, int rotation, int x,
                                                                      int y) {
    std::vector<Cell> cells;
    for (const Cell& offset : Tetromino::SHAPES[to_int(piece)][rotation]) {
        cells.push_back({x + offset.x, y + offset.y});
    }
    return cells;
}

PlainPlacementEvaluator::Bounds PlainPlacementEvaluator::_ai_get_piece_bounds(TileType piece, int rotation) {
    // Starting values lie outside the range of the shape offsets, so the first offset replaces
    // both.
    Bounds bounds{100, -100};
    for (const Cell& offset : Tetromino::SHAPES[to_int(piece)][rotation]) {
        bounds.min_dx = std::min(bounds.min_dx, offset.x);
        bounds.max_dx = std::max(bounds.max_dx, offset.x);
    }
    return bounds;
}

// Works on a copy, leaving the member board as it was before the piece. Cells are indexed
// unchecked and must already have passed _ai_is_valid_placement.
PlainPlacementEvaluator::Board PlainPlacementEvaluator::_ai_create_temp_grid(const std::vector<Cell>& cells,
                                                                             TileType piece) const {
    Board placed = board;
    for (const Cell& cell : cells) placed[cell.y][cell.x] = piece;
    return placed;
}

int PlainPlacementEvaluator::_ai_count_clearable_rows(const Board& source) {
    int count = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        bool full = true;
        for (int x = 0; x < WIDTH; ++x) {
            if (source[y][x] == TileType::EMPTY) full = false;
        }
        if (full) ++count;
    }
    return count;
}

PlainPlacementEvaluator::Board PlainPlacementEvaluator::_ai_simulate_row_clear(const Board& source) {
    Board cleared = source;
    int y = HEIGHT - 1;
    while (y >= 0) {
        bool full = true;
        for (int x = 0; x < WIDTH; ++x) {
            if (cleared[y][x] == TileType::EMPTY) full = false;
        }
        if (full) {
            // Runs from the cleared row upwards so that each row is copied before it is
            // overwritten. y is not moved after a clear, because the row that just came down may
            // be full too: with rows 18 and 19 full, both are cleared at y 19. The empty row added
            // at the top ensures the loop ends.
            for (int row = y; row >= 1; --row) cleared[row] = cleared[row - 1];
            cleared[0] = std::vector<TileType>(WIDTH, TileType::EMPTY);
        } else {
            --y;
        }
    }
    return cleared;
}

PlainPlacementEvaluator::Metrics PlainPlacementEvaluator::_ai_calculate_metrics(
    const Board& /*placed*/, const Board& cleared, const std::vector<Cell>& cells, TileType piece,
    int lines_cleared) const {
    Metrics metrics;
    metrics.lines_cleared = lines_cleared;
    metrics.is_tetris = lines_cleared == 4;
    const std::vector<int> heights = _ai_get_column_heights(cleared);
    metrics.aggregate_height = _ai_calc_aggregate_height(heights);
    metrics.max_height = *std::max_element(heights.begin(), heights.end());
    metrics.holes = _ai_count_holes(cleared);
    metrics.hole_depth = _ai_calc_hole_depth(cleared);
    metrics.bumpiness = _ai_calc_bumpiness(heights);
    metrics.wells = _ai_analyze_wells(heights);
    metrics.contacts = _ai_calc_contacts(cells);
    metrics.near_complete = _ai_count_near_complete_rows(cleared);
    metrics.top_cells = _ai_count_top_cells(cells);
    metrics.blocked_wells = _ai_count_blocked_wells(cells, piece);
    metrics.landing_height = _ai_calc_landing_height(cells);
    metrics.i_well_bonus = _ai_calc_i_well_bonus(cells, piece);
    return metrics;
}

// Every term is added, so the sign of a weight decides whether its feature rewards or costs. The
// tetris bonus comes on top of the four rows' own weight. Looking weights up with at() makes a
// missing key throw instead of counting as 0. Tests compare some totals exactly, and reordering
// floating-point additions can change the last bits.
double PlainPlacementEvaluator::_ai_calculate_score(const Metrics& m) const {
    double score = 0.0;
    score += m.lines_cleared * AI_WEIGHTS.at("lines_cleared");
    if (m.is_tetris) score += AI_WEIGHTS.at("tetris_bonus");
    score += m.aggregate_height * AI_WEIGHTS.at("aggregate_height");
    score += m.max_height * AI_WEIGHTS.at("max_height");
    score += m.holes * AI_WEIGHTS.at("holes");
    score += m.hole_depth * AI_WEIGHTS.at("hole_depth");
    score += m.bumpiness * AI_WEIGHTS.at("bumpiness");
    score += m.wells.penalty * AI_WEIGHTS.at("well_depth");
    score += m.i_well_bonus * AI_WEIGHTS.at("i_well_bonus");
    score += m.contacts.floor * AI_WEIGHTS.at("floor_contact");
    score += m.contacts.wall * AI_WEIGHTS.at("wall_contact");
    score += m.contacts.piece * AI_WEIGHTS.at("piece_contact");
    score += m.near_complete * AI_WEIGHTS.at("near_complete");
    score += m.top_cells * AI_WEIGHTS.at("top_danger");
    score += m.blocked_wells * AI_WEIGHTS.at("blocking_well");
    score += m.landing_height * AI_WEIGHTS.at("landing_height");
    return score;
}

std::vector<int> PlainPlacementEvaluator::_ai_get_column_heights(const Board& source) {
    std::vector<int> heights(WIDTH, 0);
    for (int x = 0; x < WIDTH; ++x) {
        for (int y = 0; y < HEIGHT; ++y) {
            if (source[y][x] != TileType::EMPTY) {
                // The topmost occupied cell sets the height, holes beneath included: a top at row
                // 16 gives 4. An empty column keeps 0.
                heights[x] = HEIGHT - y;
                break;
            }
        }
    }
    return heights;
}

int PlainPlacementEvaluator::_ai_calc_aggregate_height(const std::vector<int>& heights) {
    int sum = 0;
    for (int h : heights) sum += h;
    return sum;
}

// Counts empty cells with an occupied cell anywhere above them in the same column, not only
// directly above. A column reading block, empty, block, empty, empty has 3.
int PlainPlacementEvaluator::_ai_count_holes(const Board& source) {
    int holes = 0;
    for (int x = 0; x < WIDTH; ++x) {
        bool below_top = false;
        for (int y = 0; y < HEIGHT; ++y) {
            if (source[y][x] != TileType::EMPTY) {
                below_top = true;
            } else if (below_top) {
                ++holes;
            }
        }
    }
    return holes;
}

// Adds, for each hole, the number of occupied cells above it, so deeply buried holes weigh more.
// Block, empty, block, empty, empty gives 1 + 2 + 2 = 5.
int PlainPlacementEvaluator::_ai_calc_hole_depth(const Board& source) {
    int depth = 0;
    for (int x = 0; x < WIDTH; ++x) {
        int occupied_above = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            if (source[y][x] != TileType::EMPTY) {
                ++occupied_above;
            } else if (occupied_above > 0) {
                depth += occupied_above;
            }
        }
    }
    return depth;
}

int PlainPlacementEvaluator::_ai_calc_bumpiness(const std::vector<int>& heights) {
    int bumpiness = 0;
    // Compares the nine neighbouring pairs only; the side walls do not count as steps.
    for (int x = 0; x + 1 < WIDTH; ++x) bumpiness += std::abs(heights[x] - heights[x + 1]);
    return bumpiness;
}

// Depth is measured against the lower neighbour, with a side wall standing in as a column of
// height 20. Column 0 at height 0 beside a column of 4 gives min(20, 4) - 0 = 4. A column level
// with or above its lower neighbour gives 0, never a negative depth.
int PlainPlacementEvaluator::well_depth(const std::vector<int>& heights, int x) {
    const int left = x == 0 ? 20 : heights[x - 1];
    const int right = x == 9 ? 20 : heights[x + 1];
    return std::max(0, std::min(left, right) - heights[x]);
}

PlainPlacementEvaluator::Wells PlainPlacementEvaluator::_ai_analyze_wells(const std::vector<int>& heights) {
    Wells wells;
    for (int x = 0; x < WIDTH; ++x) {
        const int depth = well_depth(heights, x);
        // Squaring makes one deep well cost more than several shallow ones: depth 3 adds 9, three
        // wells of depth 1 add 3.
        wells.penalty += depth * depth;
    }
    return wells;
}

PlainPlacementEvaluator::Contacts PlainPlacementEvaluator::_ai_calc_contacts(
    const std::vector<Cell>& cells) const {
    Contacts contacts;
    for (const Cell& cell : cells) {
        // The floor case also keeps the lookup below from reading past the last row.
        if (cell.y == 19) {
            ++contacts.floor;
        } else if (board[cell.y + 1][cell.x] != TileType::EMPTY) {
            ++contacts.piece;
        }
        if (cell.x == 0 || cell.x == 9) ++contacts.wall;
        if (cell.x > 0 && board[cell.y][cell.x - 1] != TileType::EMPTY) ++contacts.piece;
        if (cell.x < 9 && board[cell.y][cell.x + 1] != TileType::EMPTY) ++contacts.piece;
    }
    return contacts;
}

int PlainPlacementEvaluator::_ai_count_near_complete_rows(const Board& source) {
    int rows = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        int occupied = 0;
        for (int x = 0; x < WIDTH; ++x) {
            if (source[y][x] != TileType::EMPTY) ++occupied;
        }
        // Exactly one gap, wherever it lies and whether or not it is covered.
        if (occupied == 9) ++rows;
    }
    return rows;
}

int PlainPlacementEvaluator::_ai_count_top_cells(const std::vector<Cell>& cells) {
    int count = 0;
    for (const Cell& cell : cells) {
        // Looks at the top four rows, 0 to 3, cell by cell: an O resting in rows 3 and 4 counts 2.
        if (cell.y <= 3) ++count;
    }
    return count;
}

int PlainPlacementEvaluator::_ai_count_filled_cells(const Board& source) {
    int count = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (source[y][x] != TileType::EMPTY) ++count;
        }
    }
    return count;
}

// Counts cells, not wells: a J with three cells in the column of a well of depth 3 gives 3. Only
// the column matters, not how far down the cell sits. Depths come from the board before the piece,
// since the piece itself would change them.
int PlainPlacementEvaluator::_ai_count_blocked_wells(const std::vector<Cell>& cells, TileType piece) const {
    if (piece == TileType::I) return 0;
    const std::vector<int> heights = _ai_get_column_heights(board);
    int blocked = 0;
    for (const Cell& cell : cells) {
        if (well_depth(heights, cell.x) >= 3) ++blocked;
    }
    return blocked;
}

double PlainPlacementEvaluator::_ai_calc_landing_height(const std::vector<Cell>& cells) {
    double sum = 0.0;
    for (const Cell& cell : cells) sum += cell.y;
    return sum / static_cast<double>(cells.size());
}

int PlainPlacementEvaluator::_ai_calc_i_well_bonus(const std::vector<Cell>& cells, TileType piece) const {
    if (piece != TileType::I) return 0;
    for (const Cell& cell : cells) {
        if (cell.x != cells.front().x) return 0;
    }
    const int depth = well_depth(_ai_get_column_heights(board), cells.front().x);
    return depth >= 2 ? 2 * depth : 0;
}

}  // namespace game::testing
