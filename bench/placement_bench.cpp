// One good-drop decision (every candidate of the released piece plus the look-ahead over the
// next piece) on three boards, for the game's evaluator and the plain reference side by side.
// Run with --benchmark_repetitions=10 to see medians.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "playfield/grid.h"
#include "playfield/placement_evaluator.h"
#include "playfield/grid_text.h"
#include "playfield/plain_placement_evaluator.h"

// The reference lives with the tests; this program is built from one source, so it takes the
// reference's code in directly.
#include "playfield/grid_text.cpp"
#include "playfield/plain_placement_evaluator.cpp"

namespace {

using game::Grid;
using game::TileType;

Grid board_named(const std::string& name) {
    if (name == "midgame") {
        return game::testing::grid_from_bottom_rows({
            "JJJ.LLLTTT",
            "IOO.LZZTSS",
            "IOO.ZZ.SS.",
            "I...TTT...",
            "I....T....",
            "......O...",
        });
    }
    if (name == "nearlyfull") {
        std::vector<std::string> rows;
        for (int i = 0; i < 16; ++i) {
            std::string row(10, 'S');
            row[(i * 7 + 3) % 10] = '.';
            if (i % 3 == 0) row[(i * 3 + 1) % 10] = '.';
            rows.push_back(row);
        }
        rows.push_back("TT....TTTT");
        return game::testing::grid_from_bottom_rows(rows);
    }
    return Grid{};
}

// T with L next: both have 34 candidates, the most a decision can take.
constexpr TileType RELEASED = TileType::T;
constexpr TileType NEXT = TileType::L;

void good_drop_fast(benchmark::State& state, const std::string& board) {
    const Grid grid = board_named(board);
    const game::PlacementEvaluator evaluator;
    for (auto _ : state) {
        auto placement = evaluator.find_best_placement(grid, RELEASED, NEXT);
        benchmark::DoNotOptimize(placement);
    }
}

void good_drop_plain(benchmark::State& state, const std::string& board) {
    const Grid grid = board_named(board);
    game::testing::PlainPlacementEvaluator evaluator;
    for (auto _ : state) {
        auto placement = evaluator._ai_find_best_placement(grid, RELEASED, NEXT);
        benchmark::DoNotOptimize(placement);
    }
}

void register_all() {
    for (const char* board : {"empty", "midgame", "nearlyfull"}) {
        benchmark::RegisterBenchmark((std::string("GoodDrop/fast/") + board).c_str(), good_drop_fast, board)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("GoodDrop/plain/") + board).c_str(), good_drop_plain, board)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    register_all();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
