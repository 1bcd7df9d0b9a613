// Blockquiz: opens the window and runs the main loop.
#include <cstdio>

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
#include "quiz/question_manager.h"
#include "themes/theme_manager.h"
#if BLOCKQUIZ_SPEECH
#include "platform/espeak/espeak_synthesizer.h"
#endif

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
}  // namespace

int main(int /*argc*/, char** /*argv*/) {
    platform::SteadyClock clock;
    platform::MainLoop loop(clock);
    const auto data = platform::ResourceTree::locate(platform::sdl::executable_dir());
    if (!data) std::fprintf(stderr, "Blockquiz: no data folder found beside the program\n");
    const platform::ResourceTree resources(data.value_or(platform::sdl::executable_dir()));
    auto backend = platform::sdl::SdlBackend::open(loop, resources);
    if (!backend) return 1;
    if (data) loop.attach(std::make_unique<platform::ResourceTree>(resources));
    loop.attach(std::make_unique<platform::UserDataFolder>(platform::sdl::user_data_path()));
    loop.attach<platform::ImageLoader>(std::make_unique<platform::sdl::SdlImageLoader>());
    loop.attach(std::make_unique<platform::AudioMixer>(platform::sdl::SdlMixer::open()));
#if BLOCKQUIZ_SPEECH
    // Without the library or its German voice the game runs on and offers no reading aloud.
    loop.attach<platform::SpeechSynthesizer>(std::make_unique<platform::espeak::EspeakSynthesizer>());
#endif
    loop.attach<platform::InputSink>(std::make_unique<platform::InputRouter>(loop));

    // The three services live for the whole run and have started before the first screen.
    loop.root().add_child<game::SoundManager>();
    loop.root().add_child<game::QuestionManager>();
    loop.root().add_child<game::ThemeManager>();
    loop.root().add_child<DemoCard>();
    return loop.run();
}
