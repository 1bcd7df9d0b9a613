#include "platform/sdl/sdl_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sdl {

namespace {

// Transforms whose skew and rotation parts are below this are drawn as screen rectangles.
constexpr double kAxisTolerance = 1e-9;
// A rounded corner gets one segment per this many pixels of radius, within the limits below.
constexpr double kPixelsPerCornerSegment = 3.0;
constexpr int kMinCornerSegments = 2;
constexpr int kMaxCornerSegments = 16;

SDL_Color to_sdl(Color c) {
    const auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

bool axis_aligned(const Transform2D& t) {
    return std::abs(t.b) < kAxisTolerance && std::abs(t.c) < kAxisTolerance && t.a > 0.0 && t.d > 0.0;
}

SDL_FRect screen_rect(const Rect2& rect, const Transform2D& t) {
    return {static_cast<float>(t.a * rect.position.x + t.tx), static_cast<float>(t.d * rect.position.y + t.ty),
            static_cast<float>(t.a * rect.size.x), static_cast<float>(t.d * rect.size.y)};
}

SDL_Vertex vertex(Vec2 pixel, SDL_Color color, Vec2 uv = {}) {
    return {{static_cast<float>(pixel.x), static_cast<float>(pixel.y)}, color,
            {static_cast<float>(uv.x), static_cast<float>(uv.y)}};
}

// The outline of a rounded rectangle in pixels, clockwise from the top-left corner; every
// corner has `segments` + 1 points (one when the radius is 0), so two outlines made with the
// same count pair up point by point.
void rounded_contour(const Rect2& rect, double radius, int segments, const Transform2D& to_pixels,
                     std::vector<Vec2>& out) {
    out.clear();
    const Vec2 low = rect.position, high = rect.end();
    const Vec2 centres[4] = {{low.x + radius, low.y + radius},
                             {high.x - radius, low.y + radius},
                             {high.x - radius, high.y - radius},
                             {low.x + radius, high.y - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Corner arcs start at the left (180°) and turn clockwise on screen, a quarter each.
        const double start = std::numbers::pi * (1.0 + 0.5 * corner);
        for (int i = 0; i <= segments; ++i) {
            const double angle = start + 0.5 * std::numbers::pi * i / segments;
            out.push_back(to_pixels.apply(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius));
        }
    }
}

Rect2 inset(const Rect2& rect, double by) {
    return {rect.position + Vec2{by, by}, rect.size - Vec2{2.0 * by, 2.0 * by}};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer& renderer, std::shared_ptr<const int> renderer_life,
                     std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer), renderer_life_(renderer_life), metrics_(fonts),
      text_cache_(renderer, std::move(renderer_life), std::move(fonts)) {}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::begin_frame(Vec2i pixels, Color background) {
    scale_ = ScreenScale(pixels);
    clips_.clear();
    SDL_RenderSetClipRect(&renderer_, nullptr);
    const SDL_Color c = to_sdl(background);
    SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(&renderer_);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::end_frame() {
    text_cache_.end_frame();
}

SDL_Texture* SdlCanvas::texture_of(const Image& image) {
    if (image.cache) {
        auto existing = std::static_pointer_cast<SdlTexture>(image.cache);
        if (existing->belongs_to(renderer_life_)) return existing->get();
    }
    const auto bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < bytes) return nullptr;
    // The renderer's native order blits without a per-pixel conversion in software.
    std::vector<std::uint8_t> native(bytes);
    const int pitch = image.width * 4;
    if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch,
                          SDL_PIXELFORMAT_ARGB8888, native.data(), pitch) != 0) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, native.data(), pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    image.cache = std::make_shared<SdlTexture>(texture, image.width, image.height, renderer_life_);
    return texture;
}

void SdlCanvas::draw_image(const Image& image, const Rect2& source, const Rect2& target,
                           const Transform2D& transform, Color tint) {
    if (clipped_out()) return;
    SDL_Texture* texture = texture_of(image);
    if (!texture) return;
    draw_texture(texture, {image.width, image.height}, source, target, scale_.design_to_pixels() * transform, tint);
}

void SdlCanvas::draw_texture(SDL_Texture* texture, Vec2i texture_size, const Rect2& source,
                             const Rect2& target, const Transform2D& to_pixels, Color tint) {
    const SDL_Color color = to_sdl(tint);
    if (axis_aligned(to_pixels)) {
        const SDL_Rect src{static_cast<int>(std::lround(source.position.x)),
                           static_cast<int>(std::lround(source.position.y)),
                           static_cast<int>(std::lround(source.size.x)), static_cast<int>(std::lround(source.size.y))};
        const SDL_FRect dst = screen_rect(target, to_pixels);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyF(&renderer_, texture, &src, &dst);
        return;
    }
    const Vec2 uv_low{source.position.x / texture_size.x, source.position.y / texture_size.y};
    const Vec2 uv_high{source.end().x / texture_size.x, source.end().y / texture_size.y};
    const Vec2 low = target.position, high = target.end();
    const SDL_Vertex quad[4] = {
        vertex(to_pixels.apply(low), color, uv_low),
        vertex(to_pixels.apply({high.x, low.y}), color, {uv_high.x, uv_low.y}),
        vertex(to_pixels.apply(high), color, uv_high),
        vertex(to_pixels.apply({low.x, high.y}), color, {uv_low.x, uv_high.y}),
    };
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(&renderer_, texture, quad, 4, kQuadIndices, 6);
}

void SdlCanvas::fill_rect(const Rect2& rect, const Transform2D& transform, Color color) {
    if (clipped_out() || rect.size.x <= 0.0 || rect.size.y <= 0.0) return;
    const Transform2D to_pixels = scale_.design_to_pixels() * transform;
    const SDL_Color c = to_sdl(color);
    if (axis_aligned(to_pixels)) {
        const SDL_FRect dst = screen_rect(rect, to_pixels);
        SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(&renderer_, &dst);
        return;
    }
    const Vec2 low = rect.position, high = rect.end();
    const SDL_Vertex quad[4] = {vertex(to_pixels.apply(low), c), vertex(to_pixels.apply({high.x, low.y}), c),
                                vertex(to_pixels.apply(high), c), vertex(to_pixels.apply({low.x, high.y}), c)};
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(&renderer_, nullptr, quad, 4, kQuadIndices, 6);
}

void SdlCanvas::draw_style_box(const StyleBox& box, const Rect2& rect, const Transform2D& transform,
                               Color tint) {
    if (clipped_out() || rect.size.x <= 0.0 || rect.size.y <= 0.0) return;
    const double half = std::min(rect.size.x, rect.size.y) / 2.0;
    const double radius = std::clamp(box.corner_radius, 0.0, half);
    const double border = std::clamp(box.border_width, 0.0, half);
    const Transform2D to_pixels = scale_.design_to_pixels() * transform;
    const Color fill = box.fill * tint;
    const Color edge = box.border * tint;

    if (radius <= 0.0 && axis_aligned(to_pixels)) {
        // Square boxes are plain rectangles: the border as four bands around the fill.
        const Rect2 inner = inset(rect, border);
        if (box.draw_fill) fill_rect(inner, transform, fill);
        if (border > 0.0) {
            const Vec2 p = rect.position, s = rect.size;
            fill_rect({p, {s.x, border}}, transform, edge);
            fill_rect({{p.x, p.y + s.y - border}, {s.x, border}}, transform, edge);
            fill_rect({{p.x, p.y + border}, {border, s.y - 2.0 * border}}, transform, edge);
            fill_rect({{p.x + s.x - border, p.y + border}, {border, s.y - 2.0 * border}}, transform, edge);
        }
        return;
    }

    const double pixel_radius = radius * std::sqrt(std::abs(to_pixels.a * to_pixels.d - to_pixels.b * to_pixels.c));
    const int segments = radius <= 0.0 ? 0
                                       : std::clamp(static_cast<int>(pixel_radius / kPixelsPerCornerSegment),
                                                    kMinCornerSegments, kMaxCornerSegments);
    const Rect2 inner_rect = inset(rect, border);
    const double inner_radius = std::max(radius - border, 0.0);
    rounded_contour(inner_rect, inner_radius, segments, to_pixels, inner_);
    if (box.draw_fill) fill_polygon_fan(inner_, to_pixels.apply(rect.position + rect.size / 2.0), fill);
    if (border > 0.0) {
        rounded_contour(rect, radius, segments, to_pixels, outer_);
        fill_ring(outer_, inner_, edge);
    }
}

void SdlCanvas::fill_polygon_fan(const std::vector<Vec2>& contour, Vec2 centre, Color color) {
    const SDL_Color c = to_sdl(color);
    vertices_.clear();
    indices_.clear();
    vertices_.push_back(vertex(centre, c));
    for (const Vec2& p : contour) vertices_.push_back(vertex(p, c));
    const int n = static_cast<int>(contour.size());
    for (int i = 0; i < n; ++i) {
        indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    SDL_RenderGeometry(&renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void SdlCanvas::fill_ring(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color) {
    const SDL_Color c = to_sdl(color);
    vertices_.clear();
    indices_.clear();
    const int n = static_cast<int>(std::min(outer.size(), inner.size()));
    for (int i = 0; i < n; ++i) {
        vertices_.push_back(vertex(outer[static_cast<std::size_t>(i)], c));
        vertices_.push_back(vertex(inner[static_cast<std::size_t>(i)], c));
    }
    for (int i = 0; i < n; ++i) {
        const int o = 2 * i, in = 2 * i + 1;
        const int o_next = 2 * ((i + 1) % n), in_next = o_next + 1;
        indices_.insert(indices_.end(), {o, o_next, in_next, o, in_next, in});
    }
    SDL_RenderGeometry(&renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void SdlCanvas::draw_text(const TextStyle& style, std::string_view line, Vec2 top_left,
                          const Transform2D& transform, Color tint) {
    if (clipped_out() || line.empty()) return;
    // Glyphs are rasterised at the window's scale, so they stay sharp at any window size; the
    // element's own scale stretches the cached texture instead of rendering anew.
    const double ppu = scale_.pixels_per_unit();
    const int pixel_size = std::max(1, static_cast<int>(std::lround(style.size * ppu)));
    const int outline = style.outline_size > 0 ? std::max(1, static_cast<int>(std::lround(style.outline_size * ppu))) : 0;
    const TextCache::Line* rendered = text_cache_.line(style.font, pixel_size, outline, line);
    if (!rendered) return;
    const Transform2D to_pixels = scale_.design_to_pixels() * transform;
    const auto place = [&](const SdlTexture& texture, Vec2 at, Color color) {
        const Vec2i size{texture.width(), texture.height()};
        const Rect2 target{at, Vec2{static_cast<double>(size.x), static_cast<double>(size.y)} / ppu};
        draw_texture(texture.get(), size, {{0.0, 0.0}, {static_cast<double>(size.x), static_cast<double>(size.y)}},
                     target, to_pixels, color);
    };
    if (rendered->outline) place(*rendered->outline, top_left, style.outline_color * tint);
    const double shift = outline / ppu;
    place(*rendered->fill, top_left + Vec2{shift, shift}, style.color * tint);
}

void SdlCanvas::push_clip(const Rect2& design_rect) {
    const double ppu = scale_.pixels_per_unit();
    const auto px = [ppu](double units) { return static_cast<int>(std::lround(units * ppu)); };
    PixelRect rect{px(design_rect.position.x), px(design_rect.position.y), 0, 0};
    rect.w = px(design_rect.end().x) - rect.x;
    rect.h = px(design_rect.end().y) - rect.y;
    if (!clips_.empty()) {
        const PixelRect& outer = clips_.back();
        const int x0 = std::max(rect.x, outer.x), y0 = std::max(rect.y, outer.y);
        const int x1 = std::min(rect.x + rect.w, outer.x + outer.w);
        const int y1 = std::min(rect.y + rect.h, outer.y + outer.h);
        rect = {x0, y0, x1 - x0, y1 - y0};
    }
    clips_.push_back(rect);
    apply_clip();
}

void SdlCanvas::pop_clip() {
    if (!clips_.empty()) clips_.pop_back();
    apply_clip();
}

void SdlCanvas::apply_clip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(&renderer_, nullptr);
        return;
    }
    const PixelRect& top = clips_.back();
    const SDL_Rect rect{top.x, top.y, std::max(top.w, 0), std::max(top.h, 0)};
    SDL_RenderSetClipRect(&renderer_, &rect);
}

}  // namespace platform::sdl
