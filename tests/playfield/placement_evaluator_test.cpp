#include "playfield/placement_evaluator.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "evaluator_scorers.h"
#include "grid_text.h"
#include "plain_placement_evaluator.h"
#include "playfield/tetromino.h"

namespace game::testing {
namespace {

using Pairs = std::set<std::pair<int, int>>;

const Grid EMPTY_GRID{};

// Four bottom rows filled except column 0: a well for an upright I.
Grid well_grid() {
    return grid_from_bottom_rows({".ZZZZZZZZZ", ".ZZZZZZZZZ", ".ZZZZZZZZZ", ".ZZZZZZZZZ"});
}

struct Figure {
    const char* name;
    Grid grid;
    TileType piece;
    TileType next;
    int rotation;  // the candidate whose total is known
    int x;
    double total;
    std::optional<Pairs> best;  // the whole set of best candidates, where it is known
};

const std::vector<Figure>& figures() {
    static const std::vector<Figure> all = {
        {"IFlatOnEmptyBoard", EMPTY_GRID, TileType::I, TileType::EMPTY, 0, 0, 399.0, std::nullopt},
        {"IUprightFillsWellForFourRows", well_grid(), TileType::I, TileType::EMPTY, 1, 0, 52462.5,
         Pairs{{1, 0}, {3, 0}}},
        {"JAloneOnEmptyBoard", EMPTY_GRID, TileType::J, TileType::EMPTY, 0, 0, 333.25, std::nullopt},
        {"JWithLNext", EMPTY_GRID, TileType::J, TileType::L, 0, 0, 333.25 + 0.6 * 285.25, Pairs{{0, 0}}},
        {"SWithINextIsVetoedAndOrderedByLookAhead", EMPTY_GRID, TileType::S, TileType::I, 1, 0,
         -999999.0 + 0.6 * 1490.5, Pairs{{1, 0}, {3, 1}}},
        // An old hole under the stack vetoes nothing that covers no new cell.
        {"OBesideAnOldHoleIsWeighed", grid_from_bottom_rows({"OOOOO.OOOO", ".....O...."}), TileType::O,
         TileType::EMPTY, 0, 0, 234.5, std::nullopt},
    };
    return all;
}

class EvaluatorFigures : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    const Scorer scorer = both_scorers()[std::get<0>(GetParam())];
    const Figure& figure = figures()[std::get<1>(GetParam())];
};

TEST_P(EvaluatorFigures, MatchesTheWorkedFigure) {
    const auto candidates = scorer.score(figure.grid, figure.piece, figure.next);
    const ScoredCandidate* probe = find_candidate(candidates, figure.rotation, figure.x);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->total, figure.total);
    if (figure.best) {
        EXPECT_EQ(best_set(candidates), *figure.best);
        EXPECT_EQ(best_total(candidates), figure.total);
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, EvaluatorFigures,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Range(0, 6)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& param_info) {
                             return both_scorers()[std::get<0>(param_info.param)].name + "_" +
                                    figures()[std::get<1>(param_info.param)].name;
                         });

// Boards on which one feature, or one side of its threshold, decides the total, worked out by
// hand from the feature table (next piece none, so the total is the base score). The comments
// list every feature that is not 0.
struct FeatureCase {
    const char* name;
    std::vector<std::string> rows_from_bottom;
    TileType piece;
    int rotation;
    int x;
    double total;
};

std::vector<std::string> repeated(const char* row, int count) { return std::vector<std::string>(count, row); }

const std::vector<FeatureCase>& feature_cases() {
    static const std::vector<FeatureCase> all = {
        // agg 12, max 4, bump 7, wells 16, floor 1, piece 1, near_complete 1, landing 17.5
        {"NearCompleteRow", {"OOOOOOOO.."}, TileType::I, 1, 8, 186.5},
        // Column 0 is a well of depth 3 on the base board, and three J cells go into it:
        // lines 2, agg 12, max 2, holes 1, hole_depth 1, bump 1, wall 3, piece 3, near 1,
        // blocked_wells 3, landing 16.75
        {"BlockedWellOfDepthThree", repeated(".OOOOOOOOO", 3), TileType::J, 1, -1, 15447.25},
        // Depth 2 blocks nothing: lines 2, agg 2, max 1, bump 1, floor 1, wall 3, piece 3, landing 17.75
        {"WellOfDepthTwoIsNotBlocked", repeated(".OOOOOOOOO", 2), TileType::J, 1, -1, 16372.25},
        // The O rests in rows 2 and 3: agg 132, max 18, bump 18, wall 2, piece 2, top_cells 4, landing 2.5
        {"TopDangerRowsTwoAndThree", repeated("OOOOOOOO..", 16), TileType::O, 0, 0, -3430.5},
        // Rows 3 and 4: only row 3 counts: agg 124, max 17, bump 17, wall 2, piece 2, top_cells 2, landing 3.5
        {"TopDangerEndsAtRowThree", repeated("OOOOOOOO..", 15), TileType::O, 0, 0, -2325.5},
        // Column 1 a well of depth 3 between two columns of 3: agg 10, max 3, bump 11, wells 9 (3 squared),
        // floor 2, wall 2, landing 18.5
        {"WellDepthIsSquared", repeated("O.O.......", 3), TileType::O, 0, 8, 25.5},
        // The upright I in a well of depth 2: i_well_bonus 4; agg 8, max 4, bump 6, wells 4, floor 1,
        // piece 4, landing 17.5
        {"IWellFromDepthTwo", repeated("O.O.......", 2), TileType::I, 1, 1, 1102.5},
        // Depth 1 earns no bonus: agg 6, max 4, bump 7, wells 9, floor 1, piece 2, landing 17.5
        {"IWellNotAtDepthOne", {"O.O......."}, TileType::I, 1, 1, 12.5},
        // Three rows are no tetris: lines 3, agg 1, max 1, bump 1, i_well 6, floor 1, wall 4, piece 3, landing 17.5
        {"ThreeRowsEarnNoTetrisBonus", repeated(".OOOOOOOOO", 3), TileType::I, 1, 0, 25894.5},
    };
    return all;
}

