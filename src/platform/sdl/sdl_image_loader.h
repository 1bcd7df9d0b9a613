#pragma once

#include <cstdint>
#include <string>

#include "platform/draw/image.h"

namespace platform::sdl {

// Decodes PNG files, the only picture format of themes and descriptions, into RGBA images;
// needs no window or renderer. A picture is judged by its header before it is decoded: one
// wider or taller than MAX_SIDE, or larger than MAX_PIXELS, does not decode, since a small
// file can claim a picture of gigabytes.
class SdlImageLoader final : public ImageLoader {
public:
    static constexpr std::uint32_t MAX_SIDE = 8192;
    static constexpr std::uint64_t MAX_PIXELS = 4096ull * 4096ull;

    ImageRef load(const std::filesystem::path& file) override;
    std::string problem(const std::filesystem::path& file) override;
};

}  // namespace platform::sdl
