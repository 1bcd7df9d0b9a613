#pragma once

#include <string>
#include <vector>

#include "playfield/grid.h"

namespace game::testing {

// A grid from text rows listed bottom row first ('.' empty, a piece letter a block); rows not
// listed stay empty.
Grid grid_from_bottom_rows(const std::vector<std::string>& rows_from_bottom);

// The piece type for a letter of "IOTSZJL"; EMPTY for anything else.
TileType tile_type_from_letter(char letter);

}  // namespace game::testing
