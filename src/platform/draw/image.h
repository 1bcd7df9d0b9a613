#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A decoded picture in memory (RGBA, 8 bits a channel, rows top to bottom). Loading needs no
// window; a renderer makes its own texture from it when first drawn and keeps it in `cache`.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // The renderer's texture for this image; opaque to everyone else.
    mutable std::shared_ptr<void> cache;
};

using ImageRef = std::shared_ptr<const Image>;

// Decodes image files; a backend provides it through MainLoop::backend<ImageLoader>().
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // The decoded image, or nullptr when the file is missing or does not decode.
    virtual ImageRef load(const std::filesystem::path& file) = 0;
    // Why `file` does not load, in words (naming a limit it exceeds); empty when it loads.
    virtual std::string problem(const std::filesystem::path& file) { return load(file) ? "" : "does not load as a picture"; }
};

}  // namespace platform
