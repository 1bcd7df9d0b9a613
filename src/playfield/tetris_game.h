#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/element.h"
#include "platform/core/signal.h"
#include "platform/core/timer.h"
#include "platform/draw/node_2d.h"
#include "platform/draw/tile_layer.h"
#include "platform/draw/tile_set.h"
#include "platform/scene/element_declarations.h"
#include "playfield/grid.h"
#include "playfield/playfield_dressing.h"
#include "playfield/placement_evaluator.h"
#include "playfield/tetris_game_owner.h"
#include "playfield/tetromino.h"
#include "playfield/tile_type.h"

namespace game {

// The playfield: the grid of landed blocks, the seven-piece bag and the next piece, the one
// falling piece with its gravity, landing, row clearing, scoring, the end of the game and the
// bonus filling of gaps. A piece is released only by trigger_drop(); a correct answer lets the
// placement evaluator choose where it lands.
//
// Children, found by name when it starts and made when missing: "Background" (the field's
// 640 x 1280 backdrop), "Blockraster" (the tile layer mirroring the grid plus the falling piece)
// and "GravityTimer" (the repeating gravity tick).
class TetrisGame final : public platform::Node2D {
public:
    // Columns of the field.
    static constexpr int GRID_WIDTH = GRID_COLUMNS;
    // Rows of the field.
    static constexpr int GRID_HEIGHT = GRID_ROWS;
    // Edge of one cell in screen units.
    static constexpr int CELL_SIZE = 64;
    // Colour of the bonus flash rectangles; they start invisible.
    static constexpr platform::Color BONUS_FLASH_COLOR{0.45f, 0.95f, 1.0f, 0.0f};
    // Opacity of a flash at its peak.
    static constexpr double BONUS_FLASH_PEAK_ALPHA = 0.38;
    // Rise of a flash from 0 to its peak, in seconds.
    static constexpr double BONUS_FLASH_UP_TIME = 0.08;
    // Fall of a flash from its peak back to 0, in seconds.
    static constexpr double BONUS_FLASH_DOWN_TIME = 0.24;
    // Drawing order of the flash rectangles, above the skin layer.
    static constexpr int BONUS_FLASH_Z_INDEX = 100;
    // Gravity period used when the playfield has to make its own GravityTimer.
    static constexpr double DEFAULT_GRAVITY_PERIOD = 0.05;

    // The names of its children, as declared and looked up.
    static constexpr std::string_view BACKGROUND = "Background";
    static constexpr std::string_view THEME_BACKGROUND = "ThemeBackground";
    static constexpr std::string_view THEME_BACKGROUND_PATH = "Background/ThemeBackground";
    static constexpr std::string_view BLOCKRASTER = "Blockraster";
    static constexpr std::string_view GRAVITY_TIMER = "GravityTimer";

    explicit TetrisGame(std::string name = "TetrisGame");
    // The children a description gives it (all made when missing, but a description should
    // hold them: the theme's picture needs its place inside the background).
    static platform::ElementDeclarations declared_elements();
    // What the playfield finds in a theme's skin description: a theme's own skin may leave any
    // of it out, the shipped skins hold it all.
    static platform::ElementDeclarations skin_elements();

    // The screen asked for the multiplier and told of removed rows; not owned, may be null
    // (then the multiplier counts as 1.0).
    void set_owner(TetrisGameOwner* owner) { owner_ = owner; }

    // Releases the next piece: placed by the evaluator for a correct answer, unrotated from the
    // spawn cell otherwise. Ignored once the game is over.
    void trigger_drop(bool is_good_answer);
    // The piece the preview shows and the next release takes (1 to 7).
    int get_next_piece_type() const { return to_int(next_piece_type); }
    // Points so far.
    std::int64_t get_score() const { return score; }
    // The tile set of the block raster, to share with the next-piece preview; null before start.
    std::shared_ptr<platform::TileSet> get_tileset() const;
    // Fills up to `block_count` free cells (nearly complete rows and low rows first), flashes
    // them and clears and scores full rows; returns the number of cells filled.
    int fill_random_gaps(int block_count);

    // The landed blocks.
    const Grid& get_grid() const { return grid; }
    // Replaces the landed blocks and their drawing, keeping a falling piece drawn on top; for
    // tools and tests that start from a given board.
    void set_grid(const Grid& blocks);
    // The falling piece, if any.
    const std::optional<Tetromino>& get_current_piece() const { return current_piece; }
    // Whether the game has ended.
    bool has_ended() const { return is_game_over; }
    // The skin shown now, or null.
    platform::Element* get_active_skin() const { return active_skin_instance.get(); }
    // Dresses the field in a theme: background, block images and skin (also called on every
    // theme change while the playfield exists).
    void _on_theme_changed(const PlayfieldDressing& theme);
    // Drops the background picture until the next dressing brings one.
    void let_go_of_background();
    // The tile layer and the gravity timer; null before start.
    platform::TileLayer* get_blockraster() const { return blockraster_.get(); }
    platform::Timer* get_gravity_timer() const { return gravity_timer_.get(); }

    // A release took the next piece; carries the new next piece (1 to 7).
    platform::Signal<int> next_piece_changed;
    // The score changed; carries the new total.
    platform::Signal<std::int64_t> score_changed;
    // A piece landed and its rows were cleared, and the game goes on.
    platform::Signal<> piece_placed;
    // The game ended; carries the final score.
    platform::Signal<std::int64_t> game_over;

protected:
    void on_start() override;

private:
    void _ensure_children();
    void _initialize_grid();
    void _refill_bag();
    TileType _draw_from_bag();
    TileType _take_next_piece();
    void _execute_bad_drop();
    void _execute_good_drop();
    std::optional<Placement> _ai_find_best_placement(TileType piece, TileType next) const;
    bool _spawn_piece(TileType type);
    void _draw_piece();
    void _clear_piece();
    bool _is_valid_position(const Tetromino::Blocks& cells) const;
    bool _can_move_down() const;
    void _move_piece_down();
    void _place_piece();
    void _on_gravity_timer_timeout();
    int _clear_full_rows();
    bool _is_row_full(int y) const;
    void _remove_row(int row);
    void _add_score(int rows);
    void _trigger_game_over();
    bool _is_top_row_occupied() const;
    void _set_tile(Cell cell, TileType type);
    void _play_bonus_fill_highlight(const std::vector<Cell>& cells);
    // Theming, in tetris_game_theming.cpp.
    void _connect_theme_manager();
    void _update_background(const PlayfieldDressing& theme);
    void _update_tileset(const PlayfieldDressing& theme);
    void _update_theme_skin(const PlayfieldDressing& theme);
    void _ensure_skin_layer();
    void _sanitize_skin_instance(platform::Element& skin) const;
    void _fit_skin_to_playfield(platform::Element& skin) const;
    void _activate_skin_animations();

    Grid grid{};
    std::optional<Tetromino> current_piece;
    std::vector<TileType> piece_bag;
    TileType next_piece_type = TileType::EMPTY;
    std::int64_t score = 0;
    bool is_game_over = false;

    TetrisGameOwner* owner_ = nullptr;
    platform::ElementRef<platform::TileLayer> blockraster_;
    platform::ElementRef<> skin_layer;
    platform::ElementRef<> active_skin_instance;
    platform::ElementRef<platform::Timer> gravity_timer_;
    PlacementEvaluator evaluator_;
};

}  // namespace game
