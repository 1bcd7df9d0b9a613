/*
 * Keeps atlas images by source id and converts atlas coordinates to pixels. Setters that take
 * effect raise one shared revision counter, which readers can compare with the value they saw
 * last.
 */
#include "platform/draw/tile_set.h"

#include <algorithm>

namespace platform {

TileSet::TileSet(Vec2i cell_size) : cell_size_{std::max(cell_size.x, 0), std::max(cell_size.y, 0)} {}

void TileSet::set_cell_size(Vec2i size) {
    cell_size_ = {std::max(size.x, 0), std::max(size.y, 0)};
    ++revision_;
}

void TileSet::set_source(int id, ImageRef atlas) {
    if (id < 0) return;
    sources_[id] = std::move(atlas);
    ++revision_;
}

bool TileSet::set_source_image(int id, ImageRef atlas) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return false;
    it->second = std::move(atlas);
    ++revision_;
    return true;
}

void TileSet::remove_source(int id) {
    // Erasing an unknown id changes nothing, so the revision stays too.
    if (sources_.erase(id) != 0) ++revision_;
}

ImageRef TileSet::source_image(int id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : it->second;
}

std::vector<int> TileSet::source_ids() const {
    std::vector<int> ids;
    ids.reserve(sources_.size());
    // The map iterates in key order, which makes the ids ascending.
    for (const auto& entry : sources_) ids.push_back(entry.first);
    return ids;
}

Rect2 TileSet::atlas_region(Vec2i atlas_coords) const {
    // With 16 × 16 cells, atlas coordinates (2, 1) give position (32, 16).
    const Vec2 size{static_cast<double>(cell_size_.x), static_cast<double>(cell_size_.y)};
    return {{atlas_coords.x * size.x, atlas_coords.y * size.y}, size};
}

}  // namespace platform
