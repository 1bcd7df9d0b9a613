/*
 * Compares the fast evaluator with the plain one on generated boards. Each parameter case seeds
 * its own generator, builds boards of one kind and passes them with a piece and a next piece to
 * expect_same, which checks the whole candidate lists first and the chosen placement after. Since
 * boards and pieces draw from the same generator, an added or removed draw changes the boards that
 * follow it.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "evaluator_scorers.h"
#include "playfield/placement_evaluator.h"
#include "plain_placement_evaluator.h"

namespace game::testing {
namespace {

// Boards of the kinds a game goes through, and some it never reaches (full rows, blocks
// floating near the top), all from a seeded generator.
enum class Kind { Empty, Low, Ragged, WithHoles, NearlyFull, Noise };

// Starts at 1 because 0 stands for no piece; only the look-ahead draw in the test includes it.
TileType random_type(std::mt19937& rng) {
    return tile_type_from_int(std::uniform_int_distribution<int>(1, PIECE_TYPE_COUNT)(rng));
}

// Each column gets its own height, both bounds included, and is filled without gaps from the
// floor: height 3 on 20 rows fills rows 17 to 19. Height 0 leaves the column empty.
Grid stacked(std::mt19937& rng, int min_height, int max_height) {
    Grid grid{};
    std::uniform_int_distribution<int> height(min_height, max_height);
    for (int x = 0; x < GRID_COLUMNS; ++x) {
        const int h = height(rng);
        for (int y = GRID_ROWS - h; y < GRID_ROWS; ++y) grid[y][x] = random_type(rng);
    }
    return grid;
}

Grid make_board(Kind kind, std::mt19937& rng) {
    std::bernoulli_distribution coin(0.5);
    switch (kind) {
        case Kind::Empty: return Grid{};
        case Kind::Low: return stacked(rng, 0, 4);
        case Kind::Ragged: return stacked(rng, 0, 15);
        case Kind::WithHoles: {
            Grid grid = stacked(rng, 2, 14);
            std::bernoulli_distribution punch(0.2);
            for (int y = 0; y < GRID_ROWS; ++y) {
                // The bottom row is never punched, and with stacks at least 2 high it stays full.
                for (int x = 0; x < GRID_COLUMNS; ++x) {
                    // Punching below the top leaves a covered hole; some columns get an overhang instead.
                    if (punch(rng) && y < GRID_ROWS - 1) grid[y][x] = TileType::EMPTY;
                }
            }
            return grid;
        }
        case Kind::NearlyFull: {
            Grid grid{};
            std::uniform_int_distribution<int> column(0, GRID_COLUMNS - 1);
            // Rows above top stay empty, so between one and five rows are free for the piece.
            const int top = std::uniform_int_distribution<int>(1, 5)(rng);
            for (int y = top; y < GRID_ROWS; ++y) {
                for (int x = 0; x < GRID_COLUMNS; ++x) grid[y][x] = random_type(rng);
                grid[y][column(rng)] = TileType::EMPTY;
                // The second gap may fall on the first, so a row has one or two free cells.
                if (coin(rng)) grid[y][column(rng)] = TileType::EMPTY;
            }
            return grid;
        }
        case Kind::Noise: {
            Grid grid{};
            const double density = std::uniform_real_distribution<double>(0.1, 0.9)(rng);
            std::bernoulli_distribution filled(density);
            for (auto& row : grid) {
                for (auto& cell : row) cell = filled(rng) ? random_type(rng) : TileType::EMPTY;
            }
            // Some inputs carry full rows of their own.
            if (coin(rng)) grid[std::uniform_int_distribution<int>(0, GRID_ROWS - 1)(rng)].fill(TileType::O);
            return grid;
        }
    }
    return Grid{};
}

// The ASSERT checks return from this function only; callers must test HasFatalFailure to stop as
// well.
void expect_same(const Grid& grid, TileType piece, TileType next, const std::string& where) {
    const auto fast_scored = PlacementEvaluator{}.score_candidates(grid, piece, next);
    const std::vector<ScoredCandidate> fast(fast_scored.begin(), fast_scored.end());
    PlainPlacementEvaluator plain_evaluator;
    const std::vector<ScoredCandidate> plain = plain_evaluator.score_candidates(grid, piece, next);
    const std::string context =
        where + " piece " + std::to_string(to_int(piece)) + " next " + std::to_string(to_int(next));
    // Vector equality also compares order, so both evaluators must list their candidates in the
    // same sequence.
    ASSERT_EQ(fast, plain) << context;
    const auto best = PlacementEvaluator{}.find_best_placement(grid, piece, next);
    // Also guards the dereferences of best below: past this line it has a value whenever plain has
    // candidates.
    ASSERT_EQ(best.has_value(), !plain.empty()) << context;
    if (!plain.empty()) {
        EXPECT_EQ(best_total(fast), best_total(plain)) << context;
        EXPECT_EQ(best_set(fast), best_set(plain)) << context;
        EXPECT_EQ(best->score, best_total(plain)) << context;
        // Several placements may tie for the highest total; any of them is accepted.
        EXPECT_TRUE(best_set(plain).count({best->rotation, best->x})) << context;
        const auto plain_best = plain_evaluator._ai_find_best_placement(grid, piece, next);
        ASSERT_TRUE(plain_best.has_value());
        // Only the scores are compared here, so the two evaluators may settle a tie differently.
        EXPECT_EQ(plain_best->score, best->score) << context;
    }
}

struct KindCase {
    const char* name;
    Kind kind;
    int boards;
};

class EvaluatorDifferential : public ::testing::TestWithParam<KindCase> {};

// Under the sanitizers the plain evaluator runs some fifty times slower; a fifth of the boards
// still compares every kind, and the ordinary run compares them all.
#ifdef BQ_SANITIZED
constexpr int kBoardShare = 5;
#else
constexpr int kBoardShare = 1;
#endif

// Every candidate (validity, resting row, total) must agree exactly, not only the winner.
TEST_P(EvaluatorDifferential, FastAgreesWithPlainOnSeededBoards) {
    const KindCase& c = GetParam();
    // A fixed seed per kind, 1001 for Low, makes a failing board number repeatable and independent
    // of the other kinds.
    std::mt19937 rng(static_cast<unsigned>(1000 + static_cast<int>(c.kind)));
    std::uniform_int_distribution<int> next_type(0, PIECE_TYPE_COUNT);
    // With a share of 5, 40 boards become 8 and 60 become 12; the single Empty board would become
    // 0 without the lower bound.
    const int boards = std::max(1, c.boards / kBoardShare);
    for (int board = 0; board < boards; ++board) {
        const Grid grid = make_board(c.kind, rng);
        const std::string where = std::string(c.name) + " board " + std::to_string(board);
        // When the share is 5, only Empty runs every pair; the other kinds then use one random
        // pair for board 0 too.
        if (board == 0 && (kBoardShare == 1 || c.kind == Kind::Empty)) {
            // One board of each kind with every pair, no look-ahead included.
            for (int piece = 1; piece <= PIECE_TYPE_COUNT; ++piece) {
                for (int next = 0; next <= PIECE_TYPE_COUNT; ++next) {
                    expect_same(grid, tile_type_from_int(piece), tile_type_from_int(next), where);
                }
            }
        } else {
            expect_same(grid, random_type(rng), tile_type_from_int(next_type(rng)), where);
        }
        // Stops at the first board with a fatal mismatch, though the pair loops above still finish
        // for that board.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EvaluatorDifferential,
    ::testing::Values(KindCase{"Empty", Kind::Empty, 1}, KindCase{"Low", Kind::Low, 40},
                      KindCase{"Ragged", Kind::Ragged, 40}, KindCase{"WithHoles", Kind::WithHoles, 40},
                      KindCase{"NearlyFull", Kind::NearlyFull, 40}, KindCase{"Noise", Kind::Noise, 60}),
    [](const ::testing::TestParamInfo<KindCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace game::testing
