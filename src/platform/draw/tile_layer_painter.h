#pragma once

#include "platform/draw/canvas.h"

namespace platform {

class TileLayer;

// Draws a tile layer: every used cell shows its atlas cell of its source's current image, so a
// replaced source image shows at the next frame in every layer sharing the tile set. Cells whose
// source has no image, or whose atlas cell lies outside the image, draw nothing.
class TileLayerPainter final {
public:
    static void paint(const TileLayer& layer, Canvas& canvas, const Transform2D& transform, Color tint);
};

}  // namespace platform
