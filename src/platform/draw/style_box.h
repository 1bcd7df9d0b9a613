#pragma once

#include "platform/core/math.h"

namespace platform {

// A flat box: fill, border and rounded corners (panels, buttons, bubbles).
struct StyleBox {
    Color fill{0.2f, 0.2f, 0.2f, 1.0f};
    bool draw_fill = true;
    Color border{0.0f, 0.0f, 0.0f, 1.0f};
    double border_width = 0.0;
    double corner_radius = 0.0;
    // Room kept free inside the border for the content (left, top, right, bottom).
    double content_margin[4] = {0.0, 0.0, 0.0, 0.0};
};

}  // namespace platform
