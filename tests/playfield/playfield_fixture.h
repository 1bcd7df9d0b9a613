#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "playfield/grid.h"
#include "playfield/tetris_game.h"
#include "playfield/tetris_game_owner.h"
#include "support/test_loop.h"

namespace game::testing {

// A stand-in for the game screen: reports a fixed multiplier and writes every call, together
// with what the playfield looked like at that moment, into a shared event list.
class RecordingOwner final : public TetrisGameOwner {
public:
    explicit RecordingOwner(std::vector<std::string>& events) : events_(events) {}

    double get_score_multiplier() override;
    void reduce_multiplier_for_rows(int rows) override;

    double multiplier = 1.0;
    // Set by the fixture so the owner can describe the playfield's state when asked.
    const TetrisGame* game = nullptr;

private:
    std::vector<std::string>& events_;
};

// A playfield on a stepped main loop with its signals recorded as text.
class PlayfieldFixture {
public:
    explicit PlayfieldFixture(std::uint64_t seed = 1234);

    // Creates the playfield under the root; it starts at once.
    TetrisGame& start();

    TetrisGame& game() { return *game_; }
    platform::TileLayer& raster() { return *game_->get_blockraster(); }
    void step(int frames = 1) { loop_.step(frames); }
    // Steps frames until a piece lands or the game ends; false when neither happens in time.
    bool run_until_landed(int max_frames = 2000);
    // Runs every flash and frame-end free.
    void settle() { loop_.run_for(1.0); }

    // The four cells of rotation 0 of `type` at the spawn cell.
    static std::vector<Cell> spawn_cells(TileType type);
    // The used raster cells as grid cells.
    std::vector<Cell> raster_cells();
    // The raster's cells that hold blocks of the grid (leaving out the falling piece).
    bool raster_mirrors_grid_and_piece();

    testing_support::TestLoop loop_;
    std::vector<std::string> events;
    RecordingOwner owner{events};
    bool landed = false;
    bool ended = false;

private:
    TetrisGame* game_ = nullptr;
};

// A grid from rows listed bottom first, '.' empty and '#' (or a piece letter) a block.
Grid board(const std::vector<std::string>& rows_from_bottom);

}  // namespace game::testing
