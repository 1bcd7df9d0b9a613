#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/sdl_texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform::sdl {

// Rendered lines of text, one entry per (font, pixel size, outline, line): a frame that shows
// only known lines renders no text. Wrapping happens before lines reach the cache, so a wrap
// width needs no key of its own. The glyphs are kept as rendered and their textures are made in
// the line's colours, because the software renderer blits colour-modulated textures several
// times slower; a new colour only recolours the kept glyphs. Lines unused for a while are dropped.
class TextCache final {
public:
    // Renders with `renderer`; lines are kept for `keep_frames` frames after their last use.
    TextCache(SDL_Renderer& renderer, std::shared_ptr<const int> renderer_life,
              std::shared_ptr<FontLibrary> fonts, int keep_frames = 300);

    // The textures of a line in the given colours (their alpha is left to drawing).
    struct Textures {
        const SdlTexture* fill = nullptr;
        // Null without an outline.
        const SdlTexture* outline = nullptr;
    };
    // The line's textures, rendered on first use; no fill when the font is missing or the line
    // is empty.
    Textures line(const std::string& font, int pixel_size, int outline, Color fill, Color outline_color,
                  std::string_view text);
    // Ends a frame: lines unused for `keep_frames` frames are dropped.
    void end_frame();

    // How many lines were rendered by the font engine since the cache was made.
    std::uint64_t renders() const { return renders_; }
    // How many times kept glyphs were given another colour.
    std::uint64_t recolours() const { return recolours_; }
    // How many lines are kept now.
    std::size_t size() const { return lines_.size(); }

private:
    // One part of a line: the glyph coverage as rendered and its copies in the colours shown
    // lately (a few, so two labels of one text in two colours do not recolour every frame).
    struct Layer {
        struct FreeSurface {
            void operator()(SDL_Surface* surface) const;
        };
        struct Tinted {
            std::uint32_t rgb = 0;
            std::unique_ptr<SdlTexture> texture;
        };
        std::unique_ptr<SDL_Surface, FreeSurface> coverage;
        std::vector<Tinted> colours;
    };
    // The glyphs of a line and, with an outline, the wider outline drawn under them.
    struct Line {
        Layer fill;
        Layer outline;
        std::uint64_t last_used = 0;
    };

    struct Key {
        std::string font;
        int pixel_size = 0;
        int outline = 0;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    Layer render(TTF_Font* font, const std::string& text);
    // The layer's texture in `rgb`, made when missing; nullptr when that fails.
    const SdlTexture* colour(Layer& layer, std::uint32_t rgb);

    SDL_Renderer& renderer_;
    std::shared_ptr<const int> renderer_life_;
    std::shared_ptr<FontLibrary> fonts_;
    int keep_frames_;
    std::unordered_map<Key, Line, KeyHash> lines_;
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
    std::uint64_t recolours_ = 0;
    Key probe_;
};

}  // namespace platform::sdl
