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
    return !renderer_life_.expired() && renderer_life_.lock() == renderer_life;
}

}  // namespace platform::sdl
