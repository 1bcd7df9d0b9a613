#include "screens/stacked_bar.h"

#include <algorithm>

#include "platform/draw/canvas.h"

namespace game {

StackedBar::StackedBar(std::string name) : Control(std::move(name)) { set_mouse_filter(platform::MouseFilter::Ignore); }

void StackedBar::set_parts(std::vector<Part> parts) {
    parts_ = std::move(parts);
}

void StackedBar::draw_control(platform::Canvas& canvas, const platform::Transform2D& transform, platform::Color tint) {
    const platform::Vec2 s = laid_out_size();
    const double radius = s.y / 2.0;
    platform::StyleBox box;
    box.fill = background_;
    box.corner_radius = radius;
    canvas.draw_style_box(box, {{}, s}, transform, tint);
    // Each part is drawn from the bar's start to its own end, the later ones first, so the
    // rounded start shows once and every part ends in a straight edge but the last.
    double end = 0.0;
    std::vector<std::pair<double, platform::Color>> ends;
    for (const Part& p : parts_) {
        end = std::clamp(end + std::clamp(p.share, 0.0, 1.0), 0.0, 1.0);
        ends.emplace_back(end, p.color);
    }
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
        const double width = s.x * it->first;
        if (width <= 0.0) continue;
        platform::StyleBox part;
        part.fill = it->second;
        part.corner_radius = std::min(radius, width / 2.0);
        canvas.draw_style_box(part, {{}, {width, s.y}}, transform, tint);
    }
}

}  // namespace game