class EvaluatorFeatures : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EvaluatorFeatures, WeighEachFeatureAsTheTableSays) {
    // Both tables come by value: a reference into the temporaries would dangle.
    const auto scorers = both_scorers();
    const Scorer& scorer = scorers[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const auto cases = feature_cases();
    const FeatureCase& c = cases[static_cast<std::size_t>(std::get<1>(GetParam()))];
    const auto candidates = scorer.score(grid_from_bottom_rows(c.rows_from_bottom), c.piece, TileType::EMPTY);
    const ScoredCandidate* probe = find_candidate(candidates, c.rotation, c.x);
    ASSERT_NE(probe, nullptr);
    EXPECT_DOUBLE_EQ(probe->total, c.total);
}

INSTANTIATE_TEST_SUITE_P(Features, EvaluatorFeatures,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Range(0, static_cast<int>(feature_cases().size()))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& param_info) {
                             return both_scorers()[std::get<0>(param_info.param)].name + "_" +
                                    feature_cases()[std::get<1>(param_info.param)].name;
                         });

class Evaluator : public ::testing::TestWithParam<int> {
protected:
    std::vector<ScoredCandidate> score(const Grid& grid, TileType piece, TileType next) const {
        return both_scorers()[GetParam()].score(grid, piece, next);
    }
};

TEST_P(Evaluator, EnumeratesEveryColumnOfEveryRotationOnAnEmptyBoard) {
    const std::vector<std::pair<TileType, int>> counts = {
        {TileType::I, 34}, {TileType::O, 36}, {TileType::T, 34}, {TileType::S, 34},
        {TileType::Z, 34}, {TileType::J, 34}, {TileType::L, 34}};
    for (const auto& [piece, count] : counts) {
        const auto candidates = score(EMPTY_GRID, piece, TileType::EMPTY);
        EXPECT_EQ(static_cast<int>(candidates.size()), count) << to_int(piece);
    }
    // Shapes without a cell in their first offset column start left of the field.
    const auto t = score(EMPTY_GRID, TileType::T, TileType::EMPTY);
    EXPECT_NE(find_candidate(t, 3, -1), nullptr);
    EXPECT_EQ(find_candidate(t, 0, -1), nullptr);
}

TEST_P(Evaluator, IFlatAtEitherEdgeTiesWithONext) {
    const auto candidates = score(EMPTY_GRID, TileType::I, TileType::O);
    EXPECT_EQ(best_set(candidates), (Pairs{{0, 0}, {0, 6}, {2, 0}, {2, 6}}));
    EXPECT_NEAR(best_total(candidates), 551.1, 1e-9);
}

TEST_P(Evaluator, EveryDropOfSOrZOnAnEmptyBoardIsVetoed) {
    for (TileType piece : {TileType::S, TileType::Z}) {
        for (const ScoredCandidate& candidate : score(EMPTY_GRID, piece, TileType::EMPTY)) {
            EXPECT_EQ(candidate.total, -999999.0) << candidate.rotation << " " << candidate.x;
        }
    }
}

