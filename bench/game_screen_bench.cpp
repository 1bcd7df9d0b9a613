// Frame time of the game screen under SDL's software renderer: an ordinary frame while a piece
// falls (at 1080 × 1920 and at 2160 × 3840 pixels), and the frame in which a correct answer's
// piece is placed by the evaluator on a crowded board (1080 × 1920); and a frame drawn whole
// at both sizes, as after the window was restored, and one sent again after it was uncovered.
#include <benchmark/benchmark.h>

#include <SDL_events.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/clock.h"
#include "platform/core/main_loop.h"
#include "platform/io/resource_tree.h"
#include "platform/io/user_data_folder.h"
#include "platform/scene/screen_service.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/ui/input_router.h"
#include "quiz/question_manager.h"
#include "screens/game_behaviours.h"
#include "screens/game/main_screen.h"
#include "themes/theme_manager.h"

namespace {

// The program as it runs a game, on a stepped clock and a throwaway user folder.
struct GameProgram {
    platform::ManualClock clock;
    platform::MainLoop loop{clock, 7};
    std::filesystem::path user;
    std::unique_ptr<platform::sdl::SdlBackend> backend;
    game::MainScreen* screen = nullptr;

    explicit GameProgram(platform::Vec2i pixels = {1080, 1920}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        user = std::filesystem::temp_directory_path() / ("blockquiz-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(user);
        const platform::ResourceTree resources(BQ_DATA_DIR);
        platform::sdl::WindowOptions options;
        options.size = pixels;
        options.software = true;
        options.vsync = false;
        backend = platform::sdl::SdlBackend::open(loop, resources, options);
        if (!backend) return;
        backend->set_background(game::MainScreen::BACKDROP_COLOR);
        loop.attach(std::make_unique<platform::ResourceTree>(resources));
        loop.attach(std::make_unique<platform::UserDataFolder>(user));
        auto& images = loop.attach<platform::ImageLoader>(std::make_unique<platform::sdl::SdlImageLoader>());
        loop.attach(std::make_unique<platform::AudioMixer>());
        loop.attach<platform::InputSink>(std::make_unique<platform::InputRouter>(loop));
        auto& screens = loop.attach(std::make_unique<platform::ScreenService>(loop, resources, &images));
        game::register_game_behaviours(screens.behaviours());
        loop.root().add_child<game::SoundManager>();
        loop.root().add_child<game::QuestionManager>();
        loop.root().add_child<game::ThemeManager>();
        screens.change_to(game::MainScreen::DESCRIPTION);
        loop.step_frames(30);
        screen = dynamic_cast<game::MainScreen*>(screens.current());
        // BQ_BENCH_HIDE="FrameOverlay,ThemeBackground" measures the screen without those elements.
        if (const char* hide = std::getenv("BQ_BENCH_HIDE"); hide && screen) {
            std::string names = hide;
            for (std::size_t at = 0; at <= names.size();) {
                const std::size_t comma = std::min(names.find(',', at), names.size());
                if (platform::Element* e = screen->find_descendant(names.substr(at, comma - at))) e->hide();
                at = comma + 1;
            }
        }
    }
    ~GameProgram() {
        backend.reset();
        std::error_code ec;
        std::filesystem::remove_all(user, ec);
    }
};

// Twelve rows of blocks with scattered holes: many placements to judge, none of them trivial.
game::Grid crowded_board() {
    game::Grid g{};
    for (int y = 8; y < game::TetrisGame::GRID_HEIGHT; ++y) {
        for (int x = 0; x < game::TetrisGame::GRID_WIDTH; ++x) {
            if ((x * 7 + y * 3) % 10 != 0 && (x + y) % 9 != 4) g[y][x] = game::TileType::Z;
        }
    }
    return g;
}

void report(benchmark::State& state, std::vector<double>& frame_ms, const GameProgram& program,
            std::uint64_t renders_before) {
    if (frame_ms.empty()) return;
    // A frame should draw text from the cache; a line rendered anew each frame would show here.
    state.counters["lines_rendered_per_frame"] =
        static_cast<double>(program.backend->canvas().text_cache().renders() - renders_before) /
        static_cast<double>(frame_ms.size());
    std::sort(frame_ms.begin(), frame_ms.end());
    state.counters["median_ms"] = frame_ms[frame_ms.size() / 2];
    state.counters["p95_ms"] = frame_ms[frame_ms.size() * 95 / 100];
}

void BM_GameScreen_ordinary(benchmark::State& state) {
    GameProgram program({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    if (!program.screen) {
        state.SkipWithError("no game screen");
        return;
    }
    game::TetrisGame& game = *program.screen->playfield();
    std::vector<double> frame_ms;
    const std::uint64_t renders_before = program.backend->canvas().text_cache().renders();
    for (auto _ : state) {
        // A piece is always falling, as in most frames of a game.
        if (!game.get_current_piece()) {
            state.PauseTiming();
            game.set_grid(game::Grid{});
            game.trigger_drop(false);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        program.loop.run_frame(platform::MainLoop::kFrameTime);
        frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    report(state, frame_ms, program, renders_before);
}

// Every frame drawn whole, as after the window was restored or resized (`event`), or sent
// again whole after it was uncovered (SDL_WINDOWEVENT_EXPOSED: the software renderer's pixels
// still hold the picture).
void whole_frames(benchmark::State& state, SDL_WindowEventID event) {
    GameProgram program({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    if (!program.screen) {
        state.SkipWithError("no game screen");
        return;
    }
    game::TetrisGame& game = *program.screen->playfield();
    std::vector<double> frame_ms;
    const std::uint64_t renders_before = program.backend->canvas().text_cache().renders();
    for (auto _ : state) {
        state.PauseTiming();
        if (!game.get_current_piece()) {
            game.set_grid(game::Grid{});
            game.trigger_drop(false);
        }
        SDL_Event window_event{};
        window_event.type = SDL_WINDOWEVENT;
        window_event.window.event = static_cast<Uint8>(event);
        SDL_PushEvent(&window_event);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        program.loop.run_frame(platform::MainLoop::kFrameTime);
        frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    report(state, frame_ms, program, renders_before);
}

void BM_GameScreen_whole(benchmark::State& state) { whole_frames(state, SDL_WINDOWEVENT_RESTORED); }
void BM_GameScreen_uncovered(benchmark::State& state) { whole_frames(state, SDL_WINDOWEVENT_EXPOSED); }

void BM_GameScreen_good_drop(benchmark::State& state) {
    GameProgram program;
    if (!program.screen) {
        state.SkipWithError("no game screen");
        return;
    }
    game::TetrisGame& game = *program.screen->playfield();
    const game::Grid board = crowded_board();
    std::vector<double> frame_ms;
    const std::uint64_t renders_before = program.backend->canvas().text_cache().renders();
    for (auto _ : state) {
        state.PauseTiming();
        game.set_grid(board);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        game.trigger_drop(true);
        program.loop.run_frame(platform::MainLoop::kFrameTime);
        frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (game.has_ended()) {
            state.SkipWithError("the board ended the game");
            return;
        }
    }
    report(state, frame_ms, program, renders_before);
}

}  // namespace

BENCHMARK(BM_GameScreen_ordinary)
    ->Name("game_screen/ordinary")
    ->Args({1080, 1920})
    ->Args({2160, 3840})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_GameScreen_whole)
    ->Name("game_screen/whole_frame")
    ->Args({1080, 1920})
    ->Args({2160, 3840})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_GameScreen_uncovered)
    ->Name("game_screen/uncovered")
    ->Args({1080, 1920})
    ->Args({2160, 3840})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_GameScreen_good_drop)->Name("game_screen/good_drop")->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
