/*
 * Scores the resting places of a piece in small steps that a test can also call one at a time,
 * since nothing here is private. Steps that need only their arguments are static; the others also
 * use the member `board` or the weights, so `board` must hold the right position before one is
 * called directly. The evaluate, look-ahead and drop steps are not const and may change that
 * state, so one object must not serve two searches at once.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "playfield/grid.h"
#include "playfield/placement_evaluator.h"
#include "playfield/tetromino.h"

namespace game::testing {

// The placement evaluator written the slow, obvious way, one step after another on fresh board
// copies. It is the reference the fast evaluator is checked against.
class PlainPlacementEvaluator final {
public:
    using Board = std::vector<std::vector<TileType>>;

    // The features of one resting place.
    struct Wells {
        int penalty = 0;
    };
    struct Contacts {
        int floor = 0;
        int wall = 0;
        int piece = 0;
    };
    struct Metrics {
        int lines_cleared = 0;
        bool is_tetris = false;
        int aggregate_height = 0;
        int max_height = 0;
        int holes = 0;
        int hole_depth = 0;
        int bumpiness = 0;
        Wells wells;
        Contacts contacts;
        int near_complete = 0;
        int top_cells = 0;
        int blocked_wells = 0;
        double landing_height = 0.0;
        int i_well_bonus = 0;
    };
    // Row 0 is a real row, so `y` means something only while `is_valid` is true; the defaults
    // describe a rejected candidate. The same holds for Drop.
    struct Evaluation {
        bool is_valid = false;
        double score = 0.0;
        int y = 0;
    };
    struct Drop {
        bool is_valid = false;
        int y = 0;
    };
    // Column offsets from the piece's origin, not board columns. T at rotation 3 covers offsets 1
    // to 2, so on ten columns its origin may run from -1 to 7.
    struct Bounds {
        int min_dx = 0;
        int max_dx = 0;
    };

    static constexpr int LOOKAHEAD_DEPTH = 1;
    static constexpr double LOOKAHEAD_DISCOUNT = 0.6;

    // Every valid candidate of `piece` in enumeration order with its total.
    std::vector<ScoredCandidate> score_candidates(const Grid& grid, TileType piece, TileType next);
    // The highest total, or nothing when no candidate is valid.
    std::optional<Placement> _ai_find_best_placement(const Grid& grid, TileType piece, TileType next);

    Evaluation _ai_evaluate_move(TileType piece, int rotation, int x, TileType next);
    // The parameter has the same name as the member `board`; a definition that keeps the name must
    // write `this->board` to reach the member.
    double _ai_lookahead(const Board& board, TileType next, int depth);
    Drop _ai_simulate_drop(TileType piece, int rotation, int x);
    bool _ai_is_valid_placement(const std::vector<Cell>& cells) const;
    static std::vector<Cell> _ai_get_absolute_positions(TileType piece, int rotation, int x, int y);
    static Bounds _ai_get_piece_bounds(TileType piece, int rotation);
    // Returns a separate board with the cells placed, so `board` stays as it was for the next
    // candidate.
    Board _ai_create_temp_grid(const std::vector<Cell>& cells, TileType piece) const;
    static int _ai_count_clearable_rows(const Board& board);
    static Board _ai_simulate_row_clear(const Board& board);
    // Takes both boards because clearing rows shifts what lies above them: `cells` holds
    // coordinates that match `placed`, and they may point at other blocks in `cleared`.
    Metrics _ai_calculate_metrics(const Board& placed, const Board& cleared, const std::vector<Cell>& cells,
                                  TileType piece, int lines_cleared) const;
    double _ai_calculate_score(const Metrics& metrics) const;
    static std::vector<int> _ai_get_column_heights(const Board& board);
    static int _ai_calc_aggregate_height(const std::vector<int>& heights);
    static int _ai_count_holes(const Board& board);
    static int _ai_calc_hole_depth(const Board& board);
    static int _ai_calc_bumpiness(const std::vector<int>& heights);
    static Wells _ai_analyze_wells(const std::vector<int>& heights);
    Contacts _ai_calc_contacts(const std::vector<Cell>& cells) const;
    static int _ai_count_near_complete_rows(const Board& board);
    static int _ai_count_top_cells(const std::vector<Cell>& cells);
    static int _ai_count_filled_cells(const Board& board);
    int _ai_count_blocked_wells(const std::vector<Cell>& cells, TileType piece) const;
    static double _ai_calc_landing_height(const std::vector<Cell>& cells);
    int _ai_calc_i_well_bonus(const std::vector<Cell>& cells, TileType piece) const;

    static int well_depth(const std::vector<int>& heights, int x);
    static Board board_from_grid(const Grid& grid);

    // The board that candidates are dropped on: the current board, or during the look-ahead the
    // first piece's cleared board.
    Board board;

    // The map is const, so entries must be read with `at` or `find`; `operator[]` does not compile
    // on it. As a const member it also rules out assigning one evaluator to another.
    const std::map<std::string, double> AI_WEIGHTS = {
        {"lines_cleared", 8000.0}, {"tetris_bonus", 18000.0}, {"aggregate_height", -6.0},
        {"max_height", -30.0},     {"holes", -150.0},         {"hole_depth", -30.0},
        {"bumpiness", -12.0},      {"well_depth", -10.0},     {"i_well_bonus", 250.0},
        {"floor_contact", 40.0},   {"wall_contact", 20.0},    {"piece_contact", 20.0},
        {"near_complete", 300.0},  {"top_danger", -500.0},    {"blocking_well", -300.0},
        {"landing_height", 15.0},
    };
};

}  // namespace game::testing
