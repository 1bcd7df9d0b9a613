#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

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
    shown_ = std::make_unique<FrameRecord>(canvas_->text_metrics());
    // SDL's software renderer draws into the window's own pixels, which keep the last frame;
    // other renderers' buffers hold nothing certain after a present.
    SDL_RendererInfo info{};
    keeps_frame_ = SDL_GetRendererInfo(window_->renderer(), &info) == 0 && info.name &&
                   SDL_strcmp(info.name, "software") == 0;
    recording_ = std::make_unique<FrameRecord>(canvas_->text_metrics());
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
    if (woken_by_) {
        const SDL_Event first = *woken_by_;
        woken_by_.reset();
        handle(first, loop, scale, pixels_per_point);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, loop, scale, pixels_per_point);
    // Asking the renderer covers resizes, fullscreen and moves to a display of another density.
    update_viewport();
}

void SdlBackend::handle(const SDL_Event& event, MainLoop& loop, const ScreenScale& scale, Vec2 pixels_per_point) {
    // Whatever arrives may change what the next frames show.
    loop.request_frame();
    if (event.type == SDL_QUIT) {
        loop.quit(0);
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        // An uncovered window lost what the display showed; with the software renderer the
        // picture is still in the window's own pixels, so sending it again is enough. A window
        // restored, shown or resized, and other renderers' buffers, are drawn anew.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED && keeps_frame_) {
            resend_ = true;
        } else {
            redraw_ = true;
        }
        return;
    }
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        redraw_ = true;
        return;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        if (event.key.repeat == 0) window_->toggle_fullscreen();
        return;
    }
    if (InputSink* sink = loop.backend<InputSink>()) input_.handle(event, *sink, scale, pixels_per_point);
}

void SdlBackend::wait_for_input(Clock& clock, double until) {
    if (woken_by_) return;
    while (true) {
        const double remaining = until - clock.now();
        if (remaining <= 0.0) return;
        // Rounded up: waking a little late costs nothing, waking early costs another wait.
        const double ms = std::ceil(remaining * 1000.0);
        const int timeout = ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout) == 1) {
            woken_by_ = event;
            return;
        }
    }
}

bool SdlBackend::input_pending() {
    if (woken_by_) return true;
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

std::optional<std::vector<Rect2i>> SdlBackend::damaged_pixels(Vec2i size) {
    if (!keeps_frame_) return std::nullopt;
    const auto changed = recording_->changed_areas(*shown_);
    if (!changed) return std::nullopt;
    const Transform2D to_pixels = ScreenScale(size).design_to_pixels();
    std::vector<Rect2i> pixels;
    double covered = 0.0;
    for (const Rect2& area : *changed) {
        const Vec2 low = to_pixels.apply(area.position), high = to_pixels.apply(area.end());
        // A pixel more on each side covers rounding and filtering at the edges.
        const int x0 = std::max(0, static_cast<int>(std::floor(low.x)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(low.y)) - 1);
        const int x1 = std::min(size.x, static_cast<int>(std::ceil(high.x)) + 1);
        const int y1 = std::min(size.y, static_cast<int>(std::ceil(high.y)) + 1);
        if (x1 <= x0 || y1 <= y0) continue;
        pixels.push_back({{x0, y0}, {x1 - x0, y1 - y0}});
        covered += static_cast<double>(x1 - x0) * (y1 - y0);
    }
    // Past about half the window, one whole frame is as quick and simpler.
    if (covered > kLargestPartialShare * size.x * size.y) return std::nullopt;
    return pixels;
}

void SdlBackend::draw(MainLoop& loop) {
    const Vec2i size = window_->output_size();
    recording_->clear();
    tree_renderer_.render(loop.root(), *recording_);
    const bool whole = redraw_ || size != shown_size_ || background_ != shown_background_;
    const auto damage = whole ? std::nullopt : damaged_pixels(size);
    if (!whole && (damage ? damage->empty() : recording_->same_as(*shown_))) {
        ++unchanged_;
        if (resend_) {
            SDL_RenderPresent(window_->renderer());
            resend_ = false;
            ++presented_;
        }
        return;
    }
    if (damage) {
        // Each region is drawn on its own, every call limited to it, so overlapping regions
        // paint the same pixels the same way.
        for (const Rect2i& region : *damage) {
            canvas_->begin_partial_frame(size, background_, region);
            recording_->replay(*canvas_);
        }
        ++partial_;
    } else {
        canvas_->begin_frame(size, background_);
        recording_->replay(*canvas_);
    }
    canvas_->end_frame();
    if (damage && !resend_) {
        // The software renderer draws into the window's own pixels: only the regions drawn
        // need to go to the display, which for a large window costs more than drawing them.
        SDL_RenderFlush(window_->renderer());
        std::vector<SDL_Rect> rects;
        for (const Rect2i& r : *damage) rects.push_back({r.position.x, r.position.y, r.size.x, r.size.y});
        if (SDL_UpdateWindowSurfaceRects(window_->window(), rects.data(), static_cast<int>(rects.size())) != 0) {
            SDL_RenderPresent(window_->renderer());
        }
    } else {
        SDL_RenderPresent(window_->renderer());
    }
    ++presented_;
    std::swap(shown_, recording_);
    shown_size_ = size;
    shown_background_ = background_;
    redraw_ = false;
    resend_ = false;
    // What changed may go on changing, and steps that follow the picture run next frame.
    loop.request_frame();
}

}  // namespace platform::sdl
