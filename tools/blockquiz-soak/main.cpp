// Soak test, run by hand (best in a sanitizer build): plays many whole seeded games against the
// three services with the real image decoder and mixer (dummy drivers do), changing the theme
// and the theme selection between games, and adds every final score to the high score list in
// a fresh user folder. Prints what was played and the process's peak memory; a sanitizer build
// reports any leak or fault at exit.
//
// Usage: blockquiz-soak [games] [screen|playfield] [resource folder]
//   (defaults: 100 games, on the game screen, the data tree beside the program)
//   e.g. SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build-sanitize/blockquiz-soak 100
//
// A game is driven through GameSession: ScreenSession builds the game screen from its
// description for every game and presses its answer buttons through the input router, as a
// player does; PlayfieldSession plays on the playfield alone, as the game screen would.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/clock.h"
#include "platform/core/large_blocks.h"
#include "platform/core/main_loop.h"
#include "platform/draw/fixed_text_metrics.h"
#include "platform/draw/recording_canvas.h"
#include "platform/draw/tree_renderer.h"
#include "platform/io/resource_tree.h"
#include "platform/io/user_data_folder.h"
#include "platform/scene/screen_service.h"
#include "platform/ui/input_router.h"
#include "platform/ui/button.h"
#include "platform/ui/color_rect.h"
#include "platform/ui/texture_rect.h"
#include "platform/draw/viewport.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sdl/sdl_window.h"
#include "playfield/tetris_game.h"
#include "playfield/tetris_game_owner.h"
#include "quiz/question_manager.h"
#include "screens/game_behaviours.h"
#include "screens/game/main_screen.h"
#include "storage/highscore_store.h"
#include "themes/theme_manager.h"

namespace {

namespace fs = std::filesystem;

struct GameFigures {
    int questions = 0;
    int pieces = 0;
    int rows = 0;
    int bonus_fills = 0;
    std::int64_t score = 0;
    bool capped = false;
};

// One whole game, from its start to its end.
class GameSession {
public:
    virtual ~GameSession() = default;
    virtual GameFigures play(platform::MainLoop& loop, std::uint64_t seed) = 0;
};

// The game screen's part, as far as the playfield needs it: the multiplier grows with each
// correct answer by the question's level and shrinks by one for each cleared row.
class Owner final : public game::TetrisGameOwner {
public:
    double get_score_multiplier() override { return multiplier; }
    void reduce_multiplier_for_rows(int rows) override {
        multiplier = std::max(1.0, multiplier - rows);
        cleared += rows;
    }
    double multiplier = 1.0;
    int cleared = 0;
};

class PlayfieldSession final : public GameSession {
public:
    static constexpr int kPieceCap = 3000;

    GameFigures play(platform::MainLoop& loop, std::uint64_t seed) override {
        auto* questions = loop.service<game::QuestionManager>("QuestionManager");
        auto* sound = loop.service<game::SoundManager>("SoundManager");
        auto* themes = loop.service<game::ThemeManager>("ThemeManager");
        const auto* user = loop.backend<platform::UserDataFolder>();
        std::mt19937_64 answers(seed);
        GameFigures figures;
        Owner owner;
        auto made = std::make_unique<game::TetrisGame>();
        game::TetrisGame& field = *made;
        // The children the game screen's description gives the playfield for its theme.
        field.add_child<platform::ColorRect>("Background").add_child<platform::TextureRect>("ThemeBackground");
        field.set_owner(&owner);
        bool landed = false, over = false;
        std::int64_t charge = 0;
        field.piece_placed.connect([&] { landed = true; });
        field.score_changed.connect([&](std::int64_t score) {
            charge += score - figures.score;
            figures.score = score;
        });
        field.game_over.connect([&](std::int64_t) { over = true; });
        loop.root().add_child(std::move(made));
        field.get_gravity_timer()->set_wait_time(platform::MainLoop::kFrameTime);
        platform::TreeRenderer renderer;

        const game::ThemeData* theme = themes ? themes->current_theme() : nullptr;
        if (sound) sound->play_music(theme);
        while (!over && figures.pieces < kPieceCap) {
            const platform::Json& question = questions ? questions->get_next_question() : platform::Json();
            ++figures.questions;
            const bool correct = answers() % 10 < 7;
            if (sound) sound->play_sfx("select.mp3", theme);
            if (correct) owner.multiplier += std::clamp(platform::json_number(question, "difficulty", 1.0), 0.0, 3.0);
            landed = false;
            field.trigger_drop(correct);
            for (int frame = 0; frame < 40 && !landed && !over; ++frame) loop.run_frame(platform::MainLoop::kFrameTime);
            if (!landed && !over) break;
            ++figures.pieces;
            if (sound && landed) sound->play_sfx("fallen.mp3", theme);
            // Spend the bonus now and then, as a player would.
            if (charge >= 600 && answers() % 2 == 0) {
                const int blocks = charge >= 1800 ? 5 : charge >= 1200 ? 3 : 1;
                if (field.fill_random_gaps(blocks) > 0) ++figures.bonus_fills;
                charge = 0;
            }
            if (figures.pieces % 50 == 0) {
                platform::RecordingCanvas canvas;
                renderer.render(loop.root(), canvas);
            }
        }
        figures.capped = !over;
        figures.rows = owner.cleared;
        if (sound) {
            sound->play_sfx("gameover.mp3", theme);
            sound->stop_music();
        }
        game::HighscoreStore::add_score(user, "Spieler", figures.score);
        field.queue_free();
        loop.run_frame(platform::MainLoop::kFrameTime);
        return figures;
    }
};

class ScreenSession final : public GameSession {
public:
    static constexpr int kPieceCap = 3000;

