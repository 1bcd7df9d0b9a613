#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include "platform/sdl/sdl_text_metrics.h"

namespace platform::sdl {

std::unique_ptr<SdlBackend> SdlBackend::open(MainLoop& loop, ResourceTree resources, const WindowOptions& options) {
    auto window = std::make_unique<SdlWindow>(options);
    if (!window->is_open()) return nullptr;
    return std::make_unique<SdlBackend>(loop, std::move(window), std::move(resources));
}

SdlBackend::SdlBackend(MainLoop& loop, std::unique_ptr<SdlWindow> window, ResourceTree resources)
    : loop_(loop), window_(std::move(window)) {
    auto fonts = std::make_shared<FontLibrary>(std::move(resources));
    canvas_ = std::make_unique<SdlCanvas>(*window_->renderer(), window_->renderer_life(), fonts);
    viewport_ = loop.backend<Viewport>();
    if (!viewport_) viewport_ = &loop.attach(std::make_unique<Viewport>());
    // The loop's metrics share the fonts, so they keep working for whatever outlives the window.
    loop.attach<TextMetrics>(std::make_unique<SdlTextMetrics>(fonts));
    update_viewport();
    loop.set_frame_hooks(this);
}

SdlBackend::~SdlBackend() {
    loop_.set_frame_hooks(nullptr);
}

void SdlBackend::update_viewport() {
    viewport_->set_visible_size(ScreenScale(window_->output_size()).visible_size());
}

bool SdlBackend::quit_requested() { return SDL_QuitRequested(); }

void SdlBackend::poll_input(MainLoop& loop) {
    const ScreenScale scale(window_->output_size());
    const Vec2 pixels_per_point = window_->pixels_per_point();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            loop.quit(0);
            continue;
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
            if (event.key.repeat == 0) window_->toggle_fullscreen();
            continue;
        }
        if (InputSink* sink = loop.backend<InputSink>()) input_.handle(event, *sink, scale, pixels_per_point);
    }
    // Asking the renderer covers resizes, fullscreen and moves to a display of another density.
    update_viewport();
}

void SdlBackend::draw(MainLoop& loop) {
    canvas_->begin_frame(window_->output_size(), background_);
    tree_renderer_.render(loop.root(), *canvas_);
    canvas_->end_frame();
    SDL_RenderPresent(window_->renderer());
}

}  // namespace platform::sdl
