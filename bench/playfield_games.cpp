// Plays whole seeded games on the playfield, once with every answer correct and once with every
// answer wrong, and prints pieces placed and rows cleared per game. Gravity runs one row per
// frame on a stepped clock, so a game takes only as long as its decisions.
//
// Usage: playfield_games [games] [piece cap]   (defaults: 100 games, 2000 pieces)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/main_loop.h"
#include "playfield/tetris_game.h"
#include "playfield/tetris_game_owner.h"

namespace {

// Counts removed rows; the multiplier stays 1.0.
class CountingOwner final : public game::TetrisGameOwner {
public:
    double get_score_multiplier() override { return 1.0; }
    void reduce_multiplier_for_rows(int rows) override { rows_cleared += rows; }
    int rows_cleared = 0;
};

struct GameResult {
    int pieces = 0;
    int rows = 0;
    bool capped = false;
};

GameResult play(std::uint64_t seed, bool correct, int piece_cap) {
    platform::ManualClock clock;
    platform::MainLoop loop(clock, seed);
    CountingOwner owner;
    auto made = std::make_unique<game::TetrisGame>();
    game::TetrisGame& game = *made;
    game.set_owner(&owner);
    GameResult result;
    bool landed = false;
    bool over = false;
    game.piece_placed.connect([&] {
        landed = true;
        ++result.pieces;
    });
    game.game_over.connect([&](std::int64_t) { over = true; });
    loop.root().add_child(std::move(made));
    game.get_gravity_timer()->set_wait_time(platform::MainLoop::kFrameTime);

    while (!over && result.pieces < piece_cap) {
        landed = false;
        game.trigger_drop(correct);
        // A piece falls at most 20 rows; a few frames more than that is plenty.
        for (int frame = 0; frame < 40 && !landed && !over; ++frame)
            loop.run_frame(platform::MainLoop::kFrameTime);
        if (!landed && !over) break;
    }
    result.rows = owner.rows_cleared;
    result.capped = !over;
    return result;
}

void report(const char* mode, const std::vector<GameResult>& results, int piece_cap) {
    std::vector<int> pieces;
    std::vector<int> rows;
    int capped = 0;
    double piece_sum = 0.0;
    double row_sum = 0.0;
    for (const GameResult& r : results) {
        pieces.push_back(r.pieces);
        rows.push_back(r.rows);
        piece_sum += r.pieces;
        row_sum += r.rows;
        capped += r.capped ? 1 : 0;
    }
    std::sort(pieces.begin(), pieces.end());
    std::sort(rows.begin(), rows.end());
    const std::size_t n = results.size();
    std::printf(
        "%-8s games %zu  pieces placed per game: mean %.1f median %d min %d max %d  |  rows cleared per "
        "game: "
        "mean %.1f median %d min %d max %d  |  games stopped at the cap of %d pieces: %d\n",
        mode, n, piece_sum / static_cast<double>(n), pieces[n / 2], pieces.front(), pieces.back(),
        row_sum / static_cast<double>(n), rows[n / 2], rows.front(), rows.back(), piece_cap, capped);
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int piece_cap = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    for (const bool correct : {true, false}) {
        std::vector<GameResult> results;
        for (int i = 0; i < games; ++i)
            results.push_back(play(static_cast<std::uint64_t>(i + 1), correct, piece_cap));
        report(correct ? "correct" : "wrong", results, piece_cap);
    }
    return 0;
}
