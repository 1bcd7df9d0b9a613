#include "platform/draw/frame_record.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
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
}  // namespace

Rect2 FrameRecord::bounds(const DrawCall& call) {
    // A unit around every box covers smoothed edges and filtered picture borders.
    constexpr double kEdge = 1.0;
    switch (call.kind) {
        case DrawCall::Kind::Image:
        case DrawCall::Kind::Rect:
            return transformed_box(call.rect, call.transform, kEdge);
        case DrawCall::Kind::StyleBox:
            return transformed_box(call.rect, call.transform, kEdge + call.box.border_width);
        case DrawCall::Kind::Text: {
            const double width = metrics_->line_width(call.text_style, call.text);
            const double height = metrics_->line_height(call.text_style);
            return transformed_box({call.rect.position, {width, height}}, call.transform,
                                   kEdge + 2.0 * call.text_style.outline_size);
        }
        case DrawCall::Kind::PushClip:
        case DrawCall::Kind::PopClip:
            break;
    }
    return {};
}

std::optional<std::vector<Rect2>> FrameRecord::changed_areas(const FrameRecord& shown, std::size_t most) {
    const auto now_calls = calls(), shown_calls = shown.calls();
    if (now_calls.size() != shown_calls.size()) return std::nullopt;
    std::vector<Rect2> areas;
    for (std::size_t i = 0; i < now_calls.size(); ++i) {
        const DrawCall& now = now_calls[i];
        const DrawCall& before = shown_calls[i];
        if (now == before) continue;
        if (now.kind != before.kind || now.kind == DrawCall::Kind::PushClip) return std::nullopt;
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

}  // namespace platform