TEST_P(Evaluator, AnOldHoleVetoesOnlyCandidatesThatAddAHoleBelowTwentyCells) {
    // Ten cells with a covered hole at the bottom of column 5.
    const Grid sparse = grid_from_bottom_rows({"OOOOO.OOOO", ".....O...."});
    const auto candidates = score(sparse, TileType::O, TileType::EMPTY);
    // Flat on the left, nothing new is covered: the weighted sum counts, old hole and all.
    EXPECT_EQ(find_candidate(candidates, 0, 0)->total, 234.5);
    // Half on the raised column 5 leaves a new gap under column 4.
    EXPECT_EQ(find_candidate(candidates, 0, 4)->total, -999999.0);
    EXPECT_EQ(find_candidate(candidates, 0, 5)->total, -999999.0);
    EXPECT_GT(best_total(candidates), 0.0);
    // Twenty cells, the same kind of hole: a new hole is weighed, not vetoed.
    const Grid dense = grid_from_bottom_rows({"OOOOO.OOOO", "OOOOOOOO..", "OOO......."});
    for (const ScoredCandidate& candidate : score(dense, TileType::T, TileType::EMPTY)) {
        EXPECT_NE(candidate.total, -999999.0);
    }
}

TEST_P(Evaluator, TheLookAheadIsNeverVetoed) {
    // Any S leaves a hole, and so would any S after it; only the first one is vetoed.
    for (const ScoredCandidate& candidate : score(EMPTY_GRID, TileType::S, TileType::S)) {
        EXPECT_GT(candidate.total, -999999.0 - 0.6 * 10000.0);
    }
}

TEST_P(Evaluator, ANextPieceThatFitsNowhereAddsNothing) {
    // Rows 1 to 19 each lack one cell (none of them full); an I lying in row 0 is all that fits,
    // and after it no O can enter.
    std::vector<std::string> rows;
    for (int i = 0; i < 19; ++i) {
        std::string row(10, 'L');
        row[(i * 3) % 10] = '.';
        rows.push_back(row);
    }
    const Grid grid = grid_from_bottom_rows(rows);
    const auto alone = score(grid, TileType::I, TileType::EMPTY);
    const auto with_o = score(grid, TileType::I, TileType::O);
    ASSERT_FALSE(alone.empty());
    ASSERT_EQ(alone.size(), with_o.size());
    for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(with_o[i].total, alone[i].total);
}

TEST_P(Evaluator, APieceBlockedAtRowZeroIsNotACandidate) {
    Grid grid{};
    grid[0][0] = TileType::O;
    const auto candidates = score(grid, TileType::I, TileType::EMPTY);
    EXPECT_EQ(find_candidate(candidates, 0, 0), nullptr);
    EXPECT_EQ(find_candidate(candidates, 1, 0), nullptr);
    EXPECT_NE(find_candidate(candidates, 0, 1), nullptr);
}

TEST_P(Evaluator, AFullFieldHasNoCandidate) {
    Grid grid{};
    for (auto& row : grid) row.fill(TileType::T);
    EXPECT_TRUE(score(grid, TileType::O, TileType::I).empty());
}

TEST_P(Evaluator, DropsStopAtAnOverhangEvenWithRoomBelow) {
    // An overhang in column 3 at row 10 over empty cells: the upright I stops above it.
    Grid grid{};
    grid[10][3] = TileType::J;
    const auto candidates = score(grid, TileType::I, TileType::EMPTY);
    const ScoredCandidate* upright = find_candidate(candidates, 1, 3);
    ASSERT_NE(upright, nullptr);
    EXPECT_EQ(upright->y, 6);
}

INSTANTIATE_TEST_SUITE_P(Both, Evaluator, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& param_info) {
                             return both_scorers()[param_info.param].name;
                         });

TEST(PlacementEvaluator, AnswersTheBestCandidateOrNothing) {
    const PlacementEvaluator evaluator;
    const std::optional<Placement> placement =
        evaluator.find_best_placement(EMPTY_GRID, TileType::J, TileType::L);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->rotation, 0);
    EXPECT_EQ(placement->x, 0);
    EXPECT_EQ(placement->y, 18);
    EXPECT_EQ(placement->score, 333.25 + 0.6 * 285.25);

    Grid full{};
    for (auto& row : full) row.fill(TileType::Z);
    EXPECT_FALSE(evaluator.find_best_placement(full, TileType::J, TileType::L).has_value());
    EXPECT_FALSE(evaluator.find_best_placement(EMPTY_GRID, TileType::EMPTY, TileType::L).has_value());
}

int count_holes(const Grid& grid) {
    int holes = 0;
    for (int x = 0; x < GRID_COLUMNS; ++x) {
        bool covered = false;
        for (int y = 0; y < GRID_ROWS; ++y) {
            if (grid[y][x] != TileType::EMPTY) {
                covered = true;
            } else if (covered) {
                ++holes;
            }
        }
    }
    return holes;
}

// The board after the evaluator's answer has come to rest, full rows left in place (they only
// ever take holes away).
Grid after_best_placement(const Grid& grid, TileType piece, TileType next) {
    const std::optional<Placement> placement = PlacementEvaluator{}.find_best_placement(grid, piece, next);
    EXPECT_TRUE(placement.has_value());
    Grid placed = grid;
    if (!placement) return placed;
    for (const Cell& offset : Tetromino::SHAPES[to_int(piece)][placement->rotation]) {
        placed[placement->y + offset.y][placement->x + offset.x] = piece;
    }
    return placed;
}

