/*
 * Measures a line's width and height with the font the shared library returns for the style, or
 * estimates them from the size when it returns none.
 */
#include "platform/sdl/sdl_text_metrics.h"

#include <SDL_ttf.h>

#include "platform/draw/utf8.h"

namespace platform::sdl {

namespace {
constexpr double kFallbackAdvance = 0.5;
constexpr double kFallbackLineSpacing = 1.25;
}  // namespace

SdlTextMetrics::SdlTextMetrics(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

double SdlTextMetrics::line_width(const TextStyle& style, std::string_view line) {
    const double outline = 2.0 * style.outline_size;
    if (line.empty()) return outline;
    // Measured without the outline, which adds the same on each side whatever the glyphs.
    TTF_Font* font = fonts_->font(style.font, style.size, 0);
    // Counts code points, not bytes: four of them at size 20 with outline 1 give 4 * 0.5 * 20 + 2
    // = 42.
    if (!font) return static_cast<double>(utf8::count(line)) * kFallbackAdvance * style.size + outline;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    scratch_.assign(line);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &width, &height) != 0) return outline;
    return width + outline;
}

double SdlTextMetrics::line_height(const TextStyle& style) {
    TTF_Font* font = fonts_->font(style.font, style.size, 0);
    if (!font) return kFallbackLineSpacing * style.size;
    return TTF_FontLineSkip(font);
}

}  // namespace platform::sdl
