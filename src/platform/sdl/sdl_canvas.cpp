#include "platform/sdl/sdl_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/sdl_image_loader.h"

namespace platform::sdl {

namespace {

// Transforms whose skew and rotation parts are below this are drawn as screen rectangles.
constexpr double kAxisTolerance = 1e-9;
// A rounded corner gets one segment per this many pixels of radius, within the limits below.
constexpr double kPixelsPerCornerSegment = 3.0;
constexpr int kMinCornerSegments = 2;
constexpr int kMaxCornerSegments = 16;
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Stretched copies at least this many pixels large are scaled once and kept; smaller ones
// cost little to stretch and would only take memory.
constexpr int kLeastScaledCopyPixels = 256 * 256;

SDL_Color to_sdl(Color c) {
    const auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

bool axis_aligned(const Transform2D& t) {
    return std::abs(t.b) < kAxisTolerance && std::abs(t.c) < kAxisTolerance && t.a > 0.0 && t.d > 0.0;
}

// The pixels a local rectangle covers under an axis-aligned transform. Edges are rounded one by
// one, so rectangles that share an edge in units share it in pixels: no seams, no overlaps.
SDL_Rect pixel_rect(const Rect2& rect, const Transform2D& t) {
    const int x0 = static_cast<int>(std::lround(t.a * rect.position.x + t.tx));
    const int y0 = static_cast<int>(std::lround(t.d * rect.position.y + t.ty));
    const int x1 = static_cast<int>(std::lround(t.a * rect.end().x + t.tx));
    const int y1 = static_cast<int>(std::lround(t.d * rect.end().y + t.ty));
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Vertex vertex(Vec2 pixel, SDL_Color color, Vec2 uv = {}) {
    return {{static_cast<float>(pixel.x), static_cast<float>(pixel.y)}, color,
            {static_cast<float>(uv.x), static_cast<float>(uv.y)}};
}

// The outline of a rounded rectangle in pixels, clockwise from the left end of the top-left
// corner; every corner has `segments` + 1 points (one when the radius is 0), so two outlines
// made with the same count pair up point by point.
void rounded_contour(const Rect2& rect, double radius, int segments, const Transform2D& to_pixels,
                     std::vector<Vec2>& out) {
    out.clear();
    const Vec2 low = rect.position, high = rect.end();
    const Vec2 centres[4] = {{low.x + radius, low.y + radius},
                             {high.x - radius, low.y + radius},
                             {high.x - radius, high.y - radius},
                             {low.x + radius, high.y - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Each corner's arc starts a quarter turn after the previous one's, from the left (180°).
        const double start = std::numbers::pi * (1.0 + 0.5 * corner);
        for (int i = 0; i <= segments; ++i) {
            const double angle = segments == 0 ? start : start + 0.5 * std::numbers::pi * i / segments;
            out.push_back(to_pixels.apply(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius));
        }
    }
}

Rect2 inset(const Rect2& rect, double by) {
    return {rect.position + Vec2{by, by}, rect.size - Vec2{2.0 * by, 2.0 * by}};
}

// How far a rounded edge stands in from the box's side at a pixel row whose centre is `depth`
// pixels into a corner of radii `rx`, `ry` (0 at the corner's end, rx at its tip).
double corner_inset(double depth, double rx, double ry) {
    if (rx <= 0.0 || ry <= 0.0 || depth <= 0.0) return 0.0;
    const double t = std::min(depth / ry, 1.0);
    return rx * (1.0 - std::sqrt(1.0 - t * t));
}

// The span [left, right) of a rounded rectangle [x0, x1) × [y0, y1) at the row centred on `yc`;
// empty when the row misses it.
std::pair<int, int> row_span(double yc, double x0, double y0, double x1, double y1, double rx, double ry) {
    if (yc < y0 || yc >= y1 || x1 <= x0) return {0, 0};
    const double depth = std::max(y0 + ry - yc, yc - (y1 - ry));
    const double inset = corner_inset(depth, rx, ry);
    return {static_cast<int>(std::lround(x0 + inset)), static_cast<int>(std::lround(x1 - inset))};
}

// Adds a one-row rectangle, growing the previous one instead when it is the same span just above.
void add_row(std::vector<SDL_Rect>& rows, int left, int right, int y) {
    if (right <= left) return;
    for (auto it = rows.rbegin(); it != rows.rend() && it->y + it->h >= y; ++it) {
        if (it->x == left && it->w == right - left && it->y + it->h == y) {
            ++it->h;
            return;
        }
    }
    rows.push_back({left, y, right - left, 1});
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer& renderer, std::shared_ptr<const int> renderer_life,
                     std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer), renderer_life_(renderer_life), metrics_(fonts),
      text_cache_(renderer, std::move(renderer_life), std::move(fonts)) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(&renderer_, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::begin_frame(Vec2i pixels, Color background) {
    pending_fill_.reset();  // the clear covers it
    scale_ = ScreenScale(pixels);
    clips_.clear();
    element_clips_.clear();
    SDL_RenderSetClipRect(&renderer_, nullptr);
    const SDL_Color c = to_sdl(background);
    SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(&renderer_);
}

void SdlCanvas::begin_partial_frame(Vec2i pixels, Color background, const Rect2i& area) {
    // The previous region's last fill belongs to that region's clip.
    draw_pending_fill();
    scale_ = ScreenScale(pixels);
    clips_.clear();
    element_clips_.clear();
    clips_.push_back({area.position.x, area.position.y, area.size.x, area.size.y});
    apply_clip();
    const SDL_Color c = to_sdl(background);
    SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect rect{area.position.x, area.position.y, area.size.x, area.size.y};
    SDL_RenderFillRect(&renderer_, &rect);
}

void SdlCanvas::end_frame() {
    draw_pending_fill();
    text_cache_.end_frame();
}

bool SdlCanvas::on_screen(Vec2 low, Vec2 high) const {
    // Drawing that lands outside the visible pixels is dropped before SDL rasterises it.
    PixelRect area{0, 0, scale_.pixels().x, scale_.pixels().y};
    if (!clips_.empty()) area = clips_.back();
    return high.x > area.x && high.y > area.y && low.x < area.x + area.w && low.y < area.y + area.h;
}

void SdlCanvas::set_blend_for(Color color) {
    // Opaque fills need no blending, which the software renderer does per pixel.
    SDL_SetRenderDrawBlendMode(&renderer_, to_sdl(color).a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

const SdlTexture* SdlCanvas::texture_of(const Image& image) {
    if (image.cache) {
        auto existing = std::static_pointer_cast<SdlTexture>(image.cache);
        if (existing->belongs_to(renderer_life_)) return existing.get();
    }
    // A picture whose pixels went into an earlier renderer's texture is decoded again.
    ImageRef decoded_again;
    const Image* pixels = &image;
    if (!image.has_pixels() && !image.source.empty()) {
        decoded_again = SdlImageLoader().load(image.source);
        if (!decoded_again || decoded_again->width != image.width || decoded_again->height != image.height) return nullptr;
        pixels = decoded_again.get();
    }
    if (!pixels->has_pixels()) return nullptr;
    const auto bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u;
    // The renderer's native order blits without a per-pixel conversion in software.
    std::vector<std::uint8_t> native(bytes);
    const int pitch = image.width * 4;
    if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, pixels->rgba.data(), pitch,
                          SDL_PIXELFORMAT_ARGB8888, native.data(), pitch) != 0) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, native.data(), pitch);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    bool opaque = true;
    for (std::size_t alpha = 3; alpha < bytes && opaque; alpha += 4) opaque = pixels->rgba[alpha] == 255;
    auto made = std::make_shared<SdlTexture>(texture, image.width, image.height, renderer_life_, opaque);
    if (!opaque) made->set_clear_middle(clear_middle_of(*pixels));
    image.cache = made;
    // The texture holds the picture now; a file's pixels can be decoded again when needed.
    image.release_pixels();
    return made.get();
}

// The largest clear rectangle that grows from the picture's centre one row or column at a time,
// kept a pixel away from anything visible so filtering at its edges stays exact; only worth it
// for a real hole, such as the inside of a frame.
std::optional<Rect2i> SdlCanvas::clear_middle_of(const Image& image) {
    const int w = image.width, h = image.height;
    auto clear = [&](int x, int y) { return image.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] == 0; };
    if (w < 16 || h < 16 || !clear(w / 2, h / 2)) return std::nullopt;
    int left = w / 2, right = w / 2, top = h / 2, bottom = h / 2;  // inclusive
    auto column_clear = [&](int x) {
        for (int y = top; y <= bottom; ++y) {
            if (!clear(x, y)) return false;
        }
        return true;
    };
    auto row_clear = [&](int y) {
        for (int x = left; x <= right; ++x) {
            if (!clear(x, y)) return false;
        }
        return true;
    };
    for (bool grew = true; grew;) {
        grew = false;
        if (left > 0 && column_clear(left - 1)) grew = true, --left;
        if (right < w - 1 && column_clear(right + 1)) grew = true, ++right;
        if (top > 0 && row_clear(top - 1)) grew = true, --top;
        if (bottom < h - 1 && row_clear(bottom + 1)) grew = true, ++bottom;
    }
    const Rect2i middle{{left + 1, top + 1}, {right - left - 1, bottom - top - 1}};
    if (middle.size.x <= 0 || middle.size.y <= 0 || middle.size.x * middle.size.y < w * h / 4) return std::nullopt;
    return middle;
}

void SdlCanvas::draw_image(const Image& image, const Rect2& source, const Rect2& target,
                           const Transform2D& transform, Color tint) {
    if (clipped_out()) return;
    const SdlTexture* texture = texture_of(image);
    if (!texture) {
        draw_pending_fill();
        return;
    }
    const Transform2D to_pixels = scale_.design_to_pixels() * transform;
    if (pending_fill_ && texture->opaque() && !texture->clear_middle() && to_sdl(tint).a == 255 &&
        axis_aligned(to_pixels)) {
        // An opaque picture copied without blending sets every pixel it covers.
        const SDL_Rect over = pixel_rect(target, to_pixels);
        const Rect2i& under = pending_fill_->rect;
        if (under.position.x >= over.x && under.position.y >= over.y && under.position.x + under.size.x <= over.x + over.w &&
            under.position.y + under.size.y <= over.y + over.h) {
            pending_fill_.reset();
        }
    }
    draw_pending_fill();
    draw_texture(*texture, source, target, to_pixels, tint);
}

void SdlCanvas::draw_pending_fill() {
    if (!pending_fill_) return;
    const PendingFill fill = *pending_fill_;
    pending_fill_.reset();
    const SDL_Color c = to_sdl(fill.color);
    set_blend_for(fill.color);
    SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect rect{fill.rect.position.x, fill.rect.position.y, fill.rect.size.x, fill.rect.size.y};
    SDL_RenderFillRect(&renderer_, &rect);
}

void SdlCanvas::draw_texture(const SdlTexture& sdl_texture, const Rect2& source, const Rect2& target,
                             const Transform2D& to_pixels, Color tint) {
    const SDL_Color color = to_sdl(tint);
    if (color.a == 0) return;
    SDL_Texture* texture = sdl_texture.get();
    const Vec2i texture_size{sdl_texture.width(), sdl_texture.height()};
    // Opaque pictures drawn opaque skip blending, and so the software renderer's slow blits.
    SDL_SetTextureBlendMode(texture, sdl_texture.opaque() && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (axis_aligned(to_pixels)) {
        const SDL_Rect dst = pixel_rect(target, to_pixels);
        if (dst.w <= 0 || dst.h <= 0 || !on_screen({1.0 * dst.x, 1.0 * dst.y}, {1.0 * dst.x + dst.w, 1.0 * dst.y + dst.h})) {
            return;
        }
        const SDL_Rect src{static_cast<int>(std::lround(source.position.x)),
                           static_cast<int>(std::lround(source.position.y)),
                           static_cast<int>(std::lround(source.size.x)), static_cast<int>(std::lround(source.size.y))};
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        if (sdl_texture.clear_middle()) {
            copy_around(*sdl_texture.clear_middle(), sdl_texture, src, dst);
        } else {
            copy(sdl_texture, src, dst);
        }
        return;
    }
    const Vec2 uv_low{source.position.x / texture_size.x, source.position.y / texture_size.y};
    const Vec2 uv_high{source.end().x / texture_size.x, source.end().y / texture_size.y};
    const Vec2 low = target.position, high = target.end();
    const Vec2 corners[4] = {to_pixels.apply(low), to_pixels.apply({high.x, low.y}), to_pixels.apply(high),
                             to_pixels.apply({low.x, high.y})};
    Vec2 box_low = corners[0], box_high = corners[0];
    for (const Vec2& c : corners) {
        box_low = {std::min(box_low.x, c.x), std::min(box_low.y, c.y)};
        box_high = {std::max(box_high.x, c.x), std::max(box_high.y, c.y)};
    }
    if (!on_screen(box_low, box_high)) return;
    const SDL_Vertex quad[4] = {vertex(corners[0], color, uv_low), vertex(corners[1], color, {uv_high.x, uv_low.y}),
                                vertex(corners[2], color, uv_high), vertex(corners[3], color, {uv_low.x, uv_high.y})};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(&renderer_, texture, quad, 4, kQuadIndices, 6);
}

// Copies `src` to `dst` in up to four bands around the clear middle: above, below, left and right
// of it. Band edges come from one mapping, so neighbouring bands meet without a seam.
void SdlCanvas::copy_around(const Rect2i& middle, const SdlTexture& texture, const SDL_Rect& src, const SDL_Rect& dst) {
    const int x0 = std::max(src.x, middle.position.x), x1 = std::min(src.x + src.w, middle.position.x + middle.size.x);
    const int y0 = std::max(src.y, middle.position.y), y1 = std::min(src.y + src.h, middle.position.y + middle.size.y);
    if (x0 >= x1 || y0 >= y1 || src.w <= 0 || src.h <= 0) {
        copy(texture, src, dst);
        return;
    }
    auto map_x = [&](int x) { return dst.x + static_cast<int>(std::lround(double(x - src.x) * dst.w / src.w)); };
    auto map_y = [&](int y) { return dst.y + static_cast<int>(std::lround(double(y - src.y) * dst.h / src.h)); };
    auto band = [&](int sx0, int sy0, int sx1, int sy1) {
        if (sx1 <= sx0 || sy1 <= sy0) return;
        const SDL_Rect s{sx0, sy0, sx1 - sx0, sy1 - sy0};
        const SDL_Rect d{map_x(sx0), map_y(sy0), map_x(sx1) - map_x(sx0), map_y(sy1) - map_y(sy0)};
        if (d.w > 0 && d.h > 0) copy(texture, s, d);
    };
    const int sx_end = src.x + src.w, sy_end = src.y + src.h;
    band(src.x, src.y, sx_end, y0);
    band(src.x, y1, sx_end, sy_end);
    band(src.x, y0, x0, y1);
    band(x1, y0, sx_end, y1);
}

bool SdlCanvas::stretches_in_software(const SDL_Rect& src, const SDL_Rect& dst) const {
    // SDL stretches a copy that reaches past the output, or that an element's clip cuts, from
    // the part that shows, which gives other pixels at the edges: those stay as they are. The
    // clip of a frame drawn in parts cuts the kept copy, so each part matches the whole.
    PixelRect within{0, 0, scale_.pixels().x, scale_.pixels().y};
    if (!element_clips_.empty()) within = element_clips_.back();
    return software_ && (src.w != dst.w || src.h != dst.h) && src.w > 0 && src.h > 0 &&
           static_cast<long long>(dst.w) * dst.h >= kLeastScaledCopyPixels && dst.x >= within.x && dst.y >= within.y &&
           dst.x + dst.w <= within.x + within.w && dst.y + dst.h <= within.y + within.h && dst.x >= 0 && dst.y >= 0 &&
           dst.x + dst.w <= scale_.pixels().x && dst.y + dst.h <= scale_.pixels().y;
}

void SdlCanvas::copy(const SdlTexture& texture, const SDL_Rect& src, const SDL_Rect& dst) {
    const SdlTexture* scaled = stretches_in_software(src, dst) ? scaled_copy_of(texture, src, {dst.w, dst.h}) : nullptr;
    if (!scaled) {
        SDL_RenderCopy(&renderer_, texture.get(), &src, &dst);
        return;
    }
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(texture.get(), &r, &g, &b);
    SDL_GetTextureAlphaMod(texture.get(), &a);
    SDL_GetTextureBlendMode(texture.get(), &mode);
    SDL_SetTextureColorMod(scaled->get(), r, g, b);
    SDL_SetTextureAlphaMod(scaled->get(), a);
    SDL_SetTextureBlendMode(scaled->get(), mode);
    const SDL_Rect whole{0, 0, dst.w, dst.h};
    SDL_RenderCopy(&renderer_, scaled->get(), &whole, &dst);
}

const SdlTexture* SdlCanvas::scaled_copy_of(const SdlTexture& texture, const SDL_Rect& src, Vec2i size) {
    const Rect2i source{{src.x, src.y}, {src.w, src.h}};
    if (const SdlTexture* kept = texture.scaled_copy(source, size)) return kept;
    SDL_Texture* target = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!target) return nullptr;
    // Stretched as SDL stretches it for a copy to the window: linearly, into a picture of the
    // texture's own format, without colour, opacity or blending, which the copy then applies.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(texture.get(), &r, &g, &b);
    SDL_GetTextureAlphaMod(texture.get(), &a);
    SDL_GetTextureBlendMode(texture.get(), &mode);
    SDL_SetTextureColorMod(texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.get(), 255);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, size.x, size.y};
    bool drawn = SDL_SetRenderTarget(&renderer_, target) == 0;
    drawn = drawn && SDL_RenderCopy(&renderer_, texture.get(), &src, &whole) == 0;
    SDL_SetRenderTarget(&renderer_, nullptr);
    SDL_SetTextureColorMod(texture.get(), r, g, b);
    SDL_SetTextureAlphaMod(texture.get(), a);
    SDL_SetTextureBlendMode(texture.get(), mode);
    apply_clip();
    if (!drawn) {
        SDL_DestroyTexture(target);
        return nullptr;
    }
    return texture.keep_scaled_copy(
        source, std::make_unique<SdlTexture>(target, size.x, size.y, texture.renderer_life(), texture.opaque()));
}

void SdlCanvas::fill_rect(const Rect2& rect, const Transform2D& transform, Color color) {
    if (clipped_out()) return;
    draw_pending_fill();
    const Transform2D to_pixels = scale_.design_to_pixels() * transform;
    if (axis_aligned(to_pixels) && rect.size.x > 0.0 && rect.size.y > 0.0 && color.a > 0.0f) {
        const SDL_Rect dst = pixel_rect(rect, to_pixels);
        if (dst.w > 0 && dst.h > 0) pending_fill_ = PendingFill{{{dst.x, dst.y}, {dst.w, dst.h}}, color};
        return;
    }
    fill_quad(rect, to_pixels, color);
}

void SdlCanvas::fill_quad(const Rect2& rect, const Transform2D& to_pixels, Color color) {
    if (rect.size.x <= 0.0 || rect.size.y <= 0.0 || color.a <= 0.0f) return;
    if (axis_aligned(to_pixels)) {
        const SDL_Rect dst = pixel_rect(rect, to_pixels);
        if (dst.w <= 0 || dst.h <= 0) return;
        const SDL_Color c = to_sdl(color);
        set_blend_for(color);
        SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(&renderer_, &dst);
        return;
    }
    const Vec2 low = rect.position, high = rect.end();
    points_ = {to_pixels.apply(low), to_pixels.apply({high.x, low.y}), to_pixels.apply(high),
               to_pixels.apply({low.x, high.y})};
    vertices_.clear();
    indices_.assign(std::begin(kQuadIndices), std::end(kQuadIndices));
    const SDL_Color c = to_sdl(color);
    for (const Vec2& p : points_) vertices_.push_back(vertex(p, c));
    flush_triangles(color);
}

void SdlCanvas::flush_triangles(Color color) {
    if (vertices_.empty() || indices_.empty()) return;
    Vec2 low{vertices_[0].position.x, vertices_[0].position.y}, high = low;
    for (const SDL_Vertex& v : vertices_) {
        low = {std::min<double>(low.x, v.position.x), std::min<double>(low.y, v.position.y)};
        high = {std::max<double>(high.x, v.position.x), std::max<double>(high.y, v.position.y)};
    }
    if (!on_screen(low, high)) return;
    set_blend_for(color);
    SDL_RenderGeometry(&renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void SdlCanvas::draw_style_box(const StyleBox& box, const Rect2& rect, const Transform2D& transform,
                               Color tint) {
    draw_pending_fill();
    if (clipped_out() || rect.size.x <= 0.0 || rect.size.y <= 0.0) return;
    const double half = std::min(rect.size.x, rect.size.y) / 2.0;
    const double radius = std::clamp(box.corner_radius, 0.0, half);
    const double border = std::clamp(box.border_width, 0.0, half);
    const Transform2D to_pixels = scale_.design_to_pixels() * transform;
    const Color fill = box.fill * tint;
    const Color edge = box.border * tint;
    if (axis_aligned(to_pixels)) {
        draw_box_rows(box, rect, to_pixels, fill, edge);
        return;
    }

    // A turned box is one mesh for the fill and one for the border: triangles of one mesh share
    // their edges exactly, where separately drawn pieces would leave seams between them.
    const double scale = std::sqrt(std::abs(to_pixels.a * to_pixels.d - to_pixels.b * to_pixels.c));
    const int segments = radius <= 0.0 ? 0
                                       : std::clamp(static_cast<int>(radius * scale / kPixelsPerCornerSegment),
                                                    kMinCornerSegments, kMaxCornerSegments);
    const Rect2 inner_rect = inset(rect, border);
    rounded_contour(inner_rect, std::max(radius - border, 0.0), segments, to_pixels, inner_);
    if (box.draw_fill) fill_fan(to_pixels.apply(rect.position + rect.size / 2.0), inner_, fill);
    if (border > 0.0) {
        rounded_contour(rect, radius, segments, to_pixels, points_);
        fill_ring(points_, inner_, edge);
    }
}


void SdlCanvas::draw_box_rows(const StyleBox& box, const Rect2& rect, const Transform2D& t, Color fill, Color edge) {
    const double x0 = t.a * rect.position.x + t.tx, x1 = t.a * rect.end().x + t.tx;
    const double y0 = t.d * rect.position.y + t.ty, y1 = t.d * rect.end().y + t.ty;
    if (!on_screen({x0, y0}, {x1, y1})) return;
    const double half = std::min(rect.size.x, rect.size.y) / 2.0;
    const double radius = std::clamp(box.corner_radius, 0.0, half);
    const double border = std::clamp(box.border_width, 0.0, half);
    const double rx = radius * t.a, ry = radius * t.d, bx = border * t.a, by = border * t.d;
    const double irx = std::max(rx - bx, 0.0), iry = std::max(ry - by, 0.0);

    fill_rows_.clear();
    edge_rows_.clear();
    // Only rows that can show are walked: a tall box in a scroll list is mostly clipped away.
    const PixelRect area = clips_.empty() ? PixelRect{0, 0, scale_.pixels().x, scale_.pixels().y} : clips_.back();
    const int first = std::max(static_cast<int>(std::lround(y0)), area.y);
    const int last = std::min(static_cast<int>(std::lround(y1)), area.y + area.h);
    for (int y = first; y < last; ++y) {
        const double yc = y + 0.5;
        const auto [outer_l, outer_r] = row_span(yc, x0, y0, x1, y1, rx, ry);
        const auto [inner_l, inner_r] = row_span(yc, x0 + bx, y0 + by, x1 - bx, y1 - by, irx, iry);
        if (inner_r <= inner_l) {
            if (border > 0.0) add_row(edge_rows_, outer_l, outer_r, y);
            continue;
        }
        if (box.draw_fill) add_row(fill_rows_, inner_l, inner_r, y);
        if (border > 0.0) {
            add_row(edge_rows_, outer_l, inner_l, y);
            add_row(edge_rows_, inner_r, outer_r, y);
        }
    }
    const auto flush = [this](const std::vector<SDL_Rect>& rows, Color color) {
        if (rows.empty() || color.a <= 0.0f) return;
        const SDL_Color c = to_sdl(color);
        set_blend_for(color);
        SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRects(&renderer_, rows.data(), static_cast<int>(rows.size()));
    };
    flush(fill_rows_, fill);
    flush(edge_rows_, edge);
}

void SdlCanvas::fill_fan(Vec2 hub, const std::vector<Vec2>& rim, Color color) {
    const SDL_Color c = to_sdl(color);
    vertices_.clear();
    indices_.clear();
    vertices_.push_back(vertex(hub, c));
    for (const Vec2& p : rim) vertices_.push_back(vertex(p, c));
    const int n = static_cast<int>(rim.size());
    for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
    flush_triangles(color);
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
        const int o = 2 * i, in = o + 1, o_next = 2 * ((i + 1) % n), in_next = o_next + 1;
        indices_.insert(indices_.end(), {o, o_next, in_next, o, in_next, in});
    }
    flush_triangles(color);
}

void SdlCanvas::draw_text(const TextStyle& style, std::string_view line, Vec2 top_left,
                          const Transform2D& transform, Color tint) {
    draw_pending_fill();
    if (clipped_out() || line.empty()) return;
    // Glyphs are rasterised at the window's scale, so they stay sharp at any window size; the
    // element's own scale stretches the cached texture instead of rendering anew.
    const double ppu = scale_.pixels_per_unit();
    const int pixel_size = std::max(1, static_cast<int>(std::lround(style.size * ppu)));
    const int outline = style.outline_size > 0 ? std::max(1, static_cast<int>(std::lround(style.outline_size * ppu))) : 0;
    const TextCache::Textures rendered =
        text_cache_.line(style.font, pixel_size, outline, style.color, style.outline_color, line);
    if (!rendered.fill) return;
    const Transform2D to_pixels = scale_.design_to_pixels() * transform;
    const auto place = [&](const SdlTexture& texture, Vec2 at, Color color) {
        const Vec2 size{static_cast<double>(texture.width()), static_cast<double>(texture.height())};
        draw_texture(texture, {{0.0, 0.0}, size}, {at, size / ppu}, to_pixels, color);
    };
    // The textures carry the colours; only the tint and the colours' opacity modulate them.
    const auto modulation = [&tint](Color color) { return Color{tint.r, tint.g, tint.b, tint.a * color.a}; };
    if (rendered.outline) place(*rendered.outline, top_left, modulation(style.outline_color));
    const double shift = outline / ppu;
    place(*rendered.fill, top_left + Vec2{shift, shift}, modulation(style.color));
}

void SdlCanvas::push_clip(const Rect2& design_rect) {
    draw_pending_fill();
    const Transform2D to_pixels = scale_.design_to_pixels();
    const Vec2 low = to_pixels.apply(design_rect.position), high = to_pixels.apply(design_rect.end());
    const auto px = [](double pixels) { return static_cast<int>(std::lround(pixels)); };
    PixelRect rect{px(low.x), px(low.y), 0, 0};
    rect.w = px(high.x) - rect.x;
    rect.h = px(high.y) - rect.y;
    const auto within = [](const PixelRect& inner, const PixelRect& outer) {
        const int x0 = std::max(inner.x, outer.x), y0 = std::max(inner.y, outer.y);
        const int x1 = std::min(inner.x + inner.w, outer.x + outer.w);
        const int y1 = std::min(inner.y + inner.h, outer.y + outer.h);
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    };
    element_clips_.push_back(element_clips_.empty() ? rect : within(rect, element_clips_.back()));
    clips_.push_back(clips_.empty() ? rect : within(rect, clips_.back()));
    apply_clip();
}

void SdlCanvas::pop_clip() {
    draw_pending_fill();
    if (!clips_.empty()) clips_.pop_back();
    if (!element_clips_.empty()) element_clips_.pop_back();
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
