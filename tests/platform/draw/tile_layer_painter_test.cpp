/*
 * Checks which image draw calls tile layers leave on a recording canvas when a TreeRenderer draws
 * the tree they hang in. The fixture builds one set of 32 by 32 tiles that the layers share; a
 * test fills some cells, renders from the root and compares the recorded calls. Images are
 * compared by address, so their pixels play no part.
 */
#include "platform/draw/tile_layer_painter.h"

#include <gtest/gtest.h>

#include "platform/draw/recording_canvas.h"
#include "platform/draw/tile_layer.h"
#include "platform/draw/tree_renderer.h"

namespace platform {
namespace {

ImageRef atlas(int width, int height) {
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    image->rgba.assign(static_cast<std::size_t>(width * height * 4), 255);
    return image;
}

class TileLayerPainterTest : public ::testing::Test {
protected:
    // The member initialisers below have already run here. Source 1 is a single tile, source 2 has
    // two tiles side by side, so its valid atlas cells are {0, 0} and {1, 0}.
    TileLayerPainterTest() {
        tiles->set_source(1, block);
        tiles->set_source(2, sheet);
    }
    // Clearing first means a second draw in the same test counts its own calls alone.
    std::vector<DrawCall> draw_tree() {
        canvas.clear();
        TreeRenderer().render(root, canvas);
        return canvas.calls_of(DrawCall::Kind::Image);
    }

    std::shared_ptr<TileSet> tiles = std::make_shared<TileSet>(Vec2i{32, 32});
    ImageRef block = atlas(32, 32);
    ImageRef sheet = atlas(64, 32);
    Element root{"root"};
    RecordingCanvas canvas;
};

TEST_F(TileLayerPainterTest, DrawsEachUsedCellFromItsSourceAndAtlasCellWithTheLayersTransformAndTint) {
    auto& layer = root.add_child<TileLayer>("Blockraster", tiles);
    layer.set_position({100.0, 200.0});
    layer.set_tint({1.0f, 1.0f, 1.0f, 0.5f});
    // Atlas cell {1, 0} starts at x = 32 in the sheet, and map cell {3, 1} lands at (3 * 32, 1 *
    // 32) = (96, 32). The rectangles stay in the layer's own units; its position reaches the
    // canvas through the transform.
    layer.set_cell({3, 1}, 2, {1, 0});
    layer.set_cell({-1, 0}, 1);
    const auto calls = draw_tree();

    ASSERT_EQ(calls.size(), 2u);
    // Row by row: (-1, 0) first.
    EXPECT_EQ(calls[0].image, block.get());
    EXPECT_EQ(calls[0].source, (Rect2{{0.0, 0.0}, {32.0, 32.0}}));
    EXPECT_EQ(calls[0].rect, (Rect2{{-32.0, 0.0}, {32.0, 32.0}}));
    EXPECT_EQ(calls[1].image, sheet.get());
    EXPECT_EQ(calls[1].source, (Rect2{{32.0, 0.0}, {32.0, 32.0}}));
    EXPECT_EQ(calls[1].rect, (Rect2{{96.0, 32.0}, {32.0, 32.0}}));
    EXPECT_EQ(calls[1].transform.origin(), (Vec2{100.0, 200.0}));
    EXPECT_EQ(calls[1].color, (Color{1.0f, 1.0f, 1.0f, 0.5f}));
}

TEST_F(TileLayerPainterTest, CellsWithoutAPictureDrawNothing) {
    tiles->set_source(3);
    auto& layer = root.add_child<TileLayer>("Layer", tiles);
    layer.set_cell({0, 0}, 3);          // a source without an image
    layer.set_cell({1, 0}, 7);          // no such source
    // The sheet is 64 by 32, so column 2 would start at x = 64 and row 1 at y = 32, each exactly
    // on the edge.
    layer.set_cell({2, 0}, 2, {2, 0});  // past the end of the sheet
    layer.set_cell({3, 0}, 2, {0, 1});
    layer.set_cell({4, 0}, 1);
    const auto calls = draw_tree();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].image, block.get());
}

TEST_F(TileLayerPainterTest, ASharedTileSetShowsAReplacedImageInEveryLayerAtTheNextDraw) {
    auto& field = root.add_child<TileLayer>("Blockraster", tiles);
    auto& preview = root.add_child<TileLayer>("Preview", tiles);
    field.set_cell({0, 0}, 1);
    preview.set_cell({5, 5}, 1);
    ASSERT_EQ(draw_tree().size(), 2u);

    const ImageRef themed = atlas(32, 32);
    // Neither layer is touched between the two draws, so the new address can reach the calls only
    // through the shared set.
    tiles->set_source_image(1, themed);
    const auto calls = draw_tree();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].image, themed.get());
    EXPECT_EQ(calls[1].image, themed.get());
}

}  // namespace
}  // namespace platform
