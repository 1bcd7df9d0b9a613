#pragma once

#include <string>

#include "platform/draw/style_box.h"
#include "platform/ui/range.h"

namespace platform {

// A bar filled from the left by the share of its value in its range.
class ProgressBar : public Range {
public:
    explicit ProgressBar(std::string name = {});

    void set_background_style(const StyleBox& box) { background_ = box; }
    void set_fill_style(const StyleBox& box) { fill_ = box; }
    const StyleBox& fill_style() const { return fill_; }

protected:
    void draw_control(Canvas& canvas, const Transform2D& transform, Color tint) override;

private:
    StyleBox background_;
    StyleBox fill_;
};

}  // namespace platform
