// Blockquiz in the browser: the same program as on the desktop. It starts once the player's
// files are loaded from the browser's storage, copies every change back there, and runs from
// the browser's animation frames. Reading aloud is left out (no speech synthesiser here), so
// the game hides its speaker button.
#include <emscripten.h>

#include <memory>

#include "app/application.h"
#include "app/web/web_page.h"
#include "platform/sdl/sdl_window.h"
#include "platform/web/animation_frames.h"
#include "platform/web/browser_download.h"
#include "platform/web/browser_storage.h"

namespace {

// Everything the running page holds; owned by the animation-frame callback.
struct WebProgram {
    explicit WebProgram(std::unique_ptr<platform::web::BrowserStorage> store)
        : storage(std::move(store)), application(app::CommandLine{}) {}
    // Outlives the program: services may still save while the tree goes.
    std::unique_ptr<platform::web::BrowserStorage> storage;
    app::Application application;
    bool first_frame_reported = false;
};

void start(std::unique_ptr<platform::web::BrowserStorage> storage) {
    app::web::report_stage("storage-loaded");
    auto program = std::make_shared<WebProgram>(std::move(storage));
    program->application.on_user_file_changed(
        [store = program->storage.get()](std::string_view) { store->persist(); });
    if (program->application.start()) {
        app::web::report_failure("Das Spiel konnte nicht starten.");
        return;
    }
    app::web::report_stage("started");
    // Files the player takes away (the learning table) come as downloads.
    program->application.loop().attach<platform::FileOffer>(std::make_unique<platform::web::BrowserDownload>());
    app::web::expose_game(program->application.loop(), program->application.backend());
    platform::web::run_animation_frames([program] {
        platform::MainLoop& loop = program->application.loop();
        const double started = emscripten_get_now();
        // A still page runs no frame and draws nothing until input or the next due time.
        if (loop.run_clock_frame_if_due()) app::web::report_frame_time(emscripten_get_now() - started);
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
