// Frame time of a busy screen under SDL's software renderer: about 60 labels of which a few
// change every frame, 200 tile cells, 20 moving sprites and a scrolling list, built from the
// platform's widgets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/main_loop.h"
#include "platform/draw/sprite.h"
#include "platform/draw/tile_layer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/box_container.h"
#include "platform/ui/color_rect.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_container.h"

namespace {

using platform::Color;
using platform::Rect2;
using platform::Vec2;

constexpr int kLabels = 60;
constexpr int kChangingLabels = 4;
// Ten cells of 48 make the field 480 wide, so from x = 30 it ends at 510, left of the labels that
// start at 580. Its 20 rows reach from 870 down to 1830 of the 1920 units. More or larger cells
// widen the frame with them but run into the labels.
constexpr int kColumns = 10;
constexpr int kRows = 20;
constexpr int kSprites = 20;
constexpr int kListRows = 16;
constexpr int kCell = 48;

// An opaque picture of `side` pixels in one colour with a lighter rim, like a block tile.
platform::ImageRef block_image(int side, Color color) {
    auto image = std::make_shared<platform::Image>();
    image->width = side;
    image->height = side;
    // Four bytes per pixel, row by row without padding, which is the layout the index in the loop
    // below relies on.
    image->rgba.resize(static_cast<std::size_t>(side * side * 4));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The rim is four pixels wide whatever the size: columns 0 to 3 and 44 to 47 for a
            // 48-pixel tile. A side of 8 or less would be all rim.
            const bool rim = x < 4 || y < 4 || x >= side - 4 || y >= side - 4;
            const float k = rim ? 1.0f : 0.75f;
            std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * side + x) * 4)];
            // The cast truncates: 0.6 inside the rim gives 255 * 0.6 * 0.75 = 114.75, stored as
            // 114. Components must stay within 0 to 1, or the product no longer fits the byte.
            p[0] = static_cast<std::uint8_t>(255 * color.r * k);
            p[1] = static_cast<std::uint8_t>(255 * color.g * k);
            p[2] = static_cast<std::uint8_t>(255 * color.b * k);
            p[3] = 255;
        }
    }
    return image;
}

// The screen and the handles the frames animate.
struct BusyScreen {
    // These pointers own nothing; they refer to elements in the tree under the root, so they are
    // good only while those elements stay there.
    std::vector<platform::Label*> changing;
    std::vector<platform::Sprite*> sprites;
    platform::ScrollContainer* list = nullptr;
};

BusyScreen build(platform::Element& root) {
    BusyScreen screen;
    auto& background = root.add_child<platform::ColorRect>("Background", Color::from_rgba8(0x2b, 0x3a, 0x67));
    background.set_rect({{0.0, 0.0}, {1080.0, 1920.0}});

    // The playfield: a framed panel and a full 10 × 20 tile layer over seven block sources.
    platform::StyleBox frame_box;
    frame_box.fill = Color::from_rgba8(0x10, 0x14, 0x30);
    frame_box.border = Color::from_rgba8(0xff, 0xff, 0xff);
    frame_box.border_width = 6.0;
    frame_box.corner_radius = 20.0;
    auto& frame = root.add_child<platform::Panel>("Frame");
    frame.set_style(frame_box);
    // The frame is 20 units larger than the field and starts 10 further up and left, which leaves
    // an even margin of 10 around the tiles, 6 of it taken by the border.
    frame.set_rect({{20.0, 860.0}, {kColumns * kCell + 20.0, kRows * kCell + 20.0}});
    auto tiles = std::make_shared<platform::TileSet>(platform::Vec2i{kCell, kCell});
    for (int source = 1; source <= 7; ++source) {
        // Red rises from 0.4 to 1.0 and green falls from 0.8 to 0.2 over the seven sources, so
        // each block differs and no component leaves 0 to 1.
        tiles->set_source(source, block_image(kCell, Color{0.3f + 0.1f * source, 0.9f - 0.1f * source, 0.6f, 1.0f}));
    }
    auto& field = root.add_child<platform::TileLayer>("Blockraster", tiles);
    field.set_position({30.0, 870.0});
    for (int y = 0; y < kRows; ++y) {
        // Sources count from 1, hence the added one: cell (9, 19) gives 1 + 28 % 7 = 1.
        // Neighbouring cells always get different sources.
        for (int x = 0; x < kColumns; ++x) field.set_cell({x, y}, 1 + (x + y) % 7);
    }

    // Labels: captions, some large and outlined, beside the field and above it.
    for (int i = 0; i < kLabels; ++i) {
        auto& label = root.add_child<platform::Label>("Label" + std::to_string(i), "Thema " + std::to_string(i));
        const bool big = i % 5 == 0;
        label.set_font_size(big ? 44 : 30);
        if (big) label.set_outline_size(4);
        // Three columns of 20 labels; the integer division picks the row. Label 59 lands at x =
        // 910, y = 1750 and so ends at 1070 by 1840, still inside the 1080 by 1920 layout.
        label.set_rect({{580.0 + (i % 3) * 165.0, 40.0 + (i / 3) * 90.0}, {160.0, 90.0}});
        label.set_autowrap(true);
        if (i < kChangingLabels) screen.changing.push_back(&label);
    }

    // Sprites that move and turn every frame.
    auto sprite_image = block_image(96, Color{1.0f, 0.85f, 0.3f, 1.0f});
    for (int i = 0; i < kSprites; ++i) {
        auto& sprite = root.add_child<platform::Sprite>("Sprite" + std::to_string(i));
        sprite.set_image(sprite_image);
        sprite.set_scale({0.8, 0.8});
        screen.sprites.push_back(&sprite);
    }

    // A scrolling list of rounded rows with text.
    auto& list = root.add_child<platform::ScrollContainer>("List");
    list.set_rect({{20.0, 40.0}, {540.0, 780.0}});
    auto& rows = list.add_child<platform::BoxContainer>(true, "Rows");
    rows.set_separation(10.0);
    platform::StyleBox row_box;
    row_box.fill = Color::from_rgba8(0x21, 0x96, 0xf3);
    row_box.corner_radius = 18.0;
    for (int i = 0; i < kListRows; ++i) {
        auto& row = rows.add_child<platform::Panel>("Row" + std::to_string(i));
        row.set_style(row_box);
        // Sixteen rows of at least 80 with 15 gaps of 10 come to 1430 units in a view 780 high, so
        // the list has something to scroll.
        row.set_custom_minimum_size({520.0, 80.0});
        auto& text = row.add_child<platform::Label>("Text", std::to_string(i + 1) + ". Anna - " + std::to_string(4200 - 100 * i));
        text.set_font_size(36);
        text.set_rect({{20.0, 10.0}, {480.0, 60.0}});
    }
    screen.list = &list;
    return screen;
}

