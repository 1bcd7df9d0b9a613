/*
 * Turns each used cell of a layer into one image draw: the tile set supplies the image and source
 * rectangle, the cell's grid position the target.
 */
#include "platform/draw/tile_layer_painter.h"

#include "platform/draw/tile_layer.h"

namespace platform {

void TileLayerPainter::paint(const TileLayer& layer, Canvas& canvas, const Transform2D& transform, Color tint) {
    const TileSet& tiles = *layer.tile_set();
    const Vec2 cell_size{static_cast<double>(tiles.cell_size().x), static_cast<double>(tiles.cell_size().y)};
    if (cell_size.x <= 0.0 || cell_size.y <= 0.0) return;
    for (const Vec2i cell : layer.used_cells()) {
        const ImageRef image = tiles.source_image(layer.cell_source_id(cell));
        if (!image) continue;
        const Rect2 region = tiles.atlas_region(layer.cell_atlas_coords(cell));
        // A region may touch the far edge: with 16-pixel cells and an image 64 wide, column 3 ends
        // at 64 and draws, column 4 ends at 80 and is skipped.
        if (region.position.x < 0.0 || region.position.y < 0.0 || region.end().x > image->width ||
            region.end().y > image->height) {
            continue;
        }
        const Rect2 target{{cell.x * cell_size.x, cell.y * cell_size.y}, cell_size};
        canvas.draw_image(*image, region, target, transform, tint);
    }
}

}  // namespace platform
