/*
 * Runs a real playfield on a test loop and turns what it does into lines of text, so a test can
 * compare a whole sequence at once. The owner's calls and the game's signals go into the same
 * list, which keeps their relative order visible.
 */
#include "playfield_fixture.h"

#include <algorithm>

#include "grid_text.h"

namespace game::testing {

// Adds the timer and piece state at the moment of the call, as in "get_score_multiplier timer
// stopped no-piece", so a test can see what the landing had already done. Without a game only the
// bare name is recorded.
double RecordingOwner::get_score_multiplier() {
    std::string state;
    if (game != nullptr) {
        state = std::string(" timer ") + (game->get_gravity_timer()->is_stopped() ? "stopped" : "running") +
                (game->get_current_piece() ? " piece" : " no-piece");
    }
    events_.push_back("get_score_multiplier" + state);
    return multiplier;
}

void RecordingOwner::reduce_multiplier_for_rows(int rows) {
    events_.push_back("reduce_multiplier_for_rows " + std::to_string(rows));
}

PlayfieldFixture::PlayfieldFixture(std::uint64_t seed) : loop_(seed) {}

TetrisGame& PlayfieldFixture::start() {
    auto created = std::make_unique<TetrisGame>("TetrisGame");
    TetrisGame& game = *created;
    game.set_owner(&owner);
    owner.game = &game;
    // The handlers capture the fixture's address, so the fixture must stay in place while the game
    // lives.
    game.next_piece_changed.connect(
        [this](int type) { events.push_back("next_piece_changed " + std::to_string(type)); });
    game.score_changed.connect(
        [this](std::int64_t s) { events.push_back("score_changed " + std::to_string(s)); });
    game.piece_placed.connect([this] {
        events.push_back("piece_placed");
        landed = true;
    });
    game.game_over.connect([this](std::int64_t s) {
        events.push_back("game_over " + std::to_string(s));
        ended = true;
    });
    game_ = &game;
    // Comes last because entering the tree starts the game, which announces the next piece and the
    // score at once; handlers connected later would miss both. The move hands over ownership only,
    // so `game` and `game_` still point at the same object.
    loop_.root().add_child(std::move(created));
    return game;
}

bool PlayfieldFixture::run_until_landed(int max_frames) {
    landed = false;
    // `landed` was reset above so an earlier landing does not count, but `ended` is kept: after a
    // game over this returns true without stepping.
    for (int i = 0; i < max_frames && !landed && !ended; ++i) step();
    return landed || ended;
}

std::vector<Cell> PlayfieldFixture::spawn_cells(TileType type) {
    std::vector<Cell> cells;
    // The spawn origin is column 4, row 0, so T gives (4,0), (5,0), (6,0) and (5,1).
    for (const Cell& offset : Tetromino::SHAPES[to_int(type)][0]) cells.push_back({4 + offset.x, offset.y});
    return cells;
}

std::vector<Cell> PlayfieldFixture::raster_cells() {
    std::vector<Cell> cells;
    for (const platform::Vec2i& cell : raster().used_cells()) cells.push_back({cell.x, cell.y});
    return cells;
}

bool PlayfieldFixture::raster_mirrors_grid_and_piece() {
    // Works on a copy, so laying the falling piece over it leaves the game's own grid alone.
    Grid expected = game_->get_grid();
    if (const auto& piece = game_->get_current_piece()) {
        for (const Cell& cell : piece->get_block_position()) expected[cell.y][cell.x] = piece->type;
    }
    for (int y = 0; y < GRID_ROWS; ++y) {
        for (int x = 0; x < GRID_COLUMNS; ++x) {
            const int shown = raster().cell_source_id({x, y});
            const int wanted = expected[y][x] == TileType::EMPTY ? -1 : to_int(expected[y][x]);
            if (shown != wanted) return false;
            if (shown != -1 && raster().cell_atlas_coords({x, y}) != platform::Vec2i{0, 0}) return false;
        }
    }
    return true;
}

Grid board(const std::vector<std::string>& rows_from_bottom) {
    std::vector<std::string> lettered = rows_from_bottom;
    // Plain blocks become T blocks: "##.#" is read as "TT.T".
    for (std::string& row : lettered) std::replace(row.begin(), row.end(), '#', 'T');
    return grid_from_bottom_rows(lettered);
}

}  // namespace game::testing
