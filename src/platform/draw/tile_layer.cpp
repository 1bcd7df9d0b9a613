#include "platform/draw/tile_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/tile_layer_painter.h"

namespace platform {

TileLayer::TileLayer(std::string name, std::shared_ptr<TileSet> tile_set)
    : Node2D(std::move(name)),
      tile_set_given_(tile_set != nullptr),
      tile_set_(tile_set ? std::move(tile_set) : std::make_shared<TileSet>()) {}

void TileLayer::set_tile_set(std::shared_ptr<TileSet> tile_set) {
    if (!tile_set) return;
    tile_set_ = std::move(tile_set);
    tile_set_given_ = true;
}

// The set a layer is made with counts once anything was put into it.
bool TileLayer::has_tile_set() const { return tile_set_given_ || tile_set_->revision() != 0; }

void TileLayer::set_cell(Vec2i cell, int source_id, Vec2i atlas_coords) {
    if (source_id < 0) {
        erase_cell(cell);
        return;
    }
    cells_[cell] = Tile{source_id, atlas_coords};
}

void TileLayer::erase_cell(Vec2i cell) {
    cells_.erase(cell);
}

void TileLayer::clear() {
    cells_.clear();
}

int TileLayer::cell_source_id(Vec2i cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? -1 : it->second.source_id;
}

Vec2i TileLayer::cell_atlas_coords(Vec2i cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? Vec2i{-1, -1} : it->second.atlas_coords;
}

std::vector<Vec2i> TileLayer::used_cells() const {
    std::vector<Vec2i> used;
    used.reserve(cells_.size());
    for (const auto& entry : cells_) used.push_back(entry.first);
    return used;
}

Rect2i TileLayer::used_rect() const {
    if (cells_.empty()) return {};
    Vec2i low = cells_.begin()->first;
    Vec2i high = low;
    for (const auto& entry : cells_) {
        low = {std::min(low.x, entry.first.x), std::min(low.y, entry.first.y)};
        high = {std::max(high.x, entry.first.x), std::max(high.y, entry.first.y)};
    }
    return {low, {high.x - low.x + 1, high.y - low.y + 1}};
}

Vec2 TileLayer::map_to_local(Vec2i cell) const {
    const Vec2i size = tile_set_->cell_size();
    return {(cell.x + 0.5) * size.x, (cell.y + 0.5) * size.y};
}

Vec2i TileLayer::local_to_map(Vec2 local) const {
    const Vec2i size = tile_set_->cell_size();
    // A set without a cell size has every point in cell (0, 0) rather than dividing by zero.
    const int x = size.x > 0 ? static_cast<int>(std::floor(local.x / size.x)) : 0;
    const int y = size.y > 0 ? static_cast<int>(std::floor(local.y / size.y)) : 0;
    return {x, y};
}

void TileLayer::draw(Canvas& canvas, const Transform2D& transform, Color tint) {
    TileLayerPainter::paint(*this, canvas, transform, tint);
}

}  // namespace platform
