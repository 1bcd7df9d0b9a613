/*
 * Draws one style box across the control's whole laid-out rectangle, using the caller's tint.
 */
#include "platform/ui/panel.h"

namespace platform {

Panel::Panel(std::string name) : Control(std::move(name)) {}

void Panel::draw_control(Canvas& canvas, const Transform2D& transform, Color tint) {
    canvas.draw_style_box(style_, {{}, laid_out_size()}, transform, tint);
}

}  // namespace platform
