#include "app/application.h"

#include "screens/game/main_screen.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/io/resource_tree.h"
#include "platform/io/user_data_folder.h"
#include "platform/scene/screen_service.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/ui/input_router.h"
#include "quiz/name_forms.h"
#include "quiz/question_manager.h"
#include "quiz/theme_folders.h"
#include "screens/game_behaviours.h"
#include "screens/landing_page.h"
#include "screens/name_entry.h"
#include "screens/player_picker.h"
#include "storage/player_list.h"
#include "themes/own_theme_import.h"
#include "themes/theme_manager.h"
#if BLOCKQUIZ_SPEECH
#include "platform/espeak/espeak_synthesizer.h"
#endif

#ifndef BLOCKQUIZ_INSTALL_DATA_DIR
#define BLOCKQUIZ_INSTALL_DATA_DIR ""
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLandingPage = "scenes/main/landing_page";
constexpr const char* kGameScreen = "scenes/main/main";
constexpr const char* kIcon = "resources/icon/blockquiz-256.png";
// Frames drawn before a screenshot is taken: enough for fades and the first question.
constexpr int kScreenshotFrames = 45;

// A new empty folder for a run that must not touch the player's files.
std::optional<fs::path> make_scratch_folder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "blockquiz-XXXXXX").string();
    if (ec) return std::nullopt;
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    return fs::path(pattern);
}

}  // namespace

fs::path Application::installed_data_dir() { return fs::path(BLOCKQUIZ_INSTALL_DATA_DIR); }

Application::Application(CommandLine options) : options_(std::move(options)) {}

Application::~Application() {
    // The window leaves the loop before the loop goes; textures that outlive the renderer know
    // it is gone and leave their freeing to SDL.
    backend_.reset();
    loop_.reset();
    if (scratch_folder_) {
        std::error_code ec;
        fs::remove_all(*scratch_folder_, ec);
    }
}

std::optional<fs::path> Application::find_data() const {
    if (options_.data_dir) {
        std::error_code ec;
        const fs::path dir = fs::absolute(*options_.data_dir, ec);
        if (!ec && fs::is_directory(dir / "resources", ec) && fs::is_directory(dir / "scenes", ec)) return dir;
        std::fprintf(stderr, "blockquiz: %s holds no resources/ and scenes/ folders\n",
                     options_.data_dir->string().c_str());
        return std::nullopt;
    }
    if (auto found = platform::ResourceTree::locate(platform::sdl::executable_dir(), installed_data_dir())) return found;
    std::fprintf(stderr, "blockquiz: no game data found beside the program or in %s; try --data DIR\n",
                 installed_data_dir().string().c_str());
    return std::nullopt;
}

bool Application::open_window(const platform::ResourceTree& resources) {
    platform::sdl::WindowOptions window;
    window.size = options_.size;
    window.fullscreen = options_.fullscreen.value_or(false);
    if (options_.screenshot) {
        window.offscreen = true;
        window.software = true;
        window.vsync = false;
        if (window.size.x == 0) window.size = {1080, 1920};
    }
    if (const auto icon_file = resources.resolve(kIcon); icon_file && resources.file_exists(kIcon)) {
        if (platform::ImageRef icon = platform::sdl::SdlImageLoader().load(*icon_file)) window.icon = *icon;
    }
    backend_ = platform::sdl::SdlBackend::open(*loop_, resources, window);
    if (backend_) backend_->set_background(game::MainScreen::BACKDROP_COLOR);
    return backend_ != nullptr;
}

void Application::start_services() {
    // The three services live for the whole run and have started before the first screen;
    // the sound service needs neither of the others, and the theme service's start only
    // records a path with the question service, so their order is free.
    platform::Element& root = loop_->root();
    root.add_child<game::SoundManager>();
    root.add_child<game::QuestionManager>();
    root.add_child<game::ThemeManager>();
    if (options_.debug) loop_->service<game::QuestionManager>("QuestionManager")->set_show_question_ids(true);
}

