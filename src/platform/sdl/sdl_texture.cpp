/*
 * Ties a texture's destruction to its renderer's life and keeps its scaled copies in a short list,
 * oldest first.
 */
#include "platform/sdl/sdl_texture.h"

#include <SDL.h>

namespace platform::sdl {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<const int> renderer_life,
                       bool opaque)
    : texture_(texture), width_(width), height_(height), renderer_life_(std::move(renderer_life)), opaque_(opaque) {}

SdlTexture::~SdlTexture() {
    if (texture_ && !renderer_life_.expired()) SDL_DestroyTexture(texture_);
}

bool SdlTexture::belongs_to(const std::shared_ptr<const int>& renderer_life) const {
    // Without the expiry test, a dead token would lock to null and match a null argument.
    return !renderer_life_.expired() && renderer_life_.lock() == renderer_life;
}

const SdlTexture* SdlTexture::scaled_copy(const Rect2i& source, Vec2i size) const {
    for (const ScaledCopy& kept : scaled_) {
        if (kept.source == source && kept.copy->width() == size.x && kept.copy->height() == size.y) return kept.copy.get();
    }
    return nullptr;
}

const SdlTexture* SdlTexture::keep_scaled_copy(const Rect2i& source, std::unique_ptr<SdlTexture> copy) const {
    // The seventh copy pushes out the first and destroys it, so a pointer returned earlier for
    // that one dangles; pointers to the others stay good.
    if (scaled_.size() >= MAX_SCALED_COPIES) scaled_.erase(scaled_.begin());
    scaled_.push_back({source, std::move(copy)});
    return scaled_.back().copy.get();
}

}  // namespace platform::sdl