// Sparse boards that already have a hole, each with room for every piece to land without a new
// one: a correct answer must use that room, whatever piece comes next.
TEST(PlacementEvaluator, ACorrectAnswerNeverCoversAGapItCouldAvoid) {
    const std::vector<std::vector<std::string>> boards = {
        {"OOOOO.OOOO", ".....O...."},
        {"OO.OOOOOOO", "..O......."},
        {"ZZZZ.ZZZZ.", "....Z....."},
    };
    const std::vector<TileType> pieces = {TileType::I, TileType::O, TileType::T, TileType::J, TileType::L};
    const std::vector<TileType> all = {TileType::I, TileType::O, TileType::T, TileType::S,
                                       TileType::Z, TileType::J, TileType::L};
    for (const auto& rows : boards) {
        const Grid grid = grid_from_bottom_rows(rows);
        for (TileType piece : pieces) {
            for (TileType next : all) {
                EXPECT_EQ(count_holes(after_best_placement(grid, piece, next)), count_holes(grid))
                    << rows[0] << " piece " << to_int(piece) << " next " << to_int(next);
            }
        }
    }
}

// The reference's single features for the flat I, so a fault in the reference cannot hide
// behind a sum that happens to come out right.
TEST(PlainPlacementEvaluator, FeaturesOfTheFlatIOnAnEmptyBoard) {
    PlainPlacementEvaluator plain;
    plain.board = PlainPlacementEvaluator::board_from_grid(EMPTY_GRID);
    const auto cells = PlainPlacementEvaluator::_ai_get_absolute_positions(TileType::I, 0, 0, 19);
    const auto placed = plain._ai_create_temp_grid(cells, TileType::I);
    const auto cleared = PlainPlacementEvaluator::_ai_simulate_row_clear(placed);
    const auto m = plain._ai_calculate_metrics(placed, cleared, cells, TileType::I, 0);
    EXPECT_EQ(m.aggregate_height, 4);
    EXPECT_EQ(m.max_height, 1);
    EXPECT_EQ(m.holes, 0);
    EXPECT_EQ(m.bumpiness, 1);
    EXPECT_EQ(m.wells.penalty, 0);
    EXPECT_EQ(m.contacts.floor, 4);
    EXPECT_EQ(m.contacts.wall, 1);
    EXPECT_EQ(m.contacts.piece, 0);
    EXPECT_EQ(m.top_cells, 0);
    EXPECT_EQ(m.landing_height, 19.0);
    EXPECT_EQ(plain._ai_calculate_score(m), 399.0);
}

TEST(PlainPlacementEvaluator, FeaturesOfTheUprightIInTheWell) {
    PlainPlacementEvaluator plain;
    plain.board = PlainPlacementEvaluator::board_from_grid(well_grid());
    const auto drop = plain._ai_simulate_drop(TileType::I, 1, 0);
    ASSERT_TRUE(drop.is_valid);
    const auto cells = PlainPlacementEvaluator::_ai_get_absolute_positions(TileType::I, 1, 0, drop.y);
    const auto placed = plain._ai_create_temp_grid(cells, TileType::I);
    const int lines = PlainPlacementEvaluator::_ai_count_clearable_rows(placed);
    const auto cleared = PlainPlacementEvaluator::_ai_simulate_row_clear(placed);
    const auto m = plain._ai_calculate_metrics(placed, cleared, cells, TileType::I, lines);
    EXPECT_EQ(m.lines_cleared, 4);
    EXPECT_TRUE(m.is_tetris);
    EXPECT_EQ(m.i_well_bonus, 8);
    EXPECT_EQ(m.contacts.floor, 1);
    EXPECT_EQ(m.contacts.wall, 4);
    EXPECT_EQ(m.contacts.piece, 4);
    EXPECT_EQ(m.landing_height, 17.5);
    EXPECT_EQ(PlainPlacementEvaluator::_ai_count_filled_cells(cleared), 0);
}

TEST(PlainPlacementEvaluator, HoleDepthCountsEveryOccupiedCellAboveEachHole) {
    // Column 0 from the top: block, empty, block, empty, empty (rows 15 to 19).
    const Grid grid =
        grid_from_bottom_rows({"..........", "..........", "O.........", "..........", "O........."});
    const auto board = PlainPlacementEvaluator::board_from_grid(grid);
    EXPECT_EQ(PlainPlacementEvaluator::_ai_count_holes(board), 3);
    EXPECT_EQ(PlainPlacementEvaluator::_ai_calc_hole_depth(board), 1 + 2 + 2);
}

}  // namespace
}  // namespace game::testing
