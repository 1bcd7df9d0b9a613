// Frame time of a busy screen under SDL's software renderer: about 60 labels of which a few
// change every frame, 200 tile cells, 20 moving sprites and a scrolling list.
#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/main_loop.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/test_items.h"

namespace {

using platform::Color;
using platform::Rect2;
using platform::Vec2;
using testing_support::BoxItem;
using testing_support::ImageItem;
using testing_support::RectItem;
using testing_support::TextItem;

constexpr int kLabels = 60;
constexpr int kChangingLabels = 4;
constexpr int kColumns = 10;
constexpr int kRows = 20;
constexpr int kSprites = 20;
constexpr int kListRows = 16;
constexpr double kCell = 54.0;

// The screen and the handles the frames animate.
struct BusyScreen {
    std::vector<TextItem*> changing;
    std::vector<platform::Element*> sprites;
    platform::Element* list_content = nullptr;
};

BusyScreen build(platform::Element& root) {
    BusyScreen screen;
    root.add_child<RectItem>(Rect2{{0.0, 0.0}, {1080.0, 1920.0}}, Color::from_rgba8(0x2b, 0x3a, 0x67));

    // The playfield: a panel and 200 tiles of a shared picture.
    platform::StyleBox frame_box;
    frame_box.fill = Color::from_rgba8(0x10, 0x14, 0x30);
    frame_box.border = Color::from_rgba8(0xff, 0xff, 0xff);
    frame_box.border_width = 6.0;
    frame_box.corner_radius = 20.0;
    root.add_child<BoxItem>(frame_box, Rect2{{20.0, 760.0}, {kColumns * kCell + 20.0, kRows * kCell / 2.0 + 20.0}});
    auto tile = testing_support::quadrant_image(64);
    auto& field = root.add_child<platform::Element>();
    field.set_position({30.0, 770.0});
    field.set_scale({1.0, 0.5});
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            field.add_child<ImageItem>(tile, Rect2{{x * kCell, y * kCell}, {kCell, kCell}});
        }
    }

    // Labels: a question, answers, scores and many small captions, some with outlines.
    platform::TextStyle caption;
    caption.size = 30;
    platform::TextStyle outlined = caption;
    outlined.size = 44;
    outlined.outline_size = 4;
    for (int i = 0; i < kLabels; ++i) {
        const bool big = i % 5 == 0;
        const double x = 600.0 + (i % 3) * 160.0;
        const double y = 40.0 + (i / 3) * 90.0;
        auto& label = root.add_child<TextItem>(big ? outlined : caption, "Label " + std::to_string(i) + " Tier",
                                               Rect2{{x, y}, {150.0, 90.0}});
        if (i < kChangingLabels) screen.changing.push_back(&label);
    }

    // Sprites that move and turn every frame.
    auto sprite_image = testing_support::quadrant_image(128);
    for (int i = 0; i < kSprites; ++i) {
        auto& sprite = root.add_child<platform::Element>();
        sprite.set_position({80.0 + i * 45.0, 1800.0});
        sprite.add_child<ImageItem>(sprite_image, Rect2{{-40.0, -40.0}, {80.0, 80.0}});
        screen.sprites.push_back(&sprite);
    }

    // A scrolling list of rounded rows with text, clipped to its area.
    auto& list = root.add_child<RectItem>(Rect2{{20.0, 40.0}, {540.0, 680.0}}, Color{1.0f, 1.0f, 1.0f, 0.1f}, true);
    auto& content = list.add_child<platform::Element>();
    platform::StyleBox row_box;
    row_box.fill = Color::from_rgba8(0x21, 0x96, 0xf3);
    row_box.corner_radius = 18.0;
    platform::TextStyle row_text;
    row_text.size = 36;
    for (int i = 0; i < kListRows; ++i) {
        content.add_child<BoxItem>(row_box, Rect2{{30.0, 50.0 + i * 90.0}, {520.0, 80.0}});
        content.add_child<TextItem>(row_text, "Thema " + std::to_string(i + 1), Rect2{{50.0, 60.0 + i * 90.0}, {480.0, 60.0}});
    }
    screen.list_content = &content;
    return screen;
}

void animate(BusyScreen& screen, int frame) {
    for (std::size_t i = 0; i < screen.changing.size(); ++i) {
        screen.changing[i]->set_text("Score " + std::to_string(frame * 7 + static_cast<int>(i)));
    }
    for (std::size_t i = 0; i < screen.sprites.size(); ++i) {
        platform::Element& sprite = *screen.sprites[i];
        sprite.set_rotation(0.05 * frame + static_cast<double>(i));
        sprite.set_position({sprite.position().x, 1800.0 - 40.0 * std::abs(std::sin(0.1 * frame + static_cast<double>(i)))});
    }
    screen.list_content->set_position({0.0, -std::fmod(frame * 3.0, 700.0)});
}

void BM_BusyFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::ManualClock clock;
    platform::MainLoop loop(clock, 1);
    platform::sdl::WindowOptions options;
    options.size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 16 / 9};
    options.software = true;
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
    const std::uint64_t renders_before = backend->canvas().text_cache().renders();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        animate(screen, frame++);
        loop.run_frame(platform::MainLoop::kFrameTime);
        frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frame_ms.begin(), frame_ms.end());
    state.counters["median_ms"] = frame_ms[frame_ms.size() / 2];
    state.counters["p95_ms"] = frame_ms[frame_ms.size() * 95 / 100];
    state.counters["lines_rendered_per_frame"] =
        static_cast<double>(backend->canvas().text_cache().renders() - renders_before) / static_cast<double>(frame_ms.size());
}

}  // namespace

// Window widths in pixels: the design size, and half of it as on a laptop screen.
BENCHMARK(BM_BusyFrame)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
