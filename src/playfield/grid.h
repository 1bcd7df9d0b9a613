#pragma once

#include <array>

#include "playfield/tile_type.h"

namespace game {

// Columns of the field.
inline constexpr int GRID_COLUMNS = 10;
// Rows of the field; row 0 is the top.
inline constexpr int GRID_ROWS = 20;

// A grid cell or a cell offset: x is the column (growing right), y the row (growing down).
struct Cell {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// The landed blocks: GRID_ROWS rows of GRID_COLUMNS cells, indexed grid[y][x].
using Grid = std::array<std::array<TileType, GRID_COLUMNS>, GRID_ROWS>;

// Whether a cell lies inside the field.
constexpr bool is_inside_grid(Cell cell) {
    return cell.x >= 0 && cell.x < GRID_COLUMNS && cell.y >= 0 && cell.y < GRID_ROWS;
}

}  // namespace game
