#include "screens/screen_fixture.h"

#include "platform/audio/audio_mixer.h"
#include "platform/draw/fixed_text_metrics.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/ui/text_control.h"
#include "screens/game_behaviours.h"

namespace testing_support {

using namespace platform;

ScreenFixture::ScreenFixture(const std::filesystem::path& resource_root, const std::filesystem::path& user_folder,
                             std::uint64_t seed, Vec2 visible_size)
    : env_(resource_root, user_folder, seed) {
    MainLoop& l = loop();
    router_ = static_cast<InputRouter*>(&l.attach<InputSink>(std::make_unique<InputRouter>(l)));
    l.attach<TextMetrics>(std::make_unique<FixedTextMetrics>());
    viewport_ = &l.attach(std::make_unique<Viewport>());
    viewport_->set_visible_size(visible_size);
    auto& images = l.attach<ImageLoader>(std::make_unique<sdl::SdlImageLoader>());
    l.attach(std::make_unique<AudioMixer>());
    screens_ = &l.attach(std::make_unique<ScreenService>(l, *l.backend<ResourceTree>(), &images));
    game::register_game_behaviours(screens_->behaviours());
    // The three services, as the program starts them before the first screen.
    l.root().add_child<game::SoundManager>();
    l.root().add_child<game::QuestionManager>();
    l.root().add_child<game::ThemeManager>();
}

Element* ScreenFixture::open(std::string_view path, const ScreenService::Setup& setup) {
    const auto errors = screens_->change_to(path, setup);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    if (!errors.empty()) return nullptr;
    step();
    return screen();
}

Element* ScreenFixture::find(std::string_view name) { return loop().root().find_descendant(name); }

bool ScreenFixture::shows(std::string_view name) {
    const Element* e = find(name);
    return e && e->is_visible_in_tree();
}

std::string ScreenFixture::text_of(std::string_view name) {
    if (const auto* t = find_as<TextControl>(name)) return t->text();
    return {};
}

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

}  // namespace testing_support
