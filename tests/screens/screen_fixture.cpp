/*
 * Builds the game for tests without a window: fixed text metrics, silent sound that notes what was
 * played, and a pointer and keyboard driven by calls. GameTree copies the shipped data without the
 * themes into a folder of its own, which a test can fill and then pass to ScreenFixture. The
 * fixture attaches the platform services to the loop before the game's services and the first
 * screen use them. open, tap, key and digit each end with a step, so their effect can be checked
 * at once. open_window adds a real SDL window when pixels are needed.
 */
#include "screens/screen_fixture.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/silent_output.h"
#include "platform/draw/fixed_text_metrics.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/ui/text_control.h"
#include "screens/game_behaviours.h"
#include "screens/game/main_screen.h"

#include <SDL_hints.h>

namespace testing_support {

using namespace platform;

namespace {
// Plays nothing, like the output without a sound device, and notes the file of every start.
class RecordingOutput final : public AudioOutput {
public:
    // The list is shared with the fixture, which can still read it after the mixer has taken over
    // this output.
    explicit RecordingOutput(std::shared_ptr<std::vector<std::string>> played) : played_(std::move(played)) {}
    // The mixer plays only streams that name this output as their decoder.
    AudioStreamRef load(const std::filesystem::path& file) override {
        // The silent output decides whether the file can be loaded; its stream is then replaced by
        // one that names this object. A refused file gives null.
        return silent_.load(file) ? std::make_shared<AudioStream>(file, nullptr, this) : nullptr;
    }
    AudioStreamRef load_pcm(const std::vector<std::int16_t>& samples, int sample_rate) override {
        // Samples have no file, so speech appears in the list of played sounds as "speech.pcm".
        return silent_.load_pcm(samples, sample_rate) ? std::make_shared<AudioStream>("speech.pcm", nullptr, this) : nullptr;
    }
    int open_voice() override { return silent_.open_voice(); }
    void close_voice(int voice) override { silent_.close_voice(voice); }
    void play(int voice, const AudioStreamRef& stream) override {
        // Notes the file name without its folder. A null stream is not noted but is still passed
        // on.
        if (stream) played_->push_back(stream->source().filename().string());
        silent_.play(voice, stream);
    }
    void stop(int voice) override { silent_.stop(voice); }
    bool is_playing(int voice) const override { return silent_.is_playing(voice); }
    double position(int voice) const override { return silent_.position(voice); }
    void set_gain(int voice, double gain) override { silent_.set_gain(voice, gain); }

private:
    SilentOutput silent_;
    std::shared_ptr<std::vector<std::string>> played_;
};
}  // namespace

GameTree::GameTree() {
    namespace fs = std::filesystem;
    const fs::path data = BQ_DATA_DIR;
    // Everything shipped but the themes, which each test brings itself.
    for (const char* part : {"scenes", "resources"}) {
        for (auto it = fs::recursive_directory_iterator(data / part); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path relative = fs::relative(it->path(), data);
            if (relative.generic_string().starts_with("resources/themes")) {
                // A folder is visited before its contents, so this keeps the walk out of the
                // themes altogether; `continue` still advances the iterator.
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_directory()) {
                fs::create_directories(root() / relative);
            } else if (it->is_regular_file()) {
                fs::create_directories((root() / relative).parent_path());
                fs::copy_file(it->path(), root() / relative, fs::copy_options::overwrite_existing);
            }
        }
    }
    fs::create_directories(root() / "resources/themes");
    // The landing page is another screen's; a plain stand-in serves where it is not shipped yet.
    if (!fs::exists(root() / "scenes/main/landing_page.scene")) {
        write("scenes/main/landing_page.scene", R"({ "type": "panel", "name": "LandingPage" })");
    }
}

// `shipped` is relative to the shipped data and `relative` to this tree. An existing target is
// replaced, and a missing source throws.
void GameTree::copy_shipped(const std::filesystem::path& shipped, const std::filesystem::path& relative) const {
    std::filesystem::create_directories((root() / relative).parent_path());
    std::filesystem::copy_file(std::filesystem::path(BQ_DATA_DIR) / shipped, root() / relative,
                               std::filesystem::copy_options::overwrite_existing);
}

ScreenFixture::ScreenFixture(const std::filesystem::path& resource_root, const std::filesystem::path& user_folder,
                             std::uint64_t seed, Vec2 visible_size, std::unique_ptr<SpeechSynthesizer> synthesizer)
    : env_(resource_root, user_folder, seed) {
    MainLoop& l = loop();
    // The loop owns the router. attach returns it as an InputSink, so the cast recovers the type
    // whose pointer, key and text calls the tests need.
    router_ = static_cast<InputRouter*>(&l.attach<InputSink>(std::make_unique<InputRouter>(l)));
    l.attach<TextMetrics>(std::make_unique<FixedTextMetrics>());
    viewport_ = &l.attach(std::make_unique<Viewport>());
    viewport_->set_visible_size(visible_size);
    auto& images = l.attach<ImageLoader>(std::make_unique<sdl::SdlImageLoader>());
    l.attach(std::make_unique<AudioMixer>(std::make_unique<RecordingOutput>(played_)));
    // Without a synthesizer none is attached, and the game runs as on a device that cannot speak.
    if (synthesizer) l.attach<SpeechSynthesizer>(std::move(synthesizer));
    screens_ = &l.attach(std::make_unique<ScreenService>(l, *l.backend<ResourceTree>(), &images));
    game::register_game_behaviours(screens_->behaviours());
    // The three services, as the program starts them before the first screen.
    l.root().add_child<game::SoundManager>();
    l.root().add_child<game::QuestionManager>();
    l.root().add_child<game::ThemeManager>();
}

// The backend was opened on the loop inside `env_`, so it is closed here, before the members are
// destroyed.
ScreenFixture::~ScreenFixture() { backend_.reset(); }

// Returns null if no window could be opened. The fixture keeps the ownership, so the pointer must
// not be deleted.
sdl::SdlBackend* ScreenFixture::open_window(Vec2i pixels) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    sdl::WindowOptions options;
    options.size = pixels;
    options.software = true;
    options.vsync = false;
    backend_ = sdl::SdlBackend::open(loop(), *loop().backend<ResourceTree>(), options);
    if (backend_) backend_->set_background(game::MainScreen::BACKDROP_COLOR);
    return backend_.get();
}

