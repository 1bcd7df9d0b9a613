/*
 * Opens SDL_ttf fonts on demand and keeps them open until the library is destroyed. A request
 * looks in the cache first, then among the paths that failed, and only then asks the resource tree
 * for a file. Failures are kept by path alone, so one failed size rules out the sizes not yet
 * open. The library owns the fonts; callers must not close them.
 */
#include "platform/sdl/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/log.h"

namespace platform::sdl {

FontLibrary::FontLibrary(ResourceTree resources) : resources_(std::move(resources)) {
    // TTF_Init counts its callers, so every library can pair it with its own TTF_Quit.
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::to_stderr(LogLevel::Error, std::string("Fonts unavailable: ") + TTF_GetError());
}

// Fonts are closed before TTF_Quit, since they need the library still running.
FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ready_) TTF_Quit();
}

TTF_Font* FontLibrary::font(const std::string& path, int pixel_size, int outline) {
    if (!ready_) return nullptr;
    pixel_size = std::max(pixel_size, 1);
    outline = std::max(outline, 0);
    const Key key{path, pixel_size, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (missing_.contains(path)) return nullptr;

    TTF_Font* opened = nullptr;
    if (auto file = resources_.asset_file(path)) opened = TTF_OpenFont(file->c_str(), pixel_size);
    if (!opened) {
        missing_.insert(path);
        Log::to_stderr(LogLevel::Warning, "Font not found: " + path);
        return nullptr;
    }
    TTF_SetFontOutline(opened, outline);
    fonts_.emplace(key, opened);
    return opened;
}

}  // namespace platform::sdl
