// Blockquiz in the browser: the same program as on the desktop. It starts once the player's
// files are loaded from the browser's storage, copies every change back there, and runs from
// the browser's animation frames. Reading aloud goes through the browser's own speech
// synthesis.
#include <emscripten.h>

#include <memory>

#include "app/application.h"
#include "app/web/web_page.h"
#include "platform/io/user_data_folder.h"
#include "platform/scene/screen_service.h"
#include "platform/sdl/screen_scale.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_window.h"
#include "screens/game/main_screen.h"
#include "storage/user_file_merge.h"
#include "themes/own_theme_import.h"
#include "platform/web/animation_frames.h"
#include "platform/web/browser_download.h"
#include "platform/web/browser_file_pick.h"
#include "platform/web/browser_speech.h"
#include "platform/web/browser_storage.h"

namespace {

// Tells the page when its top left corner stops or starts being free of the game: always in a
// bar beside the design (a window wider than the design's proportions), and on the start
// screen, whose corner shows only sky; elsewhere the game's own texts and buttons reach it.
class FreeCornerReport final {
public:
    void update(platform::MainLoop& loop, platform::sdl::SdlBackend& backend) {
        const platform::sdl::ScreenScale scale(backend.window().output_size());
        const double bar_points = scale.origin().x / backend.window().pixels_per_point().x;
        const auto* screens = loop.backend<platform::ScreenService>();
        const bool on_start_screen = screens && screens->current_path() == game::MainScreen::LANDING_PAGE;
        const bool free = bar_points >= BUTTON_ROOM || on_start_screen;
        if (reported_ && free == free_) return;
        reported_ = true;
        free_ = free;
        app::web::report_free_corner(free);
    }

private:
    // The page's button with its margin, in CSS pixels.
    static constexpr double BUTTON_ROOM = 48.0;
    bool reported_ = false;
    bool free_ = false;
};

// Everything the running page holds; owned by the animation-frame callback.
struct WebProgram {
    explicit WebProgram(std::unique_ptr<platform::web::BrowserStorage> store)
        : storage(std::move(store)), application(app::CommandLine{}) {}
    // Outlives the program: services may still save while the tree goes.
    std::unique_ptr<platform::web::BrowserStorage> storage;
    app::Application application;
    bool first_frame_reported = false;
    FreeCornerReport free_corner;
};

void start(std::unique_ptr<platform::web::BrowserStorage> storage) {
    app::web::report_stage("storage-loaded");
    auto program = std::make_shared<WebProgram>(std::move(storage));
    platform::web::BrowserStorage& store = *program->storage;
    program->application.on_user_file_changed([&store](std::string_view name) { store.changed(name); });
    store.set_merge_rule(&game::UserFileMerge::merge);
    // The program outlives the storage's reports: both go only with the page.
    store.on_changed_outside([app = &program->application](std::string_view name) { app->reload_user_file(name); });
    // The browser's voice, there before the sound service looks for one.
    program->application.on_backends_attached([](platform::MainLoop& loop) {
        loop.attach<platform::SpeechVoice>(std::make_unique<platform::web::BrowserSpeech>());
    });
    if (program->application.start()) {
        app::web::report_failure("Das Spiel konnte nicht starten.");
        return;
    }
    app::web::report_stage("started");
    // A settings file not stored yet holds the defaults for now: another tab's file is merged
    // with them in mind, so only the values changed here count as changes.
    if (const auto* folder = program->application.loop().backend<platform::UserDataFolder>()) {
        for (const std::string_view name : app::Application::user_files_kept()) {
            if (folder->exists(name)) continue;
            if (const auto text = program->application.user_file_as_kept(name)) store.know_version(name, *text);
        }
    }
    // Files the player takes away (the learning table) come as downloads.
    program->application.loop().attach<platform::FileOffer>(std::make_unique<platform::web::BrowserDownload>());
    // Own themes come from the device through the browser's file chooser, and stay in the
    // site's storage: each one loaded or removed is stored whole.
    program->application.loop().attach<platform::FilePick>(
        std::make_unique<platform::web::BrowserFilePick>(program->application.loop()));
    if (auto* importer = program->application.loop().backend<game::OwnThemeImport>()) {
        importer->on_changed([&store](const std::string& folder, bool) { store.theme_changed(folder); });
    }
    app::web::expose_game(program->application.loop(), program->application.backend());
    platform::web::run_animation_frames([program] {
        platform::MainLoop& loop = program->application.loop();
        const double started = emscripten_get_now();
        // A still page runs no frame and draws nothing until input or the next due time.
        if (loop.run_clock_frame_if_due()) {
            app::web::report_frame_time(emscripten_get_now() - started);
            program->free_corner.update(loop, program->application.backend());
        }
        if (!program->first_frame_reported) {
            program->first_frame_reported = true;
            app::web::report_first_frame();
        }
        if (!loop.quitting()) return true;
        app::web::report_stopped();
        return false;
    });
}

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
    app::web::report_stage("main");
    // A refused store leaves the folder empty: the game starts with its defaults.
    platform::web::BrowserStorage::open(
        platform::sdl::user_data_path(),
        [](std::unique_ptr<platform::web::BrowserStorage> storage, bool /*stored*/) { start(std::move(storage)); });
    return 0;
}
