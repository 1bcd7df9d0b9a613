/*
 * Reads a PNG's claimed size from its first bytes, and only then lets SDL_image decode it and
 * copies the pixels into a tightly packed Image. Loading and explaining a failure share the same
 * header check, so both apply the same limits. Nothing is kept between calls, and each function
 * closes the SDL handle it opens.
 */
#include "platform/sdl/sdl_image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "platform/io/whole_file.h"

namespace platform::sdl {

namespace {

struct PngHeader {
    bool is_png = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Both limits count: 8192 x 2048 is exactly MAX_PIXELS and passes, while 8192 x 2049 fails
    // although neither side is too long.
    bool within_bounds() const {
        return is_png && width <= SdlImageLoader::MAX_SIDE && height <= SdlImageLoader::MAX_SIDE &&
               static_cast<std::uint64_t>(width) * height <= SdlImageLoader::MAX_PIXELS;
    }
};

// The size a PNG's header claims: the signature, then the IHDR chunk with width and height.
PngHeader png_header(SDL_RWops* source) {
    unsigned char header[24];
    const Sint64 start = SDL_RWtell(source);
    const bool read = SDL_RWread(source, header, 1, sizeof header) == sizeof header;
    // Rewinds even after a short read, since the decoder must start at the signature again.
    SDL_RWseek(source, start, RW_SEEK_SET);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read || std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return {};
    // PNG stores numbers with the highest byte first: 00 00 04 00 gives 1024 on any machine.
    const auto big_endian = [&](int at) {
        return static_cast<std::uint32_t>(header[at]) << 24 | static_cast<std::uint32_t>(header[at + 1]) << 16 |
               static_cast<std::uint32_t>(header[at + 2]) << 8 | static_cast<std::uint32_t>(header[at + 3]);
    };
    return {true, big_endian(16), big_endian(20)};
}

bool png_size_within_bounds(SDL_RWops* source) { return png_header(source).within_bounds(); }

}  // namespace

ImageRef SdlImageLoader::load(const std::filesystem::path& file) {
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!source) return nullptr;
    SDL_Surface* loaded = png_size_within_bounds(source) ? IMG_LoadPNG_RW(source) : nullptr;
    // IMG_LoadPNG_RW leaves the handle open, so it is closed here whether or not the picture was
    // decoded.
    SDL_RWclose(source);
    if (!loaded) return nullptr;
    // RGBA32 is R, G, B, A in byte order on every machine, which is the Image layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto image = std::make_shared<Image>();
    image->source = file;
    image->width = rgba->w;
    image->height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image->rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copies row by row because SDL may pad its rows: pitch can exceed the width * 4 bytes that
    // the image keeps.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image->rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::string SdlImageLoader::problem(const std::filesystem::path& file) {
    if (!is_readable_file(file)) return why_unreadable(file);
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!source) return std::string("cannot be opened: ") + SDL_GetError();
    const PngHeader header = png_header(source);
    SDL_RWclose(source);
    if (!header.is_png) return "is no PNG picture (the only picture format the game reads)";
    if (!header.within_bounds()) {
        return "is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
               " pixels; a picture may be at most " + std::to_string(MAX_SIDE) + " pixels wide or high and " +
               std::to_string(MAX_PIXELS) + " pixels (4096 x 4096) in all";
    }
    // A sound header says nothing about the data after it, so only a full decode, whose picture is
    // dropped, can yield the empty answer.
    if (load(file)) return {};
    return std::string("does not decode as a PNG picture: ") + SDL_GetError();
}

}  // namespace platform::sdl
