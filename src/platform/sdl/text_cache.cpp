/*
 * Turns lines of text into textures and keeps them for later frames. line() looks up or renders
 * the glyphs in white, and colour() tints that surface into a texture, so a new colour costs an
 * upload but no new glyph rendering. end_frame() advances the counter that line() stamps on
 * entries and drops those unused for too long. The cache owns the returned textures: a later
 * line() or end_frame() may free them.
 */
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace platform::sdl {

namespace {
// Sweeping once a second is enough for a limit counted in seconds.
constexpr std::uint64_t kSweepEvery = 60;
// Colours kept per line; more at once recolour in turn.
constexpr std::size_t kColoursKept = 4;

// Packs the colour as 0xRRGGBB: (1, 0.5, 0) gives 0xFF8000, since 127.5 rounds up to 128. Alpha is
// dropped, so colours that differ only in alpha share a texture.
std::uint32_t rgb8(Color c) {
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}
}  // namespace

void TextCache::Layer::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::string>{}(key.text);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(key.font));
    mix(static_cast<std::size_t>(key.pixel_size));
    mix(static_cast<std::size_t>(key.outline));
    return h;
}

TextCache::TextCache(SDL_Renderer& renderer, std::shared_ptr<const int> renderer_life,
                     std::shared_ptr<FontLibrary> fonts, int keep_frames)
    : renderer_(renderer), renderer_life_(std::move(renderer_life)), fonts_(std::move(fonts)),
      keep_frames_(keep_frames) {}

TextCache::Textures TextCache::line(const std::string& font, int pixel_size, int outline, Color fill,
                                    Color outline_color, std::string_view text) {
    if (text.empty()) return {};
    // One reusable key keeps a hit free of allocations once its strings have grown.
    probe_.font.assign(font);
    probe_.pixel_size = pixel_size;
    probe_.outline = outline;
    probe_.text.assign(text);
    auto it = lines_.find(probe_);
    if (it == lines_.end()) {
        Line entry;
        if (TTF_Font* face = fonts_->font(font, pixel_size, 0)) entry.fill = render(face, probe_.text);
        // An outline is returned only along with a fill, so none is rendered when the fill failed.
        if (outline > 0 && entry.fill.coverage) {
            if (TTF_Font* face = fonts_->font(font, pixel_size, outline)) entry.outline = render(face, probe_.text);
        }
        // A failed line is kept too, so it is not tried again every frame.
        it = lines_.emplace(probe_, std::move(entry)).first;
    }
    Line& found = it->second;
    // Failed lines are stamped too: one asked for every frame stays unretried until it goes unused
    // long enough to be swept.
    found.last_used = frame_;
    Textures textures;
    if (found.fill.coverage) textures.fill = colour(found.fill, rgb8(fill));
    // The outline has its own list of colours, so tinting it cannot evict the fill texture just
    // obtained.
    if (textures.fill && found.outline.coverage) textures.outline = colour(found.outline, rgb8(outline_color));
    return textures;
}

TextCache::Layer TextCache::render(TTF_Font* font, const std::string& text) {
    ++renders_;
    Layer layer;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // Kept in one known layout, so recolouring can rewrite its pixels directly.
    if (rendered) layer.coverage.reset(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(rendered);
    return layer;
}

const SdlTexture* TextCache::colour(Layer& layer, std::uint32_t rgb) {
    for (const Layer::Tinted& tinted : layer.colours) {
        if (tinted.rgb == rgb) return tinted.texture.get();
    }
    if (!layer.colours.empty()) ++recolours_;
    const SDL_Surface& glyphs = *layer.coverage;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(glyphs.w) * static_cast<std::size_t>(glyphs.h));
    for (int y = 0; y < glyphs.h; ++y) {
        // Surface rows may be padded, so they are stepped by pitch; the copy is packed at w * 4
        // bytes a row.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(glyphs.pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * glyphs.pitch);
        for (int x = 0; x < glyphs.w; ++x) {
            // Keeps the alpha and replaces the rest: 0x80FFFFFF with 0xFF8000 becomes 0x80FF8000.
            pixels[static_cast<std::size_t>(y * glyphs.w + x)] = (row[x] & 0xff000000u) | rgb;
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, glyphs.w, glyphs.h);
    // Nothing is kept on failure, so the next call for this colour tries again.
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), glyphs.w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The colour made first goes, however recently it was used.
    if (layer.colours.size() >= kColoursKept) layer.colours.erase(layer.colours.begin());
    layer.colours.push_back({rgb, std::make_unique<SdlTexture>(texture, glyphs.w, glyphs.h, renderer_life_)});
    return layer.colours.back().texture.get();
}

void TextCache::end_frame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    const auto keep = static_cast<std::uint64_t>(keep_frames_);
    // With keep_frames_ 100, a line last used in frame 10 survives the sweep at 60 (age 50) and
    // goes at 120 (age 110).
    std::erase_if(lines_, [&](const auto& entry) { return frame_ - entry.second.last_used > keep; });
}

}  // namespace platform::sdl