void animate(BusyScreen& screen, int frame) {
    for (std::size_t i = 0; i < screen.changing.size(); ++i) {
        // Labels get 70 to 73 in frame 10 and 77 to 80 in frame 11. As long as fewer than eight
        // labels change, no text comes back in a later frame, so the text cache can't answer with
        // an old line.
        screen.changing[i]->set_text("Score " + std::to_string(frame * 7 + static_cast<int>(i)));
    }
    for (std::size_t i = 0; i < screen.sprites.size(); ++i) {
        // One radian between neighbours keeps the sprites out of step. The phase depends on the
        // frame number alone, so every run goes through the same poses.
        const double phase = 0.1 * frame + static_cast<double>(i);
        screen.sprites[i]->set_rotation(0.5 * phase);
        // Five sprites to a row, each bobbing up to 40 units above its base line: sprite 7 in
        // frame 10 has phase 8 and sits at x = 820, y about 1160.
        screen.sprites[i]->set_position({620.0 + (i % 5) * 100.0, 1000.0 + (i / 5) * 200.0 - 40.0 * std::abs(std::sin(phase))});
    }
    // Three units a frame, starting over before 700: frame 233 scrolls to 699, frame 234 to 2.
    screen.list->set_scroll({0.0, std::fmod(frame * 3.0, 700.0)});
}

void BM_BusyFrame(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // backend is opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::ManualClock clock;
    platform::MainLoop loop(clock, 1);
    platform::sdl::WindowOptions options;
    // Multiplying before dividing keeps the integer result exact: 540 * 16 / 9 = 960, whereas 16 /
    // 9 on its own would be 1.
    options.size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 16 / 9};
    options.software = true;
    // With vsync on, the measured time could include waiting for the display.
    options.vsync = false;
    auto backend = platform::sdl::SdlBackend::open(loop, platform::ResourceTree(BQ_DATA_DIR), options);
    if (!backend) {
        state.SkipWithError("no SDL window");
        return;
    }
    BusyScreen screen = build(loop.root());
    int frame = 0;
    // Warm the caches as a running game would have them.
    for (; frame < 10; ++frame) {
        animate(screen, frame);
        loop.run_frame(platform::MainLoop::kFrameTime);
    }
    std::vector<double> frame_ms;
    // Read after the warm-up, so the first rendering of the fixed captions isn't charged to the
    // measured frames.
    const std::uint64_t renders_before = backend->canvas().text_cache().renders();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The count carries on from the warm-up's 10, so the measured frames bring new score
        // texts. Changing the elements counts as part of the frame time.
        animate(screen, frame++);
        loop.run_frame(platform::MainLoop::kFrameTime);
        frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frame_ms.begin(), frame_ms.end());
    state.counters["median_ms"] = frame_ms[frame_ms.size() / 2];
    // Sorted times make this a plain index: of 200 frames, number 190, with the median at 100. The
    // index stays below the size for any count above zero.
    state.counters["p95_ms"] = frame_ms[frame_ms.size() * 95 / 100];
    state.counters["lines_rendered_per_frame"] =
        static_cast<double>(backend->canvas().text_cache().renders() - renders_before) / static_cast<double>(frame_ms.size());
}

}  // namespace

// Window widths in pixels: one pixel per unit, and half of that as in a window on a laptop.
BENCHMARK(BM_BusyFrame)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
