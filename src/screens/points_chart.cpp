/*
 * Draws the points of the latest games as a line chart, scaled so that the best shown game touches
 * the top grid line. set_points keeps the values, and dot_position turns an index into a place,
 * which draw_control uses for both the line and the dots, so the two stay together.
 */
#include "screens/points_chart.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/canvas.h"

namespace game {

namespace {
constexpr double PADDING = 24.0;
constexpr double LINE_WIDTH = 6.0;
constexpr double DOT = 18.0;
constexpr platform::Color GRID{0.85f, 0.88f, 0.95f, 1.0f};
constexpr platform::Color LINE{0.13f, 0.53f, 0.9f, 1.0f};
constexpr platform::Color BEST{1.0f, 0.72f, 0.0f, 1.0f};
}  // namespace

PointsChart::PointsChart(std::string name) : Control(std::move(name)) { set_mouse_filter(platform::MouseFilter::Ignore); }

void PointsChart::set_points(std::vector<long long> points) {
    // Cuts from the front, where the oldest games are: of 35 games the first 5 go.
    if (points.size() > MAX_GAMES) points.erase(points.begin(), points.end() - static_cast<std::ptrdiff_t>(MAX_GAMES));
    points_ = std::move(points);
}

platform::Vec2 PointsChart::dot_position(std::size_t index) const {
    const platform::Vec2 s = laid_out_size();
    // At least 1, so a chart of games with 0 points does not divide by zero; their dots lie on the
    // bottom line.
    const long long best = points_.empty() ? 0 : std::max<long long>(1, *std::max_element(points_.begin(), points_.end()));
    const double width = s.x - 2 * PADDING;
    const double height = s.y - 2 * PADDING;
    // A single game sits in the middle, which also avoids dividing by zero. At a width of 348,
    // three games lie at 24, 174 and 324.
    const double x = points_.size() <= 1 ? s.x / 2.0
                                          : PADDING + width * static_cast<double>(index) / static_cast<double>(points_.size() - 1);
    // Negative points count as 0. With a best of 200, a game of 50 has the share 0.25 and lies a
    // quarter of the way up.
    const double share = index < points_.size() ? static_cast<double>(std::max<long long>(0, points_[index])) / static_cast<double>(best) : 0.0;
    return {x, PADDING + height * (1.0 - share)};
}

void PointsChart::draw_control(platform::Canvas& canvas, const platform::Transform2D& transform, platform::Color tint) {
    const platform::Vec2 s = laid_out_size();
    platform::StyleBox back;
    back.fill = {1.0f, 1.0f, 1.0f, 1.0f};
    back.corner_radius = 20.0;
    canvas.draw_style_box(back, {{}, s}, transform, tint);
    for (int i = 0; i <= 4; ++i) {
        const double y = PADDING + (s.y - 2 * PADDING) * i / 4.0;
        canvas.fill_rect({{PADDING, y - 1.0}, {s.x - 2 * PADDING, 2.0}}, transform, GRID * tint);
    }
    // Each segment is a thin rectangle turned from one dot towards the next.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const platform::Vec2 a = dot_position(i - 1);
        const platform::Vec2 b = dot_position(i);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double angle = std::atan2(b.y - a.y, b.x - a.x);
        const platform::Transform2D segment = transform * platform::Transform2D::from_parts(a, angle, {1.0, 1.0});
        // Local x runs along the segment here; starting half a line width above it centres the
        // line on the dots.
        canvas.fill_rect({{0.0, -LINE_WIDTH / 2.0}, {length, LINE_WIDTH}}, segment, LINE * tint);
    }
    // Of several equal bests max_element gives the first, so the oldest of them gets the large
    // dot.
    const auto best = std::max_element(points_.begin(), points_.end());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const bool is_best = points_.begin() + static_cast<std::ptrdiff_t>(i) == best;
        const double size = is_best ? DOT * 1.8 : DOT;
        platform::StyleBox dot;
        dot.fill = is_best ? BEST : LINE;
        dot.border = {1.0f, 1.0f, 1.0f, 1.0f};
        dot.border_width = 3.0;
        dot.corner_radius = size / 2.0;
        const platform::Vec2 at = dot_position(i);
        canvas.draw_style_box(dot, {{at.x - size / 2.0, at.y - size / 2.0}, {size, size}}, transform, tint);
    }
}

}  // namespace game
