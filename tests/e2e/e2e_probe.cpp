// Plays the program's screens in-process, on the same data and at the same window size as the
// end-to-end test's real window, and prints where each control the test clicks lies, in window
// pixels, as JSON. The layout comes from the real descriptions, behaviours and font metrics, so
// the test clicks where a player would see the controls.
//
//   e2e_probe DATA_DIR WIDTHxHEIGHT [SEED]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/clock.h"
#include "platform/core/main_loop.h"
#include "platform/io/json.h"
#include "platform/io/resource_tree.h"
#include "platform/io/user_data_folder.h"
#include "platform/scene/screen_service.h"
#include "platform/sdl/screen_scale.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/control.h"
#include "platform/ui/input_router.h"
#include "platform/ui/window.h"
#include "quiz/question_manager.h"
#include "screens/game_behaviours.h"
#include "screens/game/main_screen.h"
#include "themes/theme_manager.h"
#include "screens/theme_selector.h"
#if BLOCKQUIZ_SPEECH
#include "platform/espeak/espeak_synthesizer.h"
#endif

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Holds a whole running program behind a few helpers: main opens a screen, lets frames pass with
// run, looks controls up with find, presses them and turns their places into window pixels with
// where and box. Call ok() first, since the other helpers rely on what the constructor set up.
class Probe {
public:
    Probe(const fs::path& data, Vec2i pixels, std::uint64_t seed) : loop_(clock_, seed), scale_(pixels) {
        char pattern[] = "/tmp/blockquiz-probe-XXXXXX";
        if (::mkdtemp(pattern)) user_ = pattern;
        sdl::WindowOptions options;
        // The same size goes to the backend and to scale_, because where() and box() convert with
        // scale_ and would otherwise report places for another window.
        options.size = pixels;
        options.software = true;
        options.vsync = false;
        options.offscreen = true;
        const ResourceTree tree(data);
        backend_ = sdl::SdlBackend::open(loop_, tree, options);
        // Leaves router_ and screens_ null, which ok() reports and main turns into exit code 1.
        if (!backend_) return;
        loop_.attach(std::make_unique<ResourceTree>(tree));
        // An empty folder made for this run, so saved settings or scores from elsewhere cannot
        // change what the screens show.
        loop_.attach(std::make_unique<UserDataFolder>(user_));
        auto& images = loop_.attach<ImageLoader>(std::make_unique<sdl::SdlImageLoader>());
        loop_.attach(std::make_unique<AudioMixer>());
#if BLOCKQUIZ_SPEECH
        // As in the program: with a voice, the options window shows no note that reading aloud
        // cannot work, and its controls sit where the program shows them.
        loop_.attach<SpeechSynthesizer>(std::make_unique<espeak::EspeakSynthesizer>());
#endif
        // Attached under its base type, so the loop hands back an InputSink; the cast regains the
        // router, whose pointer() press() calls.
        router_ = static_cast<InputRouter*>(&loop_.attach<InputSink>(std::make_unique<InputRouter>(loop_)));
        // Takes the resource tree back out of the loop, so the tree must be attached before this
        // line.
        screens_ = &loop_.attach(std::make_unique<ScreenService>(loop_, *loop_.backend<ResourceTree>(), &images));
        // Must come before main opens the first screen, whose controls get their behaviours from
        // this registry.
        game::register_game_behaviours(screens_->behaviours());
        loop_.root().add_child<game::SoundManager>();
        loop_.root().add_child<game::QuestionManager>();
        loop_.root().add_child<game::ThemeManager>();
    }
    // The backend is closed while loop_, which it was opened on, still exists; members are
    // destroyed only after this body. The folder goes last, and the error code keeps a failed
    // removal from throwing.
    ~Probe() {
        backend_.reset();
        std::error_code ec;
        if (!user_.empty()) fs::remove_all(user_, ec);
    }

    bool ok() const { return backend_ && screens_; }
    MainLoop& loop() { return loop_; }
    ScreenService& screens() { return *screens_; }
    void run(double seconds) {
        // Steps simulated time in whole frames without waiting for it to pass. The last frame may
        // overshoot the span, and a span of 0 runs none.
        for (double t = 0; t < seconds; t += MainLoop::kFrameTime) loop_.run_frame(MainLoop::kFrameTime);
    }

