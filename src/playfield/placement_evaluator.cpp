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

constexpr std::uint32_t rows_above(int row) { return (1u << row) - 1; }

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
  std::array<int, 4> column_bottom{};           // lowest offset row in column k
  std::array<int, 4> column_count{};
  std::array<std::uint16_t, 4> row_cells{};     // offset columns (k) held in offset row d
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
    info.column_bottom[k] = std::max(info.column_bottom[k], cell.y);
    info.column_count[k] += 1;
    info.row_cells[cell.y] = static_cast<std::uint16_t>(info.row_cells[cell.y] | (1u << k));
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

// Column-local features of one column mask.
struct ColumnStats {
  int height = 0;
  int holes = 0;
  int hole_depth = 0;
};

ColumnStats column_stats(std::uint32_t column) {
  ColumnStats stats;
  if (column == 0) return stats;
  const int top = std::countr_zero(column);
  stats.height = GRID_ROWS - top;
  stats.holes = stats.height - std::popcount(column);
  std::uint32_t holes = ~column & FULL_COLUMN & ~rows_above(top);
  while (holes != 0) {
    const int row = std::countr_zero(holes);
    stats.hole_depth += std::popcount(column & rows_above(row));
    holes &= holes - 1;
  }
  return stats;
}

int well_depth(const std::array<int, GRID_COLUMNS>& heights, int x) {
  const int left = x == 0 ? WALL_HEIGHT : heights[x - 1];
  const int right = x == GRID_COLUMNS - 1 ? WALL_HEIGHT : heights[x + 1];
  return std::max(0, std::min(left, right) - heights[x]);
}

// A board with everything the features read from the board before the piece.
struct Surface {
  std::array<std::uint16_t, GRID_ROWS> rows{};
  std::array<std::uint32_t, GRID_COLUMNS> columns{};
  std::array<int, GRID_COLUMNS> heights{};
  std::array<int, GRID_COLUMNS> column_holes{};
  std::array<int, GRID_COLUMNS> column_hole_depth{};
  std::array<int, GRID_COLUMNS> wells{};
  int aggregate_height = 0;
  int holes = 0;
  int hole_depth = 0;
  int full_rows = 0;
  std::uint32_t full_row_mask = 0;
  int near_complete = 0;
  int filled_cells = 0;
};

void finish_surface(Surface& surface) {
  surface.aggregate_height = surface.holes = surface.hole_depth = 0;
  for (int x = 0; x < GRID_COLUMNS; ++x) {
    const ColumnStats stats = column_stats(surface.columns[x]);
    surface.heights[x] = stats.height;
    surface.column_holes[x] = stats.holes;
    surface.column_hole_depth[x] = stats.hole_depth;
    surface.aggregate_height += stats.height;
    surface.holes += stats.holes;
    surface.hole_depth += stats.hole_depth;
  }
  for (int x = 0; x < GRID_COLUMNS; ++x) surface.wells[x] = well_depth(surface.heights, x);
  surface.full_rows = surface.near_complete = surface.filled_cells = 0;
  surface.full_row_mask = 0;
  for (int y = 0; y < GRID_ROWS; ++y) {
    const int count = std::popcount(surface.rows[y]);
    surface.filled_cells += count;
    if (count == GRID_COLUMNS) {
      ++surface.full_rows;
      surface.full_row_mask |= 1u << y;
    }
    if (count == GRID_COLUMNS - 1) ++surface.near_complete;
  }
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
  finish_surface(surface);
  return surface;
}

// The features of one resting place, named as the weights that go with them.
struct Features {
  int lines_cleared = 0;
  bool is_tetris = false;
  int aggregate_height = 0;
  int max_height = 0;
  int holes = 0;
  int hole_depth = 0;
  int bumpiness = 0;
  int well_penalty = 0;
  int i_well_bonus = 0;
  int floor_contacts = 0;
  int wall_contacts = 0;
  int piece_contacts = 0;
  int near_complete = 0;
  int top_cells = 0;
  int blocked_wells = 0;
  double landing_height = 0.0;
};

// Summed in this fixed order from 0.0 so the total is the same double wherever it is computed.
double weighted_sum(const Features& f) {
  const AiWeights& w = PlacementEvaluator::AI_WEIGHTS;
  double score = 0.0;
  score += f.lines_cleared * w.lines_cleared;
  if (f.is_tetris) score += w.tetris_bonus;
  score += f.aggregate_height * w.aggregate_height;
  score += f.max_height * w.max_height;
  score += f.holes * w.holes;
  score += f.hole_depth * w.hole_depth;
  score += f.bumpiness * w.bumpiness;
  score += f.well_penalty * w.well_depth;
  score += f.i_well_bonus * w.i_well_bonus;
  score += f.floor_contacts * w.floor_contact;
  score += f.wall_contacts * w.wall_contact;
  score += f.piece_contacts * w.piece_contact;
  score += f.near_complete * w.near_complete;
  score += f.top_cells * w.top_danger;
  score += f.blocked_wells * w.blocking_well;
  score += f.landing_height * w.landing_height;
  return score;
}

