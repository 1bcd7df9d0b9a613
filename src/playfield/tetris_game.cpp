/*
 * Runs a falling-block game in which each outside call to trigger_drop releases one piece: a good
 * answer sends it to the evaluator's chosen column and rotation, a bad one leaves it at the spawn
 * pose. From there the gravity timer lowers it a row per tick until it is written into the grid,
 * full rows are removed and scored, and either piece_placed or game_over is emitted. The grid
 * holds landed blocks, while the falling piece lives in current_piece and is merely painted on the
 * raster over them. Code that repaints or shifts grid rows therefore has to lift the piece off
 * first or draw it again afterwards.
 */
#include "playfield/tetris_game.h"

#include "platform/ui/color_rect.h"
#include "platform/ui/texture_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/main_loop.h"
#include "platform/core/property.h"
#include "platform/core/tween.h"
#include "platform/ui/color_rect.h"

namespace game {

namespace {

// Shape offsets are added to this origin, both in the entry check and in the pose of a new piece.
constexpr int SPAWN_X = TetrisGame::GRID_WIDTH / 2 - 1;
constexpr int SPAWN_Y = 0;
constexpr platform::Color BACKGROUND_COLOR{0.07f, 0.08f, 0.13f, 1.0f};

platform::Vec2i to_vec(Cell cell) {
    return {cell.x, cell.y};
}

// Base points of one clearing pass by the number of rows it removed.
int base_points(int rows) {
    switch (rows) {
        case 1: return 200;
        case 2: return 500;
        case 3: return 1200;
        case 4: return 3000;
        default: return rows * 100;
    }
}

// Truncates toward zero; a multiplier gone wrong (not finite, absurdly large) must not make the
// conversion undefined, so such values are clamped or count as nothing.
std::int64_t truncate_points(double points) {
    if (!std::isfinite(points)) return 0;
    // The limit is exact in a double and lies below the 64-bit maximum of about 9.22e18, so a cast
    // at either bound stays defined.
    constexpr double LIMIT = 9.0e18;
    if (points >= LIMIT) return static_cast<std::int64_t>(LIMIT);
    if (points <= -LIMIT) return -static_cast<std::int64_t>(LIMIT);
    return static_cast<std::int64_t>(points);
}

// The colour of a flash rectangle as an animatable property, alpha included.
const platform::Property& flash_color_property() {
    // Built once and kept for the whole run, so the returned reference stays valid after the call.
    // An element that is not a ColorRect reads as the default colour and ignores writes.
    static const platform::Property property{
        "color",
        [](const platform::Element& element) -> platform::PropertyValue {
            const auto* rect = dynamic_cast<const platform::ColorRect*>(&element);
            return rect != nullptr ? rect->color() : platform::Color{};
        },
        [](platform::Element& element, const platform::PropertyValue& value) {
            auto* rect = dynamic_cast<platform::ColorRect*>(&element);
            if (rect != nullptr && std::holds_alternative<platform::Color>(value)) {
                rect->set_color(std::get<platform::Color>(value));
            }
        }};
    return property;
}

platform::Color with_alpha(platform::Color color, double alpha) {
    color.a = static_cast<float>(alpha);
    return color;
}

}  // namespace

TetrisGame::TetrisGame(std::string name) : Node2D(std::move(name)) {}

std::shared_ptr<platform::TileSet> TetrisGame::get_tileset() const {
    return blockraster_ ? blockraster_->tile_set() : nullptr;
}

// The children come first because the later steps use the raster and timer. A grid set before
// start is wiped here. The first piece is drawn before the signals go out, so listeners connected
// by then receive a real preview and a score of 0.
void TetrisGame::on_start() {
    _ensure_children();
    _initialize_grid();
    _refill_bag();
    next_piece_type = _draw_from_bag();
    next_piece_changed.emit(to_int(next_piece_type));
    score_changed.emit(0);
    _ensure_skin_layer();
    _connect_theme_manager();
}

platform::ElementDeclarations TetrisGame::declared_elements() {
    return {platform::Declared<platform::ColorRect>(BACKGROUND), platform::Declared<platform::TextureRect>(THEME_BACKGROUND_PATH),
            platform::Declared<platform::TileLayer>(BLOCKRASTER), platform::Declared<platform::Timer>(GRAVITY_TIMER)};
}

// Reuses children that already exist and creates the missing ones. An existing background keeps
// its size and colour, and an existing timer its period.
void TetrisGame::_ensure_children() {
    const platform::Vec2 field_size{static_cast<double>(GRID_WIDTH * CELL_SIZE),
                                    static_cast<double>(GRID_HEIGHT * CELL_SIZE)};
    if (find_child(BACKGROUND) == nullptr) {
        auto& background = add_child<platform::ColorRect>(std::string(BACKGROUND), BACKGROUND_COLOR);
        background.set_size(field_size);
        background.set_mouse_filter(platform::MouseFilter::Ignore);
        move_child(background, 0);
    }
    auto* layer = dynamic_cast<platform::TileLayer*>(find_child(BLOCKRASTER));
    if (layer == nullptr) {
        layer = &add_child<platform::TileLayer>(
            std::string(BLOCKRASTER), std::make_shared<platform::TileSet>(platform::Vec2i{CELL_SIZE, CELL_SIZE}));
    }
    // One source per piece type, numbered as the type; their images come from the theme.
    for (int type = 1; type <= PIECE_TYPE_COUNT; ++type) {
        if (!layer->tile_set()->has_source(type)) layer->tile_set()->set_source(type);
    }
    blockraster_ = layer;

    auto* timer = dynamic_cast<platform::Timer*>(find_child(GRAVITY_TIMER));
    if (timer == nullptr) timer = &add_child<platform::Timer>(std::string(GRAVITY_TIMER), DEFAULT_GRAVITY_PERIOD);
    timer->set_one_shot(false);
    // Gravity stays off until a drop has spawned a piece.
    timer->stop();
    timer->timeout.connect(*this, [this] { _on_gravity_timer_timeout(); });
    gravity_timer_ = timer;
}

// Replaces the landed blocks and repaints every cell. That paints over the falling piece, which is
// not part of the grid, so it is drawn again last. Full rows are neither removed nor scored here.
void TetrisGame::set_grid(const Grid& blocks) {
    grid = blocks;
    for (int y = 0; y < GRID_HEIGHT; ++y) {
        for (int x = 0; x < GRID_WIDTH; ++x) _set_tile({x, y}, grid[y][x]);
    }
    _draw_piece();
}

void TetrisGame::_initialize_grid() {
    for (auto& row : grid) row.fill(TileType::EMPTY);
}

// Each bag holds every type once, so at most 12 other pieces separate two of the same type: drawn
// first from one bag and last from the next. Without a main loop the listed order stays, and as
// draws come from the back, L is then first.
void TetrisGame::_refill_bag() {
    piece_bag = {TileType::I, TileType::O, TileType::T, TileType::S, TileType::Z, TileType::J, TileType::L};
    if (loop() != nullptr) loop()->random().shuffle(piece_bag);
}

TileType TetrisGame::_draw_from_bag() {
    if (piece_bag.empty()) _refill_bag();
    const TileType type = piece_bag.back();
    piece_bag.pop_back();
    return type;
}

// On return next_piece_type already names the piece after the released one; the good drop relies
// on this for its look-ahead.
TileType TetrisGame::_take_next_piece() {
    const TileType released = next_piece_type;
    next_piece_type = _draw_from_bag();
    next_piece_changed.emit(to_int(next_piece_type));
    return released;
}

void TetrisGame::trigger_drop(bool is_good_answer) {
    // Before start there is no bag, no raster and no timer to release into.
    if (is_game_over || !has_started()) return;
    if (is_good_answer) {
        _execute_good_drop();
    } else {
        _execute_bad_drop();
    }
}

void TetrisGame::_execute_bad_drop() {
    const TileType type = _take_next_piece();
    // A failed spawn has already ended the game and stopped the timer, so the timer must not be
    // started again.
    if (!_spawn_piece(type)) return;
    if (gravity_timer_) gravity_timer_->start();
}

void TetrisGame::_execute_good_drop() {
    const TileType piece = _take_next_piece();
    const TileType lookahead = next_piece_type;
    // The search sees landed blocks only, so a piece still falling does not influence it.
    const std::optional<Placement> placement = _ai_find_best_placement(piece, lookahead);
    if (!placement) {
        // With no placement the piece is released at the spawn pose like a bad drop, which may end
        // the game.
        if (_spawn_piece(piece) && gravity_timer_) gravity_timer_->start();
        return;
    }
    // The entry check uses rotation 0 at the spawn column, so the game can end here even though a
    // placement was found.
    if (!_spawn_piece(piece)) return;
    // Turned and shifted within the same operation as the spawn, so the spawn pose is never drawn.
    _clear_piece();
    // The piece has to be off the raster before its pose changes, because _clear_piece works out
    // the cells from the current pose. The row is left at the spawn row; gravity carries the piece
    // down to its resting place.
    current_piece->rotation = placement->rotation;
    current_piece->grid_position.x = placement->x;
    _draw_piece();
    if (gravity_timer_) gravity_timer_->start();
}

std::optional<Placement> TetrisGame::_ai_find_best_placement(TileType piece, TileType next) const {
    return evaluator_.find_best_placement(grid, piece, next);
}

// A piece still falling is taken off the raster and discarded without entering the grid. The new
// one is tested in rotation 0: a landed block in any of its cells ends the game and leaves no
// current piece, while cells outside the grid do not block it.
bool TetrisGame::_spawn_piece(TileType type) {
    if (current_piece) _clear_piece();
    current_piece.reset();
    for (const Cell& offset : Tetromino::SHAPES[to_int(type)][0]) {
        const Cell cell{SPAWN_X + offset.x, SPAWN_Y + offset.y};
        if (is_inside_grid(cell) && grid[cell.y][cell.x] != TileType::EMPTY) {
            _trigger_game_over();
            return false;
        }
    }
    current_piece.emplace(type, SPAWN_X, SPAWN_Y);
    _draw_piece();
    return true;
}

void TetrisGame::_draw_piece() {
    if (!current_piece) return;
    for (const Cell& cell : current_piece->get_block_position()) {
        if (is_inside_grid(cell)) _set_tile(cell, current_piece->type);
    }
}

void TetrisGame::_clear_piece() {
    if (!current_piece) return;
    // The raster goes back to what the grid holds there. That is empty except after a bonus
    // fill has moved landed blocks into the falling piece's cells; erasing blindly would then
    // hide blocks that are still in the grid.
    for (const Cell& cell : current_piece->get_block_position()) {
        if (is_inside_grid(cell)) _set_tile(cell, grid[cell.y][cell.x]);
    }
}

// The bounds test must come first, since it guards the grid index. Unlike in the spawn check, a
// cell outside the grid makes the whole position invalid.
bool TetrisGame::_is_valid_position(const Tetromino::Blocks& cells) const {
    return std::all_of(cells.begin(), cells.end(), [this](const Cell& cell) {
        return is_inside_grid(cell) && grid[cell.y][cell.x] == TileType::EMPTY;
    });
}

// The piece's own cells are empty in the grid unless landed blocks were moved there, so it does
// not normally block itself.
bool TetrisGame::_can_move_down() const {
    if (!current_piece) return false;
    Tetromino::Blocks cells = current_piece->get_block_position();
    for (Cell& cell : cells) cell.y += 1;
    return _is_valid_position(cells);
}

void TetrisGame::_move_piece_down() {
    _clear_piece();
    current_piece->grid_position.y += 1;
    _draw_piece();
}

// Moving and landing take separate ticks: a piece with three free rows below it moves on ticks one
// to three and lands on the fourth.
void TetrisGame::_on_gravity_timer_timeout() {
    if (!current_piece || is_game_over) return;
    if (_can_move_down()) {
        _move_piece_down();
    } else {
        _place_piece();
    }
}

void TetrisGame::_place_piece() {
    // A copy is needed because current_piece is reset before the rows are cleared and the signals
    // go out.
    const Tetromino piece = *current_piece;
    bool placed_at_top = false;
    // The raster already shows the piece in its type.
    for (const Cell& cell : piece.get_block_position()) {
        if (!is_inside_grid(cell)) continue;
        grid[cell.y][cell.x] = piece.type;
        if (cell.y == 0) placed_at_top = true;
    }
    current_piece.reset();
    // Stopped before piece_placed is emitted, so a listener that releases the next piece at once
    // keeps the timer it has just started.
    if (gravity_timer_) gravity_timer_->stop();
    _clear_full_rows();
    // Touching the top row is not enough to lose. Removing any row empties row 0, so a landing
    // there that also clears a row lets the game go on.
    if (placed_at_top && _is_top_row_occupied()) {
        _trigger_game_over();
        return;
    }
    piece_placed.emit();
}

int TetrisGame::_clear_full_rows() {
    int count = 0;
    int y = GRID_HEIGHT - 1;
    while (y >= 0) {
        // After a removal y stays put, because the row above has moved into it and needs checking
        // too. With rows 7 and 5 full, 7 goes, old row 5 is then found at 6, and the count is 2.
        if (_is_row_full(y)) {
            _remove_row(y);
            ++count;
        } else {
            --y;
        }
    }
    // Scored once for the whole pass: two rows earn the base of 500, not twice 200, and the
    // multiplier is reduced once.
    if (count > 0) _add_score(count);
    return count;
}

bool TetrisGame::_is_row_full(int y) const {
    return std::none_of(grid[y].begin(), grid[y].end(), [](TileType t) { return t == TileType::EMPTY; });
}

void TetrisGame::_remove_row(int row) {
    for (int x = 0; x < GRID_WIDTH; ++x) _set_tile({x, row}, TileType::EMPTY);
    // Working upward reads each row before it is overwritten. Tiles are repainted from the grid,
    // so a falling piece still on the raster would be lost in the rows touched.
    for (int y = row; y >= 1; --y) {
        for (int x = 0; x < GRID_WIDTH; ++x) {
            grid[y][x] = grid[y - 1][x];
            _set_tile({x, y}, grid[y][x]);
        }
    }
    for (int x = 0; x < GRID_WIDTH; ++x) {
        grid[0][x] = TileType::EMPTY;
        _set_tile({x, 0}, TileType::EMPTY);
    }
}

void TetrisGame::_add_score(int rows) {
    if (rows <= 0) return;
    const double multiplier = owner_ != nullptr ? owner_->get_score_multiplier() : 1.0;
    // The multiplier applies as it stood before this clear and is reduced afterwards. Two rows at
    // 1.5 earn 750; fractions of a point are dropped.
    const std::int64_t earned = truncate_points(static_cast<double>(base_points(rows)) * multiplier);
    score += earned;
    score_changed.emit(score);
    if (owner_ != nullptr) owner_->reduce_multiplier_for_rows(rows);
}

void TetrisGame::_trigger_game_over() {
    // Set before the signal, so a listener that calls trigger_drop or fill_random_gaps in response
    // is turned away.
    is_game_over = true;
    if (gravity_timer_) gravity_timer_->stop();
    game_over.emit(score);
}

bool TetrisGame::_is_top_row_occupied() const {
    return std::any_of(grid[0].begin(), grid[0].end(), [](TileType t) { return t != TileType::EMPTY; });
}

// Changes the raster alone; callers keep the grid in step themselves. The type number doubles as
// the tile source id registered in _ensure_children.
void TetrisGame::_set_tile(Cell cell, TileType type) {
    if (!blockraster_) return;
    if (type == TileType::EMPTY) {
        blockraster_->erase_cell(to_vec(cell));
    } else {
        blockraster_->set_cell(to_vec(cell), to_int(type), {0, 0});
    }
}

// Fills up to block_count empty cells with random block types and returns how many were filled,
// including blocks that a row clear then removes.
int TetrisGame::fill_random_gaps(int block_count) {
    if (is_game_over || block_count <= 0 || loop() == nullptr) return 0;
    platform::Random& random = loop()->random();

    std::vector<Cell> piece_cells;
    if (current_piece) {
        const Tetromino::Blocks blocks = current_piece->get_block_position();
        piece_cells.assign(blocks.begin(), blocks.end());
        _clear_piece();
    }
    const auto is_piece_cell = [&piece_cells](Cell cell) {
        return std::find(piece_cells.begin(), piece_cells.end(), cell) != piece_cells.end();
    };

    std::array<std::vector<Cell>, GRID_HEIGHT> free_cells;
    for (int y = 0; y < GRID_HEIGHT; ++y) {
        for (int x = 0; x < GRID_WIDTH; ++x) {
            // Cells under the falling piece are not free. A row with two gaps, one of them under
            // the piece, therefore counts as having one free cell, and filling that does not
            // complete it.
            if (grid[y][x] == TileType::EMPTY && !is_piece_cell({x, y})) free_cells[y].push_back({x, y});
        }
    }

    const auto wanted = static_cast<std::size_t>(block_count);
    std::vector<Cell> targets;
    // Nearly complete rows first (one free cell, then two, then three), each class bottom-up.
    for (std::size_t free_count = 1; free_count <= 3; ++free_count) {
        for (int y = GRID_HEIGHT - 1; y >= 0 && targets.size() < wanted; --y) {
            if (free_cells[y].size() != free_count) continue;
            for (const Cell& cell : free_cells[y]) {
                if (targets.size() < wanted) targets.push_back(cell);
            }
        }
    }
    // Then the cells of emptier rows, bottom row first, each row in random order.
    for (int y = GRID_HEIGHT - 1; y >= 0 && targets.size() < wanted; --y) {
        // Rows with one to three free cells were handled above; taking them again would list a
        // cell twice.
        if (free_cells[y].size() < 4) continue;
        std::vector<Cell> row = free_cells[y];
        random.shuffle(row);
        for (const Cell& cell : row) {
            if (targets.size() < wanted) targets.push_back(cell);
        }
    }

    if (targets.empty()) {
        // The piece was lifted off the raster at the start and has to be shown again on this exit
        // too.
        _draw_piece();
        return 0;
    }
    for (const Cell& cell : targets) {
        const TileType type = tile_type_from_int(random.integer(1, PIECE_TYPE_COUNT));
        grid[cell.y][cell.x] = type;
        _set_tile(cell, type);
    }
    // Flashes mark the cells as they were filled and do not move when the clear below shifts the
    // rows.
    _play_bonus_fill_highlight(targets);
    _clear_full_rows();
    _draw_piece();
    return static_cast<int>(targets.size());
}

void TetrisGame::_play_bonus_fill_highlight(const std::vector<Cell>& cells) {
    if (cells.empty() || !blockraster_ || loop() == nullptr) return;
    // The flashes are children of this node rather than of the raster, so cell positions pass
    // through the raster's transform. Subtracting half a cell turns the cell's centre into the
    // rectangle's corner.
    const platform::Transform2D to_field = blockraster_->local_transform();
    const platform::Vec2 half{CELL_SIZE / 2.0, CELL_SIZE / 2.0};
    for (const Cell& cell : cells) {
        auto& rect = add_child<platform::ColorRect>("BonusFlash", BONUS_FLASH_COLOR);
        rect.set_mouse_filter(platform::MouseFilter::Ignore);
        rect.set_size({static_cast<double>(CELL_SIZE), static_cast<double>(CELL_SIZE)});
        rect.set_position(to_field.apply(blockraster_->map_to_local(to_vec(cell))) - half);
        rect.set_z_index(BONUS_FLASH_Z_INDEX);

        auto tween = loop()->create_tween(rect);
        tween->tween_property(rect, flash_color_property(),
                              with_alpha(BONUS_FLASH_COLOR, BONUS_FLASH_PEAK_ALPHA), BONUS_FLASH_UP_TIME);
        tween->tween_property(rect, flash_color_property(), with_alpha(BONUS_FLASH_COLOR, 0.0),
                              BONUS_FLASH_DOWN_TIME);
        // Each flash removes itself once its fade ends. The captured handle is tested first, as
        // the rectangle may already be gone.
        tween->finished.connect(rect, [flash = rect.ref()] {
            if (flash) flash->queue_free();
        });
    }
}

}  // namespace game
