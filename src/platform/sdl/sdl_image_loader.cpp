#include "platform/sdl/sdl_image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform::sdl {

ImageRef SdlImageLoader::load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    // RGBA32 is R, G, B, A in byte order on every machine, which is the Image layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto image = std::make_shared<Image>();
    image->width = rgba->w;
    image->height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image->rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image->rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace platform::sdl