void Application::reload_user_file(std::string_view name) {
    // The high score list is read afresh at every use; the settings are kept in memory.
    if (name == game::SoundManager::SETTINGS_PATH) {
        if (auto* sound = loop_->service<game::SoundManager>("SoundManager")) sound->reload_settings();
    } else if (name == game::QuestionManager::SETTINGS_FILE) {
        if (auto* questions = loop_->service<game::QuestionManager>("QuestionManager")) questions->reload_settings();
    } else if (name == game::ThemeManager::SETTINGS_FILE) {
        // The theme another tab chose dresses this one too, the open game screen included.
        if (auto* themes = loop_->service<game::ThemeManager>("ThemeManager")) themes->reload_preference();
    }
}

std::optional<std::string> Application::user_file_as_kept(std::string_view name) {
    if (name == game::SoundManager::SETTINGS_PATH) {
        if (auto* sound = loop_->service<game::SoundManager>("SoundManager")) return sound->settings_text();
    } else if (name == game::QuestionManager::SETTINGS_FILE) {
        if (auto* questions = loop_->service<game::QuestionManager>("QuestionManager")) return questions->settings_text();
    }
    return std::nullopt;
}

std::vector<std::string_view> Application::user_files_kept() {
    return {game::SoundManager::SETTINGS_PATH, game::QuestionManager::SETTINGS_FILE};
}

bool Application::choose_theme(const std::string& name) {
    auto* themes = loop_->service<game::ThemeManager>("ThemeManager");
    auto* questions = loop_->service<game::QuestionManager>("QuestionManager");
    if (!themes) return false;
    const std::string wanted = game::lower_case(name);
    for (const auto& theme : themes->get_all_themes()) {
        fs::path folder = fs::path(theme->folder_path).parent_path();
        if (game::lower_case(theme->theme_name) == wanted || game::lower_case(folder.filename().string()) == wanted) {
            themes->apply_theme(theme.get());
            // The questions come from the theme shown, as after choosing it alone.
            if (questions) questions->set_active_themes({game::lower_case(theme->theme_name)});
            return true;
        }
    }
    std::string known;
    for (const auto& theme : themes->get_all_themes()) known += (known.empty() ? "" : ", ") + theme->theme_name;
    std::fprintf(stderr, "blockquiz: no theme named '%s' (themes: %s)\n", name.c_str(),
                 known.empty() ? "none" : known.c_str());
    return false;
}

