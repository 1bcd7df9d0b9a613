#pragma once

#include <cstdint>

namespace game {

// Content of a grid cell and kind of a piece; the number is also the tile source that draws it.
enum class TileType : std::uint8_t { EMPTY = 0, I = 1, O = 2, T = 3, S = 4, Z = 5, J = 6, L = 7 };

// Number of piece kinds (I to L).
inline constexpr int PIECE_TYPE_COUNT = 7;

// The number of a tile type, as signals and tile sources carry it.
constexpr int to_int(TileType type) {
    return static_cast<int>(type);
}

// The tile type for a number from 0 to 7; anything else is EMPTY.
constexpr TileType tile_type_from_int(int value) {
    return value >= 0 && value <= PIECE_TYPE_COUNT ? static_cast<TileType>(value) : TileType::EMPTY;
}

}  // namespace game
