#pragma once

#include <array>

#include "playfield/grid.h"
#include "playfield/tile_type.h"

namespace game {

// The falling piece: its kind, its orientation and the grid cell its shape is attached to.
struct Tetromino final {
    // Piece kinds; the same numbers as TileType.
    using Type = TileType;
    // The four cell offsets of one orientation, in the order the piece reports its cells.
    using Shape = std::array<Cell, 4>;
    // The four absolute cells of a piece.
    using Blocks = std::array<Cell, 4>;

    // Four orientations per piece type, indexed SHAPES[type][rotation]; entry 0 (EMPTY) is unused.
    // clang-format off
  static constexpr std::array<std::array<Shape, 4>, 8> SHAPES = {{
      {{{{{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}}},
      // I
      {{{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}}},
      // O
      {{{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}}},
      // T
      {{{{{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
        {{{1, 0}, {0, 1}, {1, 1}, {1, 2}}},
        {{{1, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {{{1, 0}, {1, 1}, {2, 1}, {1, 2}}}}},
      // S
      {{{{{1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {{{1, 0}, {1, 1}, {2, 1}, {2, 2}}},
        {{{1, 1}, {2, 1}, {0, 2}, {1, 2}}},
        {{{0, 0}, {0, 1}, {1, 1}, {1, 2}}}}},
      // Z
      {{{{{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
        {{{2, 0}, {1, 1}, {2, 1}, {1, 2}}},
        {{{0, 1}, {1, 1}, {1, 2}, {2, 2}}},
        {{{1, 0}, {0, 1}, {1, 1}, {0, 2}}}}},
      // J
      {{{{{0, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {{{1, 0}, {2, 0}, {1, 1}, {1, 2}}},
        {{{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        {{{1, 0}, {1, 1}, {0, 2}, {1, 2}}}}},
      // L
      {{{{{2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {{{1, 0}, {1, 1}, {1, 2}, {2, 2}}},
        {{{0, 0}, {1, 0}, {2, 0}, {0, 1}}},
        {{{0, 0}, {1, 0}, {1, 1}, {1, 2}}}}},
  }};
    // clang-format on

    // A piece of the given kind at rotation 0 with its shape attached at (spawn_x, spawn_y).
    Tetromino(Type piece_type, int spawn_x, int spawn_y);

    // The four absolute cells: grid_position plus each offset of the current orientation.
    Blocks get_block_position() const;
    // The four absolute cells the piece would cover one orientation further (+1) or back (-1).
    Blocks get_rotated_block_position(int direction) const;
    // Steps the orientation one further (+1) or back (-1), modulo 4.
    void rotate(int direction);
    // Moves grid_position by the given offset.
    void move_by(Cell offset);

    // The piece's kind, 1 to 7.
    Type type;
    // Index of the orientation in SHAPES[type], 0 to 3.
    int rotation = 0;
    // The grid cell offset (0, 0) is attached to; x may be -1 for shapes without a cell in their first
    // column.
    Cell grid_position;
};

}  // namespace game
