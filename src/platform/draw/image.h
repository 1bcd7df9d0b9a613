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
    // Empty once a renderer holds the picture as a texture and it has a `source` to decode
    // again from: a picture is kept once in memory, not twice.
    mutable std::vector<std::uint8_t> rgba;
    // The renderer's texture for this image; opaque to everyone else.
    mutable std::shared_ptr<void> cache;
    // The file the picture was decoded from; empty for pictures made in memory, whose pixels
    // are always kept.
    std::filesystem::path source;

    // True when the pixels are at hand (not given up for a texture).
    bool has_pixels() const {
        return width > 0 && height > 0 &&
               rgba.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    }
    // Gives up the pixels of a picture that can be decoded again from `source`.
    void release_pixels() const {
        if (source.empty()) return;
        rgba.clear();
        rgba.shrink_to_fit();
    }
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