// Each loading error becomes a test failure, and the result is then null. Otherwise one step
// passes before the screen is returned.
Element* ScreenFixture::open(std::string_view path, const ScreenService::Setup& setup) {
    const auto errors = screens_->change_to(path, setup);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    if (!errors.empty()) return nullptr;
    step();
    return screen();
}

Element* ScreenFixture::find(std::string_view name) { return loop().root().find_descendant(name); }

// False for a hidden control and also for one that does not exist, so a misspelt name passes a
// check that something is not shown.
bool ScreenFixture::shows(std::string_view name) {
    const Element* e = find(name);
    return e && e->is_visible_in_tree();
}

// Empty text and a missing control both give an empty string.
std::string ScreenFixture::text_of(std::string_view name) {
    if (const auto* t = find_as<TextControl>(name)) return t->text();
    return {};
}

// True means only that a tap was sent to the middle of the control. Whether it is visible or
// covered by another is not checked.
bool ScreenFixture::press(std::string_view name) {
    auto* control = find_as<Control>(name);
    if (!control) {
        ADD_FAILURE() << "no control named " << name;
        return false;
    }
    const Rect2 r = control->global_rect();
    tap(r.position + r.size / 2.0);
    return true;
}

void ScreenFixture::tap(Vec2 at) {
    router_->pointer({PointerEvent::Type::Down, at, {}, false});
    router_->pointer({PointerEvent::Type::Up, at, {}, false});
    step();
}

void ScreenFixture::key(Key k) {
    router_->key({k, true, false});
    router_->key({k, false, false});
    step();
}

void ScreenFixture::digit(int digit) {
    KeyEvent event;
    event.key = Key::Digit;
    event.digit = digit;
    // The same event goes out twice, pressed and then released. The first time relies on the
    // default of `pressed` in KeyEvent.
    router_->key(event);
    event.pressed = false;
    router_->key(event);
    step();
}

}  // namespace testing_support
