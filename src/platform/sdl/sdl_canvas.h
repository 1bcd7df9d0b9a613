#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/sdl/screen_scale.h"
#include "platform/sdl/sdl_text_metrics.h"
#include "platform/sdl/text_cache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace platform::sdl {

// The canvas on an SDL renderer. Design units map to the output's pixels by the screen scale;
// quads and boxes go through SDL_RenderGeometry (axis-aligned ones through the faster
// rectangle calls), text through the text cache, drawn outline first.
class SdlCanvas final : public Canvas {
public:
    // Draws with `renderer`; `renderer_life` lives exactly as long as it.
    SdlCanvas(SDL_Renderer& renderer, std::shared_ptr<const int> renderer_life,
              std::shared_ptr<FontLibrary> fonts);
    ~SdlCanvas() override;

    // Starts a frame on an output of `pixels`: clears it to `background`.
    void begin_frame(Vec2i pixels, Color background);
    // Starts a frame that draws `area` (pixels) anew and leaves the rest of the output as it is:
    // clears the area to `background` and limits every call to it.
    void begin_partial_frame(Vec2i pixels, Color background, const Rect2i& area);
    // Ends a frame (the caller presents it).
    void end_frame();

    void draw_image(const Image& image, const Rect2& source, const Rect2& target,
                    const Transform2D& transform, Color tint) override;
    void fill_rect(const Rect2& rect, const Transform2D& transform, Color color) override;
    void draw_style_box(const StyleBox& box, const Rect2& rect, const Transform2D& transform,
                        Color tint) override;
    void draw_text(const TextStyle& style, std::string_view line, Vec2 top_left,
                   const Transform2D& transform, Color tint) override;
    void push_clip(const Rect2& design_rect) override;
    void pop_clip() override;
    TextMetrics& text_metrics() override { return metrics_; }

    // The mapping of the frame being drawn.
    const ScreenScale& scale() const { return scale_; }
    // The rendered lines, with their counters.
    TextCache& text_cache() { return text_cache_; }

private:
    static std::optional<Rect2i> clear_middle_of(const Image& image);
    void copy_around(const Rect2i& middle, const SdlTexture& texture, const SDL_Rect& src, const SDL_Rect& dst);
    // Copies `src` of the texture to `dst` with the texture's colour, opacity and blending. On
    // the software renderer a large stretched copy comes from a copy of that part scaled once
    // to that size: SDL would stretch it anew in every frame, the same way.
    void copy(const SdlTexture& texture, const SDL_Rect& src, const SDL_Rect& dst);
    bool stretches_in_software(const SDL_Rect& src, const SDL_Rect& dst) const;
    const SdlTexture* scaled_copy_of(const SdlTexture& texture, const SDL_Rect& src, Vec2i size);
    // A plain rectangle fill waits until the next call: when that is an opaque picture over all
    // of it, the fill is never drawn (a playfield's colour under its background picture).
    struct PendingFill {
        Rect2i rect;  // pixels
        Color color;
    };
    void draw_pending_fill();
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    const SdlTexture* texture_of(const Image& image);
    void draw_texture(const SdlTexture& texture, const Rect2& source, const Rect2& target,
                      const Transform2D& to_pixels, Color tint);
    // A filled rectangle in local units; empty ones draw nothing.
    void fill_quad(const Rect2& rect, const Transform2D& to_pixels, Color color);
    // A convex polygon in pixels as a fan of triangles around `hub`.
    void fill_fan(Vec2 hub, const std::vector<Vec2>& rim, Color color);
    // The band between two outlines of as many points.
    void fill_ring(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color);
    // A style box under an axis-aligned transform, filled row by row in whole pixels so corners
    // and straight parts meet without seams.
    void draw_box_rows(const StyleBox& box, const Rect2& rect, const Transform2D& to_pixels, Color fill, Color edge);
    // Triangles in pixels with one colour, from vertices_ and indices_.
    void flush_triangles(Color color);
    // False when the pixel box lies outside the current clip or the output.
    bool on_screen(Vec2 low, Vec2 high) const;
    void set_blend_for(Color color);
    void apply_clip();
    bool clipped_out() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

    SDL_Renderer& renderer_;
    std::shared_ptr<const int> renderer_life_;
    // SDL's own software renderer, which stretches and blends on the processor.
    bool software_ = false;
    std::optional<PendingFill> pending_fill_;
    SdlTextMetrics metrics_;
    TextCache text_cache_;
    ScreenScale scale_;
    std::vector<PixelRect> clips_;
    // The clips of elements alone, without the part of the window a partial frame draws.
    std::vector<PixelRect> element_clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> points_, inner_;
    std::vector<SDL_Rect> fill_rows_, edge_rows_;
};

}  // namespace platform::sdl
