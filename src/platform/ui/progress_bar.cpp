/*
 * Draws a background over the whole control, then a fill from the left whose width is ratio() of
 * the total: 200 units at ratio 0.25 give 50.
 */
#include "platform/ui/progress_bar.h"

namespace platform {

ProgressBar::ProgressBar(std::string name) : Range(std::move(name)) {
    set_mouse_filter(MouseFilter::Stop);
    background_.fill = {0.1f, 0.1f, 0.12f, 0.8f};
    fill_.fill = {0.3f, 0.8f, 0.95f, 1.0f};
}

void ProgressBar::draw_control(Canvas& canvas, const Transform2D& transform, Color tint) {
    const Vec2 s = laid_out_size();
    canvas.draw_style_box(background_, {{}, s}, transform, tint);
    const double width = s.x * ratio();
    if (width > 0.0) canvas.draw_style_box(fill_, {{}, {width, s.y}}, transform, tint);
}

}  // namespace platform
