#include "platform/draw/frame_record.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
bool same_box(const StyleBox& l, const StyleBox& r) {
    return l.fill == r.fill && l.draw_fill == r.draw_fill && l.border == r.border && l.border_width == r.border_width &&
           l.corner_radius == r.corner_radius &&
           std::equal(std::begin(l.content_margin), std::end(l.content_margin), std::begin(r.content_margin));
}
// The box around a local rectangle under a transform, grown by `margin` local units.
Rect2 transformed_box(const Rect2& local, const Transform2D& t, double margin) {
    const Vec2 low = local.position - Vec2{margin, margin}, high = local.end() + Vec2{margin, margin};
    const Vec2 corners[4] = {t.apply(low), t.apply({high.x, low.y}), t.apply({low.x, high.y}), t.apply(high)};
    Vec2 min = corners[0], max = corners[0];
    for (const Vec2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    return {min, max - min};
}

Rect2 united(const Rect2& a, const Rect2& b) {
    const Vec2 low{std::min(a.position.x, b.position.x), std::min(a.position.y, b.position.y)};
    const Vec2 high{std::max(a.end().x, b.end().x), std::max(a.end().y, b.end().y)};
    return {low, high - low};
}

bool same_transform(const Transform2D& l, const Transform2D& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}
}  // namespace

bool FrameRecord::Call::operator==(const Call& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case Kind::Image:
            return image == other.image && image_texture == other.image_texture && source == other.source &&
                   rect == other.rect && same_transform(transform, other.transform) && color == other.color;
        case Kind::Rect:
            return rect == other.rect && same_transform(transform, other.transform) && color == other.color;
        case Kind::StyleBox:
            return same_box(box, other.box) && rect == other.rect && same_transform(transform, other.transform) &&
                   color == other.color;
        case Kind::Text:
            return text == other.text && text_style == other.text_style && rect == other.rect &&
                   same_transform(transform, other.transform) && color == other.color;
        case Kind::PushClip:
            return rect == other.rect;
        case Kind::PopClip:
            return true;
    }
    return false;
}

FrameRecord::Call& FrameRecord::next(Call::Kind kind) {
    if (used_ == calls_.size()) calls_.emplace_back();
    Call& call = calls_[used_++];
    call.kind = kind;
    return call;
}

void FrameRecord::draw_image(const Image& image, const Rect2& source, const Rect2& target,
                             const Transform2D& transform, Color tint) {
    Call& call = next(Call::Kind::Image);
    call.image = &image;
    call.image_texture = image.cache.get();
    call.source = source;
    call.rect = target;
    call.transform = transform;
    call.color = tint;
}

void FrameRecord::fill_rect(const Rect2& rect, const Transform2D& transform, Color color) {
    Call& call = next(Call::Kind::Rect);
    call.rect = rect;
    call.transform = transform;
    call.color = color;
}

void FrameRecord::draw_style_box(const StyleBox& box, const Rect2& rect, const Transform2D& transform, Color tint) {
    Call& call = next(Call::Kind::StyleBox);
    call.box = box;
    call.rect = rect;
    call.transform = transform;
    call.color = tint;
}

void FrameRecord::draw_text(const TextStyle& style, std::string_view line, Vec2 top_left,
                            const Transform2D& transform, Color tint) {
    Call& call = next(Call::Kind::Text);
    call.text_style = style;
    call.text.assign(line);
    call.rect = {top_left, {}};
    call.transform = transform;
    call.color = tint;
}

void FrameRecord::push_clip(const Rect2& design_rect) { next(Call::Kind::PushClip).rect = design_rect; }

void FrameRecord::pop_clip() { next(Call::Kind::PopClip); }

void FrameRecord::replay(Canvas& canvas) const {
    for (std::size_t i = 0; i < used_; ++i) {
        const Call& call = calls_[i];
        switch (call.kind) {
            case Call::Kind::Image:
                canvas.draw_image(*call.image, call.source, call.rect, call.transform, call.color);
                break;
            case Call::Kind::Rect:
                canvas.fill_rect(call.rect, call.transform, call.color);
                break;
            case Call::Kind::StyleBox:
                canvas.draw_style_box(call.box, call.rect, call.transform, call.color);
                break;
            case Call::Kind::Text:
                canvas.draw_text(call.text_style, call.text, call.rect.position, call.transform, call.color);
                break;
            case Call::Kind::PushClip:
                canvas.push_clip(call.rect);
                break;
            case Call::Kind::PopClip:
                canvas.pop_clip();
                break;
        }
    }
}

Rect2 FrameRecord::bounds(const Call& call) {
    // A unit around every box covers smoothed edges and filtered picture borders.
    constexpr double kEdge = 1.0;
    switch (call.kind) {
        case Call::Kind::Image:
        case Call::Kind::Rect:
            return transformed_box(call.rect, call.transform, kEdge);
        case Call::Kind::StyleBox:
            return transformed_box(call.rect, call.transform, kEdge + call.box.border_width);
        case Call::Kind::Text: {
            const double width = metrics_->line_width(call.text_style, call.text);
            const double height = metrics_->line_height(call.text_style);
            return transformed_box({call.rect.position, {width, height}}, call.transform,
                                   kEdge + 2.0 * call.text_style.outline_size);
        }
        case Call::Kind::PushClip:
        case Call::Kind::PopClip:
            break;
    }
    return {};
}

std::optional<std::vector<Rect2>> FrameRecord::changed_areas(const FrameRecord& shown, std::size_t most) {
    if (used_ != shown.used_) return std::nullopt;
    std::vector<Rect2> areas;
    for (std::size_t i = 0; i < used_; ++i) {
        const Call& now = calls_[i];
        const Call& before = shown.calls_[i];
        if (now == before) continue;
        if (now.kind != before.kind || now.kind == Call::Kind::PushClip) return std::nullopt;
        areas.push_back(united(bounds(now), bounds(before)));
    }
    // Boxes this close are drawn as one: a few larger boxes cost less than many small ones.
    constexpr double kNear = 16.0;
    const auto near = [](const Rect2& a, const Rect2& b) {
        return a.position.x <= b.end().x + kNear && b.position.x <= a.end().x + kNear &&
               a.position.y <= b.end().y + kNear && b.position.y <= a.end().y + kNear;
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (!near(areas[i], areas[j])) continue;
                areas[i] = united(areas[i], areas[j]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
    // Too many boxes: the pair whose common box adds the least area becomes one, repeatedly.
    const auto area_of = [](const Rect2& r) { return r.size.x * r.size.y; };
    while (areas.size() > std::max<std::size_t>(most, 1)) {
        std::size_t best_i = 0, best_j = 1;
        double best_growth = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const double growth = area_of(united(areas[i], areas[j])) - area_of(areas[i]) - area_of(areas[j]);
                if (growth < best_growth) best_growth = growth, best_i = i, best_j = j;
            }
        }
        areas[best_i] = united(areas[best_i], areas[best_j]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best_j));
    }
    return areas;
}

bool FrameRecord::same_as(const FrameRecord& other) const {
    if (used_ != other.used_) return false;
    for (std::size_t i = 0; i < used_; ++i) {
        if (!(calls_[i] == other.calls_[i])) return false;
    }
    return true;
}

}  // namespace platform
