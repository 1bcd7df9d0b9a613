#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform::sdl {

namespace {
// A 9:16 window that fits on the display with room for its decorations.
SDL_Rect initial_window_size() {
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 800};
    int height = static_cast<int>(usable.h * 0.92);
    int width = height * 9 / 16;
    if (width > usable.w) {
        width = usable.w;
        height = width * 16 / 9;
    }
    return {0, 0, std::max(width, 270), std::max(height, 480)};
}
}  // namespace

SdlWindow::SdlWindow(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("Video start failed: %s", SDL_GetError());
        return;
    }
    const SDL_Rect size = initial_window_size();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        SDL_Log("Window failed: %s", SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_Log("Renderer failed: %s", SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::poll_input(MainLoop& loop) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) loop.quit(0);
    }
}

void SdlWindow::draw(MainLoop& /*loop*/) {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0x2b, 0x3a, 0x67, 0xff);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::save_screenshot(const std::filesystem::path& file) const {
    if (!renderer_) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    const bool saved = read && IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

std::filesystem::path user_data_path() {
    char* pref = SDL_GetPrefPath("", "blockquiz");
    if (!pref) return std::filesystem::temp_directory_path() / "blockquiz";
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
}

std::filesystem::path executable_dir() {
    char* base = SDL_GetBasePath();
    if (!base) return std::filesystem::current_path();
    std::filesystem::path path(base);
    SDL_free(base);
    return path;
}

}  // namespace platform::sdl
