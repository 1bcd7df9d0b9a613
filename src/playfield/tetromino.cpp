/*
 * Turns a piece's kind, rotation and grid cell into four absolute cells by looking them up in
 * SHAPES. Asking for a rotated position changes nothing, so a caller can test it before calling
 * rotate().
 */
#include "playfield/tetromino.h"

namespace game {

namespace {

// In C++ -1 % 4 is -1, which would index outside SHAPES; adding 4 and taking the remainder again
// gives 3.
int wrap_rotation(int rotation) {
    return ((rotation % 4) + 4) % 4;
}

Tetromino::Blocks cells_of(Tetromino::Type type, int rotation, Cell origin) {
    const Tetromino::Shape& shape = Tetromino::SHAPES[to_int(type)][wrap_rotation(rotation)];
    Tetromino::Blocks blocks{};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i] = {origin.x + shape[i].x, origin.y + shape[i].y};
    }
    return blocks;
}

}  // namespace

Tetromino::Tetromino(Type piece_type, int spawn_x, int spawn_y)
    : type(piece_type), grid_position{spawn_x, spawn_y} {}

Tetromino::Blocks Tetromino::get_block_position() const {
    return cells_of(type, rotation, grid_position);
}

Tetromino::Blocks Tetromino::get_rotated_block_position(int direction) const {
    return cells_of(type, rotation + direction, grid_position);
}

void Tetromino::rotate(int direction) {
    rotation = wrap_rotation(rotation + direction);
}

void Tetromino::move_by(Cell offset) {
    grid_position.x += offset.x;
    grid_position.y += offset.y;
}

}  // namespace game