    GameFigures play(platform::MainLoop& loop, std::uint64_t seed) override {
        auto* screens = loop.backend<platform::ScreenService>();
        auto* router = static_cast<platform::InputRouter*>(loop.backend<platform::InputSink>());
        std::mt19937_64 answers(seed);
        GameFigures figures;
        const auto errors = screens->change_to(game::MainScreen::DESCRIPTION);
        for (const auto& e : errors) std::fprintf(stderr, "soak: %s\n", e.c_str());
        loop.run_frame(platform::MainLoop::kFrameTime);
        auto* screen = dynamic_cast<game::MainScreen*>(screens->current());
        if (!errors.empty() || !screen || !screen->playfield()) {
            figures.capped = true;
            return figures;
        }
        game::TetrisGame& field = *screen->playfield();
        // Fast gravity, but two frames a row: a piece released by a press must not land within
        // the frame of that press, which no real period allows either.
        field.get_gravity_timer()->set_wait_time(2 * platform::MainLoop::kFrameTime);
        platform::TreeRenderer renderer;
        const auto press = [&](std::string_view name) {
            auto* button = dynamic_cast<platform::Button*>(loop.root().find_descendant(name));
            if (!button || button->disabled() || !button->is_visible_in_tree()) return false;
            const platform::Rect2 r = button->global_rect();
            const platform::Vec2 at = r.position + r.size / 2.0;
            router->pointer({platform::PointerEvent::Type::Down, at, {}, false});
            router->pointer({platform::PointerEvent::Type::Up, at, {}, false});
            loop.run_frame(platform::MainLoop::kFrameTime);
            return true;
        };
        while (!field.has_ended() && figures.pieces < kPieceCap) {
            // Wait for the next question, then answer it; feedback and landing take their time.
            bool answered = false;
            for (int frame = 0; frame < 60 * 10 && !answered && !field.has_ended(); ++frame) {
                const int correct = screen->correct_answer_index();
                const int pick = answers() % 10 < 7 && correct >= 0 ? correct : static_cast<int>(answers() % 3);
                answered = press("ButtonAnswer" + std::to_string(pick + 1));
                if (!answered) loop.run_frame(platform::MainLoop::kFrameTime);
            }
            if (!answered) {
                std::fprintf(stderr, "soak: game %llu: no answer button took a press after %d pieces\n",
                             static_cast<unsigned long long>(seed), figures.pieces);
                break;
            }
            ++figures.questions;
            for (int frame = 0; frame < 60 * 10 && field.get_current_piece() && !field.has_ended(); ++frame) {
                loop.run_frame(platform::MainLoop::kFrameTime);
            }
            ++figures.pieces;
            if (figures.pieces % 50 == 0) {
                platform::RecordingCanvas canvas;
                renderer.render(loop.root(), canvas);
            }
        }
        figures.score = field.get_score();
        figures.capped = !field.has_ended();
        // The game-over dialog shows; let its sounds and animations run a moment.
        for (int frame = 0; frame < 30; ++frame) loop.run_frame(platform::MainLoop::kFrameTime);
        return figures;
    }
};

long peak_rss_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    // As in the program, whose memory it measures.
    platform::return_large_blocks_to_the_system();
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const bool on_screen = argc <= 2 || std::string(argv[2]) != "playfield";
    const auto located = platform::ResourceTree::locate(platform::sdl::executable_dir());
    const fs::path resources = argc > 3 ? fs::path(argv[3]) : located.value_or(fs::path("."));
    std::error_code ec;
    const fs::path user_dir = fs::temp_directory_path(ec) / ("blockquiz-soak-" + std::to_string(::getpid()));
    fs::remove_all(user_dir, ec);

