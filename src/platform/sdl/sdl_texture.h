#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"

struct SDL_Texture;

namespace platform::sdl {

// An SDL texture owned by its creator. SDL frees a renderer's textures with the renderer, so
// the texture is destroyed here only while the renderer that made it is still alive.
class SdlTexture final {
public:
    // `opaque` tells that every pixel is fully opaque, so drawing it untinted needs no blending.
    SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<const int> renderer_life,
               bool opaque = false);
    ~SdlTexture();
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* get() const { return texture_; }
    // Size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // True when every pixel is fully opaque.
    bool opaque() const { return opaque_; }
    // A fully transparent rectangle in the middle (a frame's inside), in pixels; drawing can
    // leave it out, which the software renderer would otherwise blend pixel by pixel.
    const std::optional<Rect2i>& clear_middle() const { return clear_middle_; }
    void set_clear_middle(std::optional<Rect2i> middle) { clear_middle_ = middle; }
    // True when it was made by the renderer whose life token is `renderer_life`.
    bool belongs_to(const std::shared_ptr<const int>& renderer_life) const;

    // The copy of `source` (pixels of this texture) scaled to `size`, when one was kept.
    const SdlTexture* scaled_copy(const Rect2i& source, Vec2i size) const;
    // Keeps `copy` as `source` scaled to the copy's size; the oldest copies go beyond
    // MAX_SCALED_COPIES. The copies share this texture's life.
    const SdlTexture* keep_scaled_copy(const Rect2i& source, std::unique_ptr<SdlTexture> copy) const;
    // Enough for a frame's four bands around its middle and the picture whole.
    static constexpr std::size_t MAX_SCALED_COPIES = 6;
    // Which renderer made it.
    const std::weak_ptr<const int>& renderer_life() const { return renderer_life_; }

private:
    struct ScaledCopy {
        Rect2i source;
        std::unique_ptr<SdlTexture> copy;
    };

    SDL_Texture* texture_;
    int width_;
    int height_;
    std::weak_ptr<const int> renderer_life_;
    bool opaque_;
    std::optional<Rect2i> clear_middle_;
    // Scaled copies are made while drawing, which sees textures as const.
    mutable std::vector<ScaledCopy> scaled_;
};

}  // namespace platform::sdl