// The resting row of a straight drop from row 0 with the shape's first column at `column`,
// or -1 when the piece cannot enter.
int drop_row(const Surface& base, const ShapeInfo& shape, int column) {
  int rest = GRID_ROWS;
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
std::uint32_t remove_rows(std::uint32_t column, std::uint32_t full) {
  while (full != 0) {
    const int row = std::countr_zero(full);
    column = (column & ~rows_above(row + 1)) | ((column & rows_above(row)) << 1);
    full &= full - 1;
  }
  return column;
}

// Scores the shape resting at (column, row) on `base`. When `cleared` is given it receives the
// board after the full rows are removed, ready to serve as the look-ahead's base.
Features features_at(const Surface& base, const ShapeInfo& shape, bool is_i, int column, int row,
                     Surface* cleared) {
  Features f;

  // Rows the piece touches: full rows, near-complete rows and contacts.
  int new_full = 0;
  int near_change = 0;
  std::uint32_t new_full_mask = 0;
  for (int d = shape.min_dy; d <= shape.max_dy; ++d) {
    const int y = row + d;
    const std::uint16_t cells = static_cast<std::uint16_t>(shape.row_cells[d] << column);
    const std::uint16_t before = base.rows[y];
    const std::uint16_t after = static_cast<std::uint16_t>(before | cells);
    if (after == FULL_ROW) {
      ++new_full;
      new_full_mask |= 1u << y;
    }
    near_change += (std::popcount(after) == GRID_COLUMNS - 1) - (std::popcount(before) == GRID_COLUMNS - 1);
    const int count = std::popcount(cells);
    if (y == GRID_ROWS - 1) {
      f.floor_contacts += count;
    } else {
      f.piece_contacts += std::popcount(static_cast<std::uint16_t>(cells & base.rows[y + 1]));
    }
    f.wall_contacts += std::popcount(static_cast<std::uint16_t>(cells & ((1u << 0) | (1u << (GRID_COLUMNS - 1)))));
    f.piece_contacts += std::popcount(static_cast<std::uint16_t>((cells >> 1) & before));
    f.piece_contacts += std::popcount(static_cast<std::uint16_t>((cells << 1) & before & FULL_ROW));
    if (y < TOP_DANGER_ROWS) f.top_cells += count;
  }
  f.lines_cleared = base.full_rows + new_full;
  f.is_tetris = f.lines_cleared == 4;
  f.near_complete = base.near_complete + near_change;

  // Column features of the cleared board.
  std::array<int, GRID_COLUMNS> heights = base.heights;
  if (f.lines_cleared == 0) {
    // Nothing is removed, so only the piece's columns change.
    f.aggregate_height = base.aggregate_height;
    f.holes = base.holes;
    f.hole_depth = base.hole_depth;
    if (cleared != nullptr) *cleared = base;
    for (int k = 0; k < shape.width; ++k) {
      const int x = column + k;
      const std::uint32_t placed = base.columns[x] | (shape.column_cells[k] << row);
      const ColumnStats stats = column_stats(placed);
      f.aggregate_height += stats.height - base.heights[x];
      f.holes += stats.holes - base.column_holes[x];
      f.hole_depth += stats.hole_depth - base.column_hole_depth[x];
      heights[x] = stats.height;
      if (cleared != nullptr) {
        cleared->columns[x] = placed;
        cleared->heights[x] = stats.height;
        cleared->column_holes[x] = stats.holes;
        cleared->column_hole_depth[x] = stats.hole_depth;
      }
    }
    if (cleared != nullptr) {
      for (int d = shape.min_dy; d <= shape.max_dy; ++d) {
        cleared->rows[row + d] = static_cast<std::uint16_t>(cleared->rows[row + d] | (shape.row_cells[d] << column));
      }
    }
  } else {
    const std::uint32_t full = base.full_row_mask | new_full_mask;
    for (int x = 0; x < GRID_COLUMNS; ++x) {
      std::uint32_t placed = base.columns[x];
      const int k = x - column;
      if (k >= 0 && k < shape.width) placed |= shape.column_cells[k] << row;
      const std::uint32_t remaining = remove_rows(placed, full);
      const ColumnStats stats = column_stats(remaining);
      f.aggregate_height += stats.height;
      f.holes += stats.holes;
      f.hole_depth += stats.hole_depth;
      heights[x] = stats.height;
      if (cleared != nullptr) {
        cleared->columns[x] = remaining;
        cleared->heights[x] = stats.height;
        cleared->column_holes[x] = stats.holes;
        cleared->column_hole_depth[x] = stats.hole_depth;
      }
    }
    if (cleared != nullptr) {
      int target = GRID_ROWS - 1;
      for (int y = GRID_ROWS - 1; y >= 0; --y) {
        if ((full >> y) & 1u) continue;
        std::uint16_t cells = base.rows[y];
        if (y >= row + shape.min_dy && y <= row + shape.max_dy) {
          cells = static_cast<std::uint16_t>(cells | (shape.row_cells[y - row] << column));
        }
        cleared->rows[target--] = cells;
      }
      while (target >= 0) cleared->rows[target--] = 0;
    }
  }

  int max_height = 0;
  for (int x = 0; x < GRID_COLUMNS; ++x) max_height = std::max(max_height, heights[x]);
  f.max_height = max_height;
  for (int x = 0; x + 1 < GRID_COLUMNS; ++x) f.bumpiness += std::abs(heights[x] - heights[x + 1]);
  for (int x = 0; x < GRID_COLUMNS; ++x) {
    const int depth = well_depth(heights, x);
    f.well_penalty += depth * depth;
    if (cleared != nullptr) cleared->wells[x] = depth;
  }

  // Features read against the board before the piece.
  if (is_i) {
    if (shape.single_column) {
      const int depth = base.wells[column];
      f.i_well_bonus = depth >= 2 ? 2 * depth : 0;
    }
  } else {
    for (int k = 0; k < shape.width; ++k) {
      if (base.wells[column + k] >= 3) f.blocked_wells += shape.column_count[k];
    }
  }
  // The mean row of the four cells; the sum is a small integer, so this is exact.
  f.landing_height = static_cast<double>(4 * row + shape.dy_sum) / 4.0;

  if (cleared != nullptr) {
    cleared->aggregate_height = f.aggregate_height;
    cleared->holes = f.holes;
    cleared->hole_depth = f.hole_depth;
    cleared->full_rows = 0;
    cleared->full_row_mask = 0;
    cleared->near_complete = f.near_complete;
  }
  return f;
}

// The best weighted sum of any drop of `next` on `base`, 0 when none fits. Rotations that repeat
// an earlier one land on the same cells, so they cannot change the maximum and are skipped.
double lookahead_score(const Surface& base, TileType next) {
  const PieceInfo& piece = PIECES[to_int(next)];
  const bool is_i = next == TileType::I;
  bool found = false;
  double best = 0.0;
  for (int rotation = 0; rotation < 4; ++rotation) {
    if (piece.repeats_earlier[rotation]) continue;
    const ShapeInfo& shape = piece.rotations[rotation];
    for (int x = -shape.min_dx; x <= GRID_COLUMNS - 1 - shape.max_dx; ++x) {
      const int column = x + shape.min_dx;
      const int row = drop_row(base, shape, column);
      if (row < 0) continue;
      const double score = weighted_sum(features_at(base, shape, is_i, column, row, nullptr));
      if (!found || score > best) best = score;
      found = true;
    }
  }
  return found ? best : 0.0;
}

// The cells a resting piece covers, as one number: equal keys mean equal boards afterwards.
std::uint64_t resting_key(const ShapeInfo& shape, int column, int row) {
  std::uint64_t key = static_cast<std::uint64_t>(row + shape.min_dy);
  for (int d = shape.min_dy; d <= shape.max_dy; ++d) {
    const std::uint64_t cells = static_cast<std::uint64_t>(shape.row_cells[d]) << column;
    key |= cells << (5 + GRID_COLUMNS * (d - shape.min_dy));
  }
  return key;
}

}  // namespace