std::optional<fs::path> Application::choose_user_folder() {
    if (!options_.screenshot) {
        const fs::path own = platform::sdl::user_data_path();
        struct stat info {};
        // Only a folder the player owns holds the player's files.
        if (!own.empty() && ::stat(own.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()) {
            return own;
        }
        stand_in_reason_ = own.empty() ? "no data folder of the player's own (HOME or XDG_DATA_HOME unusable)"
                                       : own.string() + " is no folder of the player's own";
    }
    // A screenshot must not touch the player's files; a run without a folder of its own gets a
    // private one that nobody else can have planted, removed at the end.
    scratch_folder_ = make_scratch_folder();
    return scratch_folder_;
}

bool Application::open_first_screen() {
    const bool game = options_.screen == CommandLine::Screen::Game;
    const auto errors = screens_->change_to(game ? kGameScreen : kLandingPage);
    if (errors.empty()) return true;
    std::fprintf(stderr, "blockquiz: the %s does not build:\n", game ? "game screen" : "start screen");
    for (const std::string& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
    return false;
}

int Application::run() {
    if (const auto failed = start()) return *failed;
    if (options_.screenshot) return take_screenshot();
    return loop_->run();
}

void Application::frames(int count) {
    for (int i = 0; i < count && !loop_->quitting(); ++i) loop_->run_frame(platform::MainLoop::kFrameTime);
}

std::optional<int> Application::start() {
    const auto data = find_data();
    if (!data) return 1;

    const auto user_folder = choose_user_folder();
    if (!user_folder) {
        std::fprintf(stderr, "blockquiz: cannot make a temporary folder\n");
        return 1;
    }

    loop_ = std::make_unique<platform::MainLoop>(clock_);
    auto tree = std::make_unique<platform::ResourceTree>(*data);
    // The player's own themes are read from the real user folder also for a screenshot, so an
    // author sees the theme they are making.
    // Without a data folder of the player's own there are no own themes either.
    if (const fs::path own = platform::sdl::user_data_path(); !own.empty()) {
        tree->mount(game::ThemeFolders::OWN_PATH, own / "themes");
    }
    // The loop owns the tree; everything that keeps a reference to it takes that one.
    const platform::ResourceTree& resources = loop_->attach(std::move(tree));
    if (!open_window(resources)) return 1;
    auto& folder = loop_->attach(std::make_unique<platform::UserDataFolder>(*user_folder));
    if (user_file_listener_) folder.set_change_listener(user_file_listener_);
    // Writers killed before their rename leave their temporary files; nobody else removes them.
    folder.remove_stale_temp_files();
    save_notice_ = std::make_unique<SaveNotice>(*loop_);
    if (!stand_in_reason_.empty()) save_notice_->tell(stand_in_reason_);
    // A read-only or full folder: the game plays on, and the player learns that nothing is kept.
    if (!options_.screenshot) {
        folder.set_failure_listener([this](const std::string& error) {
            loop_->log().error(error);
            save_notice_->tell(error);
        });
    }
    auto& images = loop_->attach<platform::ImageLoader>(std::make_unique<platform::sdl::SdlImageLoader>());
    // A screenshot stays silent; without a sound device the game runs silent too.
    std::unique_ptr<platform::sdl::SdlMixer> sound_output = options_.screenshot ? nullptr : platform::sdl::SdlMixer::open();
    platform::sdl::SdlMixer* sounds = sound_output.get();
    loop_->attach(std::make_unique<platform::AudioMixer>(std::move(sound_output)));
    // Own themes picked as one file (the browser's "Eigenes Thema laden") go through the
    // checker with the program's own decoders, into the own themes folder the tree reads.
    if (const fs::path own = platform::sdl::user_data_path(); !own.empty()) {
        game::OwnThemeImport::Probes probes;
        probes.images = &images;
        // The mixer lives in the loop as long as the importer does.
        if (sounds) probes.sound_problem = [sounds](const fs::path& file) { return sounds->problem(file); };
        loop_->attach(std::make_unique<game::OwnThemeImport>(*data, own / "themes", std::move(probes)));
    }
#if BLOCKQUIZ_SPEECH
    // Without the library or its German voice the game runs on and offers no reading aloud.
    loop_->attach<platform::SpeechSynthesizer>(std::make_unique<platform::espeak::EspeakSynthesizer>());
#endif
    loop_->attach<platform::InputSink>(std::make_unique<platform::InputRouter>(*loop_));
    screens_ = &loop_->attach(std::make_unique<platform::ScreenService>(*loop_, resources, &images));
    game::register_game_behaviours(screens_->behaviours());
    if (backends_listener_) backends_listener_(*loop_);

    if (options_.screenshot && !options_.player.empty()) {
        // The screenshot's player lives in its temporary folder, as if a child had added it.
        game::PlayerList players;
        players.add(options_.player);
        players.set_current(options_.player);
        players.save(&folder);
    }
    start_services();
    if (options_.screenshot && !options_.theme.empty() && !choose_theme(options_.theme)) return 2;
    if (!open_first_screen()) return 1;
    return std::nullopt;
}

void Application::open_asked_window() {
    auto* page = dynamic_cast<game::LandingPage*>(screens_->current());
    if (!page) return;
    switch (options_.screen) {
        case CommandLine::Screen::Players: page->_on_player_pressed(); break;
        case CommandLine::Screen::Keyboard:
            page->_on_player_pressed();
            if (auto* picker = dynamic_cast<game::PlayerPicker*>(page->find_child("PlayerPicker"))) {
                picker->_on_new_player_pressed();
            }
            break;
        case CommandLine::Screen::Progress: page->_on_progress_pressed(); break;
        default: break;
    }
}

int Application::take_screenshot() {
    // The start screen is current after its first frame; a window asked for opens then.
    frames(1);
    open_asked_window();
    frames(kScreenshotFrames - 1);
    // Asked to end (SIGTERM) while drawing or encoding: no picture, and the temporary user
    // folder goes with the application as after every screenshot.
    const auto stop = [] { return platform::sdl::SdlBackend::quit_requested(); };
    if (loop_->quitting() || stop()) {
        std::fprintf(stderr, "blockquiz: stopped before %s was written\n", options_.screenshot->string().c_str());
        return 1;
    }
    std::string error;
    if (!backend_->window().save_screenshot(*options_.screenshot, &error, stop)) {
        std::fprintf(stderr, "blockquiz: cannot write the screenshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
