#pragma once

#include <string>

#include "platform/draw/style_box.h"
#include "platform/ui/control.h"

namespace platform {

// A flat box (fill, border, rounded corners) behind whatever it holds.
class Panel : public Control {
public:
    explicit Panel(std::string name = {});

    const StyleBox& style() const { return style_; }
    void set_style(const StyleBox& style) { style_ = style; }

protected:
    void draw_control(Canvas& canvas, const Transform2D& transform, Color tint) override;

private:
    StyleBox style_;
};

}  // namespace platform