ScoredCandidates PlacementEvaluator::score_candidates(const Grid& grid, TileType piece, TileType next) const {
  ScoredCandidates result;
  if (piece == TileType::EMPTY) return result;
  const Surface current = surface_from_grid(grid);
  const PieceInfo& info = PIECES[to_int(piece)];
  const bool is_i = piece == TileType::I;
  const bool veto_possible = current.filled_cells < HOLE_VETO_MAX_CELLS;
  const bool look_ahead = LOOKAHEAD_DEPTH > 0 && next != TileType::EMPTY;

  // Candidates that come to rest on the same cells score the same; the look-ahead is the costly
  // part, so it runs once per distinct resting place.
  std::array<std::uint64_t, ScoredCandidates::CAPACITY> keys{};
  Surface cleared;
  for (int rotation = 0; rotation < 4; ++rotation) {
    const ShapeInfo& shape = info.rotations[rotation];
    for (int x = -shape.min_dx; x <= GRID_COLUMNS - 1 - shape.max_dx; ++x) {
      const int column = x + shape.min_dx;
      const int row = drop_row(current, shape, column);
      if (row < 0) continue;
      const int y = row;
      const std::uint64_t key = resting_key(shape, column, row);
      const ScoredCandidate* same = nullptr;
      for (int i = 0; i < result.count; ++i) {
        if (keys[i] == key) {
          same = &result.items[i];
          break;
        }
      }
      double total = 0.0;
      if (same != nullptr) {
        total = same->total;
      } else {
        const Features features = features_at(current, shape, is_i, column, row, look_ahead ? &cleared : nullptr);
        double base_score = weighted_sum(features);
        if (veto_possible && features.holes > 0) base_score = HOLE_VETO_SCORE;
        total = base_score;
        if (look_ahead) total = base_score + LOOKAHEAD_DISCOUNT * lookahead_score(cleared, next);
      }
      keys[result.count] = key;
      result.items[result.count++] = {rotation, x, y, total};
    }
  }
  return result;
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
