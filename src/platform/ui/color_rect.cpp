/*
 * Fills the control's laid out size with its colour multiplied by the tint handed in for drawing.
 */
#include "platform/ui/color_rect.h"

namespace platform {

ColorRect::ColorRect(std::string name, Color color) : Control(std::move(name)), color_(color) {}

void ColorRect::draw_control(Canvas& canvas, const Transform2D& transform, Color tint) {
    canvas.fill_rect({{}, laid_out_size()}, transform, color_ * tint);
}

}  // namespace platform
