/*
 * Turns rows of letters, bottom row first, into a grid; surplus rows and characters are ignored.
 */
#include "grid_text.h"

#include <string_view>

namespace game::testing {

TileType tile_type_from_letter(char letter) {
    constexpr std::string_view LETTERS = "IOTSZJL";
    const std::size_t index = LETTERS.find(letter);
    // Piece numbers start at 1: 'T' has index 2 and gives 3.
    return index == std::string_view::npos ? TileType::EMPTY
                                           : tile_type_from_int(static_cast<int>(index) + 1);
}

Grid grid_from_bottom_rows(const std::vector<std::string>& rows_from_bottom) {
    Grid grid{};
    for (std::size_t i = 0; i < rows_from_bottom.size() && i < GRID_ROWS; ++i) {
        const std::string& row = rows_from_bottom[i];
        for (std::size_t x = 0; x < row.size() && x < GRID_COLUMNS; ++x) {
            // With 20 rows, i = 0 writes row 19 and i = 1 row 18.
            grid[GRID_ROWS - 1 - i][x] = tile_type_from_letter(row[x]);
        }
    }
    return grid;
}

}  // namespace game::testing
