#pragma once

#include "platform/draw/tile_layer.h"
#include "platform/ui/control.h"

namespace game {

// Draws the next piece, unrotated, into the preview tile layer and centres it in its panel.
class NextPiecePreview final {
public:
    static constexpr double PREVIEW_SCALE = 0.8;
    // The piece stands in a box of this many cells.
    static constexpr int BOX_CELLS = 4;
    // Free room kept between the blocks and the panel's sides; a piece too wide for the panel
    // at PREVIEW_SCALE is drawn smaller instead of touching the border.
    static constexpr double PREVIEW_MARGIN = 16.0;

    void attach(platform::TileLayer* layer, platform::Control* panel);
    // Shows piece type `type` (1 to 7); 0 empties the preview.
    void draw(int type);
    // Centres the drawn blocks in the panel; nothing when there is nothing to centre.
    void center();

private:
    platform::ElementRef<platform::TileLayer> layer_;
    platform::ElementRef<platform::Control> panel_;
};

}  // namespace game
