#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform::sdl {

namespace {
// Sweeping once a second is enough for a limit counted in seconds.
constexpr std::uint64_t kSweepEvery = 60;

std::uint32_t rgb8(Color c) {
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}
}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::string>{}(key.text);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(key.font));
    mix(static_cast<std::size_t>(key.pixel_size));
    mix(static_cast<std::size_t>(key.outline));
    mix(static_cast<std::size_t>(key.fill_rgb) << 24 | key.outline_rgb);
    return h;
}

TextCache::TextCache(SDL_Renderer& renderer, std::shared_ptr<const int> renderer_life,
                     std::shared_ptr<FontLibrary> fonts, int keep_frames)
    : renderer_(renderer), renderer_life_(std::move(renderer_life)), fonts_(std::move(fonts)),
      keep_frames_(keep_frames) {}

const TextCache::Line* TextCache::line(const std::string& font, int pixel_size, int outline, Color fill,
                                       Color outline_color, std::string_view text) {
    if (text.empty()) return nullptr;
    // One reusable key keeps a hit free of allocations once its strings have grown.
    probe_.font.assign(font);
    probe_.pixel_size = pixel_size;
    probe_.outline = outline;
    probe_.fill_rgb = rgb8(fill);
    probe_.outline_rgb = outline > 0 ? rgb8(outline_color) : 0;
    probe_.text.assign(text);
    if (auto it = lines_.find(probe_); it != lines_.end()) {
        it->second.last_used = frame_;
        return it->second.fill ? &it->second : nullptr;
    }
    Line entry;
    entry.last_used = frame_;
    if (TTF_Font* face = fonts_->font(font, pixel_size, 0)) entry.fill = render(face, probe_.text, probe_.fill_rgb);
    if (outline > 0 && entry.fill) {
        if (TTF_Font* face = fonts_->font(font, pixel_size, outline)) entry.outline = render(face, probe_.text, probe_.outline_rgb);
    }
    // A failed line is kept too, so it is not tried again every frame.
    auto [it, inserted] = lines_.emplace(probe_, std::move(entry));
    return it->second.fill ? &it->second : nullptr;
}

std::unique_ptr<SdlTexture> TextCache::render(TTF_Font* font, const std::string& text, std::uint32_t rgb) {
    ++renders_;
    const SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer_, surface);
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlTexture>(texture, width, height, renderer_life_);
}

void TextCache::end_frame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    const auto keep = static_cast<std::uint64_t>(keep_frames_);
    std::erase_if(lines_, [&](const auto& entry) { return frame_ - entry.second.last_used > keep; });
}

}  // namespace platform::sdl
