// The whole program as a player meets it, built from the shipped data on SDL's offscreen
// driver (software drawing, the dummy sound device), with its user files in a fresh folder:
//   - cold start: from nothing to the first drawn frame of the landing page;
//   - peak resident memory over whole games with theme changes, "Nochmal" and a way back;
//   - processor use while a game waits for an answer, the loop paced at 60 frames a second.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/application.h"
#include "platform/core/timer.h"
#include "platform/scene/screen_service.h"
#include "quiz/question_manager.h"
#include "screens/landing_page.h"
#include "screens/game/main_screen.h"
#include "themes/theme_manager.h"

namespace {

namespace fs = std::filesystem;

// Runs the benchmarks on the offscreen drivers with a throw-away user folder.
struct Environment {
    Environment() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL's own software renderer, as on a machine without a graphics driver; set
        // SDL_RENDER_DRIVER=opengles2 (or another) beforehand to measure that one instead.
        ::setenv("SDL_RENDER_DRIVER", "software", 0);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        char pattern[] = "/tmp/blockquiz-bench-XXXXXX";
        if (::mkdtemp(pattern)) home = pattern;
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    }
    ~Environment() {
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    void forget_user_files() const {
        std::error_code ec;
        fs::remove_all(fs::path(home) / "blockquiz", ec);
    }
    std::string home;
};

Environment& environment() {
    static Environment env;
    return env;
}

app::CommandLine options(platform::Vec2i size) {
    app::CommandLine c;
    c.fullscreen = false;
    c.size = size;
    c.data_dir = fs::path(BQ_DATA_DIR);
    return c;
}

double cpu_seconds(int who = RUSAGE_SELF) {
    rusage u{};
    ::getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double current_rss_mb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

double peak_rss_mb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

template <class T>
T* service(app::Application& a, const char* name) {
    return a.loop().service<T>(name);
}

// Starts a game from the landing page's own button handler.
game::MainScreen* new_game(app::Application& a) {
    a.frames(1);  // the landing page becomes current at the end of the first frame
    if (auto* page = dynamic_cast<game::LandingPage*>(a.loop().current_screen())) page->_on_new_game_pressed();
    a.frames(2);
    return dynamic_cast<game::MainScreen*>(a.loop().current_screen());
}

// A cold start, as the player's first run: no user files, the window opened, the services
// started, the landing page built and its first frame drawn and presented.
void BM_ColdStartToFirstLandingFrame(benchmark::State& state) {
    environment();
    const platform::Vec2i size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    for (auto _ : state) {
        environment().forget_user_files();
        const auto begin = std::chrono::steady_clock::now();
        auto application = std::make_unique<app::Application>(options(size));
        if (application->start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        application->frames(1);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        state.PauseTiming();
        application.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartToFirstLandingFrame)
    ->Args({558, 993})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Three whole games (the first from the landing page, then "Nochmal", then back to the landing
// page and a new game) with the theme changed on the landing page and during every game.
void BM_PeakMemoryOverGamesWithThemeChanges(benchmark::State& state) {
    environment();
    for (auto _ : state) {
        environment().forget_user_files();
        app::Application application(options({1080, 1920}));
        if (application.start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        auto* themes = service<game::ThemeManager>(application, "ThemeManager");
        const auto& all = themes->get_all_themes();
        for (const auto& t : all) {
            themes->apply_theme(t.get());
            application.frames(2);
        }
        int answers = 0;
        for (int game_number = 0; game_number < 3; ++game_number) {
            game::MainScreen* game = game_number == 1 ? nullptr : new_game(application);
            if (game_number == 1) {
                application.loop().backend<platform::ScreenService>()->reload_current();
                application.frames(2);
                game = dynamic_cast<game::MainScreen*>(application.loop().current_screen());
            }
            if (!game) {
                state.SkipWithError("no game screen");
                return;
            }
            // Wrong answers mostly, so the stack grows and the game ends; a theme change every
            // few answers redresses the playfield and the screen.
            for (int i = 0; i < 400 && game->playfield() && !game->playfield()->has_ended(); ++i) {
                if (!game->is_showing_feedback()) {
                    const int correct = game->correct_answer_index();
                    game->_on_answer_button_pressed(i % 4 == 0 && correct >= 0 ? correct : (correct + 1) % 3);
                    ++answers;
                    if (answers % 5 == 0) themes->apply_theme(all[static_cast<std::size_t>(answers / 5) % all.size()].get());
                }
                application.frames(20);
            }
            if (game_number == 1) {
                application.loop().backend<platform::ScreenService>()->change_to("scenes/main/landing_page");
                application.frames(3);
            }
        }
        state.counters["answers"] = answers;
        state.counters["rss_at_end_MB"] = current_rss_mb();
    }
    state.counters["peak_rss_MB"] = peak_rss_mb();
}
BENCHMARK(BM_PeakMemoryOverGamesWithThemeChanges)->Unit(benchmark::kSecond)->Iterations(1);

// A game showing its first question, left alone for a few seconds with the loop running at
// its own pace, as when a child thinks about the answer.
void BM_CpuWhileAGameWaitsForAnAnswer(benchmark::State& state) {
    environment();
    const platform::Vec2i size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    constexpr double kSeconds = 5.0;
    double used = 0.0, used_main = 0.0, wall = 0.0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        environment().forget_user_files();
        app::Application application(options(size));
        if (application.start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        if (!new_game(application)) {
            state.SkipWithError("no game screen");
            return;
        }
        application.frames(60);  // the bubble and the first question settle
        auto& stop = application.loop().root().add_child<platform::Timer>("BenchStop", kSeconds);
        stop.set_one_shot(true);
        stop.timeout.connect([&application] { application.loop().quit(0); });
        stop.start();
        const double cpu_before = cpu_seconds();
        const double main_before = cpu_seconds(RUSAGE_THREAD);
        const std::uint64_t frames_before = application.loop().frame_count();
        const auto begin = std::chrono::steady_clock::now();
        application.loop().run();
        frames += application.loop().frame_count() - frames_before;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        used += cpu_seconds() - cpu_before;
        used_main += cpu_seconds(RUSAGE_THREAD) - main_before;
    }
    // The whole process, and its main thread alone: a graphics driver that draws on the
    // processor (llvmpipe) adds threads of its own, which a graphics card takes over.
    state.counters["cpu_percent_of_one_core"] = 100.0 * used / wall;
    state.counters["main_thread_percent"] = 100.0 * used_main / wall;
    state.counters["frames_per_second"] = static_cast<double>(frames) / wall;
}
BENCHMARK(BM_CpuWhileAGameWaitsForAnAnswer)
    ->Args({558, 993})
    ->Args({1080, 1920})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
