#pragma once

#include "platform/draw/image.h"

namespace platform::sdl {

// Decodes image files (PNG and the other formats of SDL_image) into RGBA images; needs no
// window or renderer.
class SdlImageLoader final : public ImageLoader {
public:
    ImageRef load(const std::filesystem::path& file) override;
};

}  // namespace platform::sdl
