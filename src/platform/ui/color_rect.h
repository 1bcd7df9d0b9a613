/*
 * A control that paints its whole rectangle in a single colour; the colour has no part in the
 * size, so set_color() queues no layout.
 */
#pragma once

#include <string>

#include "platform/ui/control.h"

namespace platform {

// A rectangle of one colour.
class ColorRect : public Control {
public:
    explicit ColorRect(std::string name = {}, Color color = {});

    Color color() const { return color_; }
    void set_color(Color color) { color_ = color; }

protected:
    void draw_control(Canvas& canvas, const Transform2D& transform, Color tint) override;

private:
    Color color_;
};

}  // namespace platform