    Control* find(Element& below, std::string_view name) { return dynamic_cast<Control*>(below.find_descendant(name)); }
    // The centre of a control, or a point at a fraction of its width, in window pixels.
    Json where(const Control* c, double x_fraction = 0.5) const {
        // A missing control becomes null in the output, so one absent name does not stop the rest
        // from being reported.
        if (!c) return nullptr;
        const Rect2 r = c->global_rect();
        const Vec2 design{r.position.x + r.size.x * x_fraction, r.position.y + r.size.y / 2.0};
        // Layout is in design units, the output in pixels. At 0.5 pixels per unit, a control at x
        // 100 with width 200 and fraction 0.25 gives 150 units, so pixel 75.
        const double s = scale_.pixels_per_unit();
        return Json::array({static_cast<int>(design.x * s), static_cast<int>(design.y * s)});
    }
    // A control's rectangle in window pixels: [x, y, width, height].
    Json box(const Control* c) const {
        if (!c) return nullptr;
        const Rect2 r = c->global_rect();
        const double s = scale_.pixels_per_unit();
        // Each number is cut to an integer by itself: x 10.6 and width 5.6 become 10 and 5.
        return Json::array({static_cast<int>(r.position.x * s), static_cast<int>(r.position.y * s),
                            static_cast<int>(r.size.x * s), static_cast<int>(r.size.y * s)});
    }
    void press(const Control* c) {
        if (!c) return;
        const Rect2 r = c->global_rect();
        // Stays in design units, unlike where(): the event goes straight to the router and never
        // passes through the window's scaling.
        const Vec2 at = r.position + r.size / 2.0;
        router_->pointer({PointerEvent::Type::Down, at, {}, false});
        router_->pointer({PointerEvent::Type::Up, at, {}, false});
        // Gives the screen a few frames to react, so the caller can look up what the press opened.
        run(0.1);
    }

private:
    ManualClock clock_;
    // Declared after clock_, which its constructor takes, and therefore destroyed before it.
    MainLoop loop_;
    sdl::ScreenScale scale_;
    std::string user_;
    std::unique_ptr<sdl::SdlBackend> backend_;
    // Not owned: this and screens_ point at objects that loop_ holds.
    InputRouter* router_ = nullptr;
    ScreenService* screens_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: e2e_probe DATA_DIR WIDTHxHEIGHT [SEED]\n");
        return 2;
    }
    int w = 0, h = 0;
    // Both numbers must be read and positive: "1280x720" passes, "1280" yields one number and ends
    // with code 2.
    if (std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return 2;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    Probe probe(argv[1], {w, h}, seed);
    if (!probe.ok()) return 1;
    Json out = Json::object();

    // An empty result means the screen opened; anything else ends the run.
    if (!probe.screens().change_to("scenes/main/landing_page").empty()) return 1;
    probe.run(0.2);
    Element* page = probe.loop().current_screen();
    for (const char* name : {"ButtonNewGame", "ButtonHighscore", "ButtonOptions", "ButtonTheme", "ButtonExit"}) {
        out["landing"][name] = probe.where(probe.find(*page, name));
    }
    Element& options = *page->find_child("OptionSelector");
    probe.press(probe.find(*page, "ButtonOptions"));
    for (const char* name : {"ButtonLeicht", "ButtonMittel", "ButtonSchwer", "ButtonShowAnswer", "BackButton"}) {
        // Searched below the window instead of the page, since several windows have a control
        // named BackButton.
        out["options"][name] = probe.where(probe.find(options, name));
    }
    out["options"]["MusicSlider25"] = probe.where(probe.find(options, "MusicSlider"), 0.25);
    out["options"]["SfxSlider75"] = probe.where(probe.find(options, "SfxSlider"), 0.75);
    // Closed directly, so the next press meets the landing page without this window.
    options.hide();
    probe.press(probe.find(*page, "ButtonHighscore"));
    Element& scores = *page->find_child("HighscoreMenu");
    out["highscores"]["BackButton"] = probe.where(probe.find(scores, "BackButton"));
    scores.hide();
    probe.press(probe.find(*page, "ButtonTheme"));
    auto& selector = *dynamic_cast<game::ThemeSelector*>(page->find_child("ThemeSelector"));
    out["themes"]["ButtonAllThemes"] = probe.where(probe.find(selector, "ButtonAllThemes"));
    out["themes"]["BackButton"] = probe.where(probe.find(selector, "BackButton"));
    for (const game::ThemeData* theme : selector.all_themes()) {
        out["themes"]["cards"][theme->theme_name] = probe.where(selector.theme_button(theme));
    }
    // Set first so that an empty selection prints as [] and the key is still there.
    out["themes"]["selected"] = Json::array();
    for (const game::ThemeData* theme : selector.selected_themes()) out["themes"]["selected"].push_back(theme->theme_name);
    selector.hide();

    probe.press(probe.find(*page, "ButtonNewGame"));
    probe.run(0.5);
    // Asked for anew, because page is the landing page; the cast fails if the game has not started
    // by now.
    auto* game_screen = dynamic_cast<game::MainScreen*>(probe.loop().current_screen());
    if (!game_screen) return 1;
    for (const char* name : {"ButtonAnswer1", "ButtonAnswer2", "ButtonAnswer3", "MenuButton"}) {
        out["game"][name] = probe.where(probe.find(*game_screen, name));
    }
    out["game"]["ScoreLabel"] = probe.box(probe.find(*game_screen, "ScoreLabel"));
    // With every answer correct, the first button is always right: count the answers until a
    // row is cleared.
    int answers = 0;
    // The limit ends the loop if no points ever come; each pass plays about 2.1 simulated seconds,
    // counting the wait inside press().
    while (game_screen->playfield() && game_screen->playfield()->get_score() == 0 && answers < 60) {
        probe.press(probe.find(*game_screen, "ButtonAnswer1"));
        ++answers;
        probe.run(2.0);
    }
    out["game"]["answers_until_points"] = answers;
    probe.press(probe.find(*game_screen, "MenuButton"));
    // Without a dialog, the output has no "leave_dialog" key at all.
    if (Element* dialog = game_screen->find_descendant("Dialog")) {
        out["leave_dialog"]["Ja"] = probe.where(probe.find(*dialog, "ButtonLeft"));
        out["leave_dialog"]["Nein"] = probe.where(probe.find(*dialog, "ButtonRight"));
        out["leave_dialog"]["window"] = probe.where(dynamic_cast<Control*>(dialog));

    }
    std::printf("%s\n", write_json(out).c_str());
    return 0;
}