    const auto started = std::chrono::steady_clock::now();
    std::vector<GameFigures> results;
    int theme_changes = 0;
    std::size_t theme_count = 0, highscores = 0;
    {
        platform::ManualClock clock;
        platform::MainLoop loop(clock, 20260101);
        const auto& tree = loop.attach(std::make_unique<platform::ResourceTree>(resources));
        loop.attach(std::make_unique<platform::UserDataFolder>(user_dir));
        auto& images = loop.attach<platform::ImageLoader>(std::make_unique<platform::sdl::SdlImageLoader>());
        loop.attach(std::make_unique<platform::AudioMixer>(platform::sdl::SdlMixer::open()));
        loop.attach<platform::InputSink>(std::make_unique<platform::InputRouter>(loop));
        loop.attach<platform::TextMetrics>(std::make_unique<platform::FixedTextMetrics>());
        loop.attach(std::make_unique<platform::Viewport>()).set_visible_size(platform::Viewport::kDesignSize);
        auto& screens = loop.attach(std::make_unique<platform::ScreenService>(loop, tree, &images));
        game::register_game_behaviours(screens.behaviours());
        auto& sound = loop.root().add_child<game::SoundManager>();
        auto& questions = loop.root().add_child<game::QuestionManager>();
        auto& themes = loop.root().add_child<game::ThemeManager>();
        loop.run_frame(platform::MainLoop::kFrameTime);
        theme_count = themes.get_all_themes().size();

        PlayfieldSession playfield_session;
        ScreenSession screen_session;
        GameSession& session = on_screen ? static_cast<GameSession&>(screen_session) : playfield_session;
        for (int g = 0; g < games; ++g) {
            // Between games: another theme dresses the game, the selection changes, a volume moves.
            if (theme_count > 0) {
                themes.apply_theme(themes.get_all_themes()[static_cast<std::size_t>(g) % theme_count].get());
                ++theme_changes;
                std::vector<std::string> active;
                for (std::size_t t = 0; t <= static_cast<std::size_t>(g) % 3 && t < theme_count; ++t) {
                    active.push_back(questions.get_available_themes().empty()
                                         ? std::string()
                                         : questions.get_available_themes()[(static_cast<std::size_t>(g) + t) %
                                                                            questions.get_available_themes().size()]);
                }
                questions.set_active_themes(active);
            }
            if (g % 10 == 9) questions.toggle_difficulty(1 + g % 3);
            sound.set_music_volume((g % 11) / 10.0);
            results.push_back(session.play(loop, static_cast<std::uint64_t>(g + 1)));
        }
        highscores = game::HighscoreStore::ensure_min_entries(loop.backend<platform::UserDataFolder>()).size();
    }
    fs::remove_all(user_dir, ec);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    long questions = 0, pieces = 0, rows = 0, fills = 0, capped = 0;
    std::int64_t best = 0;
    for (const GameFigures& f : results) {
        questions += f.questions;
        pieces += f.pieces;
        rows += f.rows;
        fills += f.bonus_fills;
        capped += f.capped ? 1 : 0;
        best = std::max(best, f.score);
    }
    std::printf("soak: %s\n", on_screen ? "on the game screen" : "on the playfield");
    std::printf("soak: %zu games on %zu themes (%d theme changes) in %.1f s\n", results.size(), theme_count,
                theme_changes, seconds);
    std::printf("soak: %ld questions, %ld pieces placed, best score %lld, %ld games stopped at the cap of %d pieces\n",
                questions, pieces, static_cast<long long>(best), capped, PlayfieldSession::kPieceCap);
    if (!on_screen) std::printf("soak: %ld rows cleared, %ld bonus fills\n", rows, fills);
    std::printf("soak: high score list holds %zu entries; peak memory %ld kB\n", highscores, peak_rss_kb());
    return 0;
}
