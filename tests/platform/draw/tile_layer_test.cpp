/*
 * Checks how a tile layer stores cells, lists and bounds them and converts between cells and local
 * positions, and how a tile set keeps numbered sources. A layer's cells name a source by number
 * while the images belong to the set, which is why two layers on one set both follow a replaced
 * image.
 */
#include "platform/draw/tile_layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/draw/tile_set.h"

namespace platform {
namespace {

std::shared_ptr<TileSet> set_of_64() {
    return std::make_shared<TileSet>(Vec2i{64, 64});
}

TEST(TileLayer, SetsReadsAndErasesCells) {
    TileLayer layer("Blockraster", set_of_64());
    layer.set_cell({3, 4}, 5, {0, 0});
    layer.set_cell({1, 2}, 2, {1, 0});
    EXPECT_EQ(layer.cell_source_id({3, 4}), 5);
    EXPECT_EQ(layer.cell_atlas_coords({1, 2}), (Vec2i{1, 0}));
    // An unused cell is told by its values, source -1 and atlas cell {-1, -1}, not by an error.
    EXPECT_EQ(layer.cell_source_id({0, 0}), -1);
    EXPECT_EQ(layer.cell_atlas_coords({0, 0}), (Vec2i{-1, -1}));

    layer.set_cell({3, 4}, 7);  // replaces
    EXPECT_EQ(layer.cell_source_id({3, 4}), 7);
    layer.erase_cell({3, 4});
    EXPECT_EQ(layer.cell_source_id({3, 4}), -1);
    layer.set_cell({1, 2}, -1);  // a negative source erases as well
    // The count shows that erased cells are really gone, not kept with a source of -1.
    EXPECT_EQ(layer.used_cell_count(), 0u);
}

TEST(TileLayer, ListsUsedCellsRowByRowAndBoundsThem) {
    TileLayer layer;
    EXPECT_EQ(layer.used_rect(), Rect2i{});
    layer.set_cell({4, 19}, 1);
    layer.set_cell({-1, 5}, 3);
    layer.set_cell({7, 5}, 3);
    // Sorted by row, then by column, whatever the order of setting: row 5 gives -1 before 7, then
    // comes row 19.
    EXPECT_EQ(layer.used_cells(), (std::vector<Vec2i>{{-1, 5}, {7, 5}, {4, 19}}));
    // The size counts both end cells: 7 - (-1) + 1 = 9 columns and 19 - 5 + 1 = 15 rows.
    EXPECT_EQ(layer.used_rect(), (Rect2i{{-1, 5}, {9, 15}}));
    layer.clear();
    EXPECT_TRUE(layer.used_cells().empty());
    EXPECT_EQ(layer.used_rect(), Rect2i{});
}

TEST(TileLayer, ConvertsBetweenCellsAndLocalPositions) {
    TileLayer layer("Layer", set_of_64());
    EXPECT_EQ(layer.map_to_local({0, 0}), (Vec2{32.0, 32.0}));
    // The result is the middle of the cell: 9 * 64 + 32 = 608 and 19 * 64 + 32 = 1248.
    EXPECT_EQ(layer.map_to_local({9, 19}), (Vec2{608.0, 1248.0}));
    EXPECT_EQ(layer.local_to_map({608.0, 1248.0}), (Vec2i{9, 19}));
    // Rounds down, not towards zero: -0.5 / 64 belongs to column -1, while 63.9 is still in row 0.
    EXPECT_EQ(layer.local_to_map({-0.5, 63.9}), (Vec2i{-1, 0}));
}

TEST(TileLayer, SharesItsTileSetAndFollowsImageChanges) {
    auto shared = set_of_64();
    shared->set_source(1);
    TileLayer field("Field", shared);
    TileLayer preview("Preview");
    preview.set_tile_set(field.tile_set());
    preview.set_tile_set(nullptr);  // ignored
    ASSERT_EQ(preview.tile_set(), shared);

    auto image = std::make_shared<Image>();
    image->width = image->height = 64;
    const auto before = shared->revision();
    EXPECT_TRUE(field.tile_set()->set_source_image(1, image));
    EXPECT_EQ(preview.tile_set()->source_image(1), image);
    EXPECT_GT(shared->revision(), before);
}

TEST(TileSet, KeepsNumberedSourcesWithReplaceableImages) {
    TileSet set({64, 64});
    for (int id = 1; id <= 7; ++id) set.set_source(id);
    // A negative id adds no source, in line with -1 standing for an empty cell.
    set.set_source(-3);
    EXPECT_EQ(set.source_ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(set.source_image(4), nullptr);
    // Replacing an image needs an existing source; an unknown id is refused and not created on the
    // way.
    EXPECT_FALSE(set.set_source_image(8, std::make_shared<Image>()));
    EXPECT_FALSE(set.has_source(8));
    set.remove_source(7);
    EXPECT_FALSE(set.has_source(7));
    EXPECT_EQ(set.atlas_region({1, 2}), (Rect2{{64.0, 128.0}, {64.0, 64.0}}));
}

}  // namespace
}  // namespace platform
