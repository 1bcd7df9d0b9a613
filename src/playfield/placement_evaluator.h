#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "playfield/grid.h"
#include "playfield/tile_type.h"

namespace game {

// The weights of the board features that a landing place is judged by.
struct AiWeights {
    double lines_cleared = 8000.0;
    double tetris_bonus = 18000.0;
    double aggregate_height = -6.0;
    double max_height = -30.0;
    double holes = -150.0;
    double hole_depth = -30.0;
    double bumpiness = -12.0;
    double well_depth = -10.0;
    double i_well_bonus = 250.0;
    double floor_contact = 40.0;
    double wall_contact = 20.0;
    double piece_contact = 20.0;
    double near_complete = 300.0;
    double top_danger = -500.0;
    double blocking_well = -300.0;
    double landing_height = 15.0;
};

// One valid way to drop a piece, with the row it rests at and its total score.
struct ScoredCandidate {
    int rotation = 0;
    int x = 0;
    int y = 0;
    double total = 0.0;
    friend bool operator==(const ScoredCandidate&, const ScoredCandidate&) = default;
};

// The valid candidates of one piece in enumeration order (rotation, then column); never more than 36.
struct ScoredCandidates {
    static constexpr int CAPACITY = 36;
    std::array<ScoredCandidate, CAPACITY> items{};
    int count = 0;
    const ScoredCandidate* begin() const { return items.data(); }
    const ScoredCandidate* end() const { return items.data() + count; }
};

// The evaluator's answer: where to turn and shift the released piece, its resting row and total.
struct Placement {
    int x = 0;
    int rotation = 0;
    double score = 0.0;
    int y = 0;
};

// Chooses where a released piece should land: every rotation and column dropped straight from
// row 0, judged by a weighted sum of board features plus a discounted look at the best drop of
// the next piece. Works on a copy of the grid in bit masks and allocates nothing.
class PlacementEvaluator final {
public:
    // Pieces of look-ahead; the look-ahead is done when this is above 0.
    static constexpr int LOOKAHEAD_DEPTH = 1;
    // Factor on the next piece's best score.
    static constexpr double LOOKAHEAD_DISCOUNT = 0.6;
    // Feature weights.
    static constexpr AiWeights AI_WEIGHTS{};
    // Base score of a candidate that leaves more holes than the board had before it, while the
    // board is still nearly empty.
    static constexpr double HOLE_VETO_SCORE = -999999.0;
    // Below this many occupied cells a candidate leaving a hole is vetoed.
    static constexpr int HOLE_VETO_MAX_CELLS = 20;

    // Every valid candidate of `piece` on `grid` with its total, looking ahead at `next`
    // (EMPTY for no look-ahead); empty when `piece` is not a piece type.
    ScoredCandidates score_candidates(const Grid& grid, TileType piece, TileType next) const;

    // The candidate with the highest total, the earliest in enumeration order among equals;
    // nothing when no candidate can enter the field.
    std::optional<Placement> find_best_placement(const Grid& grid, TileType piece, TileType next) const;
};

}  // namespace game
