/*
 * Draws a piece's first rotation into a tile layer, then scales and moves that layer to sit
 * centred in its panel. Centring measures the cells in use, so it has to follow the drawing.
 */
#include "screens/game/next_piece_preview.h"

#include <algorithm>

#include "playfield/tetromino.h"

namespace game {

void NextPiecePreview::attach(platform::TileLayer* layer, platform::Control* panel) {
    layer_ = layer;
    panel_ = panel;
}

void NextPiecePreview::draw(int type) {
    platform::TileLayer* layer = layer_.get();
    if (!layer) return;
    // Clearing before the range check lets an out-of-range type empty the preview.
    layer->clear();
    if (type < 1 || type > PIECE_TYPE_COUNT) return;
    const auto& shape = Tetromino::SHAPES[static_cast<std::size_t>(type)][0];
    int min_x = shape[0].x, max_x = shape[0].x, min_y = shape[0].y, max_y = shape[0].y;
    for (const auto& offset : shape) {
        min_x = std::min(min_x, offset.x);
        max_x = std::max(max_x, offset.x);
        min_y = std::min(min_y, offset.y);
        max_y = std::max(max_y, offset.y);
    }
    // Integer division puts an odd spare cell on the right: x from -1 to 1 is 3 wide, so a box of
    // 4 would give shift 0.
    const int column_shift = (BOX_CELLS - (max_x - min_x + 1)) / 2;
    const int row_shift = (BOX_CELLS - (max_y - min_y + 1)) / 2;
    for (const auto& offset : shape) {
        layer->set_cell({offset.x - min_x + column_shift, offset.y - min_y + row_shift}, type, {0, 0});
    }
    center();
}

void NextPiecePreview::center() {
    platform::TileLayer* layer = layer_.get();
    platform::Control* panel = panel_.get();
    if (!layer || !panel || !layer->has_tile_set() || layer->used_cell_count() == 0) return;
    const platform::Rect2i cells = layer->used_rect();
    const platform::Vec2i cell_size = layer->tile_set()->cell_size();
    const platform::Vec2 position{static_cast<double>(cells.position.x * cell_size.x),
                                  static_cast<double>(cells.position.y * cell_size.y)};
    const platform::Vec2 size{static_cast<double>(cells.size.x * cell_size.x),
                              static_cast<double>(cells.size.y * cell_size.y)};
    const double room = panel->size().x - 2.0 * PREVIEW_MARGIN;
    // Only the width limits the scale; without room it stays at PREVIEW_SCALE.
    const double fitted = size.x > 0.0 && room > 0.0 ? std::min(PREVIEW_SCALE, room / size.x) : PREVIEW_SCALE;
    layer->set_scale({fitted, fitted});
    const platform::Vec2 scale = layer->scale();
    // Subtracts the cells' own scaled offset: panel 100, size 60, offset 30 at scale 0.5 gives 35
    // - 15 = 20, so the piece starts at 35.
    layer->set_position((panel->size() - size * scale) / 2.0 - position * scale);
}

}  // namespace game
