#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/draw/node_2d.h"
#include "platform/draw/tile_set.h"

namespace platform {

// A grid of cells, each showing one atlas cell of one source of a tile set. Cell (0, 0) starts at
// the layer's origin and cells are the tile set's cell size in local units; cells may have any
// coordinates, also negative ones. TileLayerPainter draws it.
class TileLayer final : public Node2D {
public:
    // What a used cell shows.
    struct Tile {
        int source_id = -1;
        Vec2i atlas_coords{-1, -1};
        bool operator==(const Tile&) const = default;
    };

    explicit TileLayer(std::string name = "TileLayer", std::shared_ptr<TileSet> tile_set = nullptr);

    // The tile set; never null (a layer made without one gets an empty set of its own).
    const std::shared_ptr<TileSet>& tile_set() const { return tile_set_; }
    // False while the layer has only the empty set it was made with: no cell size or source
    // was given to it and no set was shared with it.
    bool has_tile_set() const;
    // Shares another tile set; null is ignored.
    void set_tile_set(std::shared_ptr<TileSet> tile_set);

    // Shows atlas cell `atlas_coords` of source `source_id` in `cell`; a negative source erases.
    void set_cell(Vec2i cell, int source_id, Vec2i atlas_coords = {0, 0});
    void erase_cell(Vec2i cell);
    // Erases every cell.
    void clear();

    // The source shown in `cell`, or -1 when the cell is empty.
    int cell_source_id(Vec2i cell) const;
    // The atlas cell shown in `cell`, or (-1, -1) when the cell is empty.
    Vec2i cell_atlas_coords(Vec2i cell) const;
    // The used cells, row by row from the top, each row from the left.
    std::vector<Vec2i> used_cells() const;
    std::size_t used_cell_count() const { return cells_.size(); }
    // The smallest rectangle of cells holding every used cell; empty (all zero) when none is used.
    Rect2i used_rect() const;

    // The centre of `cell` in the layer's local units.
    Vec2 map_to_local(Vec2i cell) const;
    // The cell holding a point given in local units.
    Vec2i local_to_map(Vec2 local) const;

    void draw(Canvas& canvas, const Transform2D& transform, Color tint) override;

private:
    // Row-major order (y, then x), so used_cells() comes out row by row.
    struct RowMajor {
        bool operator()(const Vec2i& a, const Vec2i& b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
    };

    // A set was handed to the layer (at construction or by set_tile_set).
    bool tile_set_given_ = false;
    std::shared_ptr<TileSet> tile_set_;
    std::map<Vec2i, Tile, RowMajor> cells_;
};

}  // namespace platform
