#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/math.h"
#include "platform/draw/image.h"

namespace platform {

// The pictures a tile layer draws from: numbered sources, each an atlas image cut into square
// cells of one size. Several layers (and previews) may share one set, so replacing a source's
// image changes every layer that uses it at the next draw.
class TileSet final {
public:
    explicit TileSet(Vec2i cell_size = {16, 16});

    // The size of one cell, in atlas pixels and in the layer's local units.
    Vec2i cell_size() const { return cell_size_; }
    void set_cell_size(Vec2i size);

    // Adds source `id` (0 or more) or replaces it, with its atlas image; a source without an
    // image draws nothing until it gets one. Negative ids are ignored.
    void set_source(int id, ImageRef atlas = nullptr);
    // Replaces the image of an existing source; false (and no change) when there is no such source.
    bool set_source_image(int id, ImageRef atlas);
    void remove_source(int id);
    bool has_source(int id) const { return sources_.count(id) != 0; }
    // The atlas image of a source, or nullptr when the source is missing or has none.
    ImageRef source_image(int id) const;
    // The ids of all sources, ascending.
    std::vector<int> source_ids() const;

    // The pixel rectangle of an atlas cell within a source's image.
    Rect2 atlas_region(Vec2i atlas_coords) const;

    // Counts every change, so drawing code and previews can tell when to refresh what they cache.
    std::uint64_t revision() const { return revision_; }

private:
    Vec2i cell_size_;
    std::map<int, ImageRef> sources_;
    std::uint64_t revision_ = 0;
};

}  // namespace platform
