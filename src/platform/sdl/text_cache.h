#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/sdl_texture.h"

struct SDL_Renderer;

namespace platform::sdl {

// Rendered lines of text as textures in their colours, one entry per (font, pixel size, outline
// size, fill and outline colour, line): a frame that shows only known lines renders no text.
// Lines unused for a while are dropped. Wrapping happens before lines reach the cache, so a wrap
// width needs no key of its own. Colours are part of the key because the software renderer
// blits colour-modulated textures several times slower; tint and opacity still modulate.
class TextCache final {
public:
    // The glyphs of a line and, with an outline, the wider outline drawn under them.
    struct Line {
        std::unique_ptr<SdlTexture> fill;
        std::unique_ptr<SdlTexture> outline;
        std::uint64_t last_used = 0;
    };

    // Renders with `renderer`; lines are kept for `keep_frames` frames after their last use.
    TextCache(SDL_Renderer& renderer, std::shared_ptr<const int> renderer_life,
              std::shared_ptr<FontLibrary> fonts, int keep_frames = 300);

    // The textures of a line, rendered on first use; nullptr when the font is missing or the
    // line is empty. Colours are taken without their alpha, which is left to drawing.
    const Line* line(const std::string& font, int pixel_size, int outline, Color fill, Color outline_color,
                     std::string_view text);
    // Ends a frame: lines unused for `keep_frames` frames are dropped.
    void end_frame();

    // How many lines were rendered since the cache was made.
    std::uint64_t renders() const { return renders_; }
    // How many lines are kept now.
    std::size_t size() const { return lines_.size(); }

private:
    struct Key {
        std::string font;
        int pixel_size = 0;
        int outline = 0;
        std::uint32_t fill_rgb = 0;
        std::uint32_t outline_rgb = 0;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::unique_ptr<SdlTexture> render(TTF_Font* font, const std::string& text, std::uint32_t rgb);

    SDL_Renderer& renderer_;
    std::shared_ptr<const int> renderer_life_;
    std::shared_ptr<FontLibrary> fonts_;
    int keep_frames_;
    std::unordered_map<Key, Line, KeyHash> lines_;
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
    Key probe_;
};

}  // namespace platform::sdl
