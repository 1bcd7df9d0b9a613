// Blockquiz in the browser: the same game as the desktop program. It starts once the player's
// files are loaded from the browser's storage and runs from the browser's animation frames.
#include <emscripten.h>

#include <memory>

#include "app/web/web_page.h"
#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/clock.h"
#include "platform/core/main_loop.h"
#include "platform/draw/canvas_item.h"
#include "platform/draw/text_layout.h"
#include "platform/io/resource_tree.h"
#include "platform/io/user_data_folder.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/ui/input_router.h"
#include "platform/web/animation_frames.h"
#include "platform/web/browser_storage.h"
#include "quiz/question_manager.h"
#include "themes/theme_manager.h"

namespace {

// Shown until the landing page exists: the game's name on a card in the middle of the screen.
class DemoCard final : public platform::CanvasItem {
public:
    void draw(platform::Canvas& canvas, const platform::Transform2D& transform, platform::Color tint) override {
        using platform::Color;
        static constexpr platform::Vec2 kCardSize{800, 400};
        const platform::Vec2 visible = loop()->backend<platform::Viewport>()->visible_size();
        canvas.fill_rect({{0, 0}, visible}, transform, Color::from_rgba8(0x2b, 0x3a, 0x67) * tint);
        const platform::StyleBox card{Color::from_rgba8(0xff, 0xc8, 0x3d), true, Color{}, 8.0, 48.0};
        const platform::Rect2 box{(visible - kCardSize) / 2.0, kCardSize};
        canvas.draw_style_box(card, box, transform, tint);
        const platform::TextStyle title{.size = 140, .outline_color = {0.1f, 0.1f, 0.3f, 1}, .outline_size = 8};
        platform::TextLayout(canvas.text_metrics(), title, "Blockquiz", box.size.x)
            .draw(canvas, title, box, platform::HAlign::Center, platform::VAlign::Center, transform, tint);
    }
};

// Everything the running page holds; owned by the animation-frame callback.
struct WebProgram {
    platform::SteadyClock clock;
    // Outlives the loop: services may still save while the tree goes.
    std::unique_ptr<platform::web::BrowserStorage> storage;
    platform::MainLoop loop{clock};
    // Goes before the loop, as the desktop program's window does.
    std::unique_ptr<platform::sdl::SdlBackend> backend;
    bool first_frame_reported = false;
};

// Starts the game once the player's files are in the folder, then runs it frame by frame.
void start(std::shared_ptr<WebProgram> program) {
    platform::MainLoop& loop = program->loop;
    auto& folder = loop.attach(std::make_unique<platform::UserDataFolder>(platform::sdl::user_data_path()));
    folder.set_change_listener([storage = program->storage.get()](std::string_view) { storage->persist(); });
    loop.attach<platform::ImageLoader>(std::make_unique<platform::sdl::SdlImageLoader>());
    // The browser keeps sound suspended until the first touch, click or key; the mixer's
    // streams wait with it, so the music starts from its beginning then.
    loop.attach(std::make_unique<platform::AudioMixer>(platform::sdl::SdlMixer::open()));
    loop.attach<platform::InputSink>(std::make_unique<platform::InputRouter>(loop));

    // The three services live for the whole run and have started before the first screen.
    loop.root().add_child<game::SoundManager>();
    loop.root().add_child<game::QuestionManager>();
    loop.root().add_child<game::ThemeManager>();
    loop.root().add_child<DemoCard>();
    app::web::expose_game(loop, *program->backend);

    platform::web::run_animation_frames([program] {
        const double started = emscripten_get_now();
        program->loop.run_clock_frame();
        app::web::report_frame_time(emscripten_get_now() - started);
        if (!program->first_frame_reported) {
            program->first_frame_reported = true;
            app::web::report_first_frame();
        }
        if (!program->loop.quitting()) return true;
        app::web::report_stopped();
        return false;
    });
}

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
    auto program = std::make_shared<WebProgram>();
    const auto data = platform::ResourceTree::locate(platform::sdl::executable_dir());
    if (!data) {
        app::web::report_failure("Die Spieldaten fehlen.");
        return 1;
    }
    const platform::ResourceTree resources(*data);
    program->backend = platform::sdl::SdlBackend::open(program->loop, resources);
    if (!program->backend) {
        app::web::report_failure("Der Browser kann das Spielfeld nicht zeichnen.");
        return 1;
    }
    program->loop.attach(std::make_unique<platform::ResourceTree>(resources));
    platform::web::BrowserStorage::open(
        platform::sdl::user_data_path(),
        [program](std::unique_ptr<platform::web::BrowserStorage> storage, bool /*stored*/) {
            program->storage = std::move(storage);
            start(program);
        });
    return 0;
}
