#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/control.h"

namespace game {

// A rounded bar split into coloured parts by their shares, left to right; what the parts leave
// shows the background. A child reads it as "how much of the bar is green".
class StackedBar final : public platform::Control {
public:
    struct Part {
        double share = 0.0;  // 0 to 1 of the whole bar
        platform::Color color;
    };

    explicit StackedBar(std::string name = {});

    void set_parts(std::vector<Part> parts);
    const std::vector<Part>& parts() const { return parts_; }
    void set_background(platform::Color color) { background_ = color; }

protected:
    void draw_control(platform::Canvas& canvas, const platform::Transform2D& transform, platform::Color tint) override;

private:
    std::vector<Part> parts_;
    platform::Color background_{0.9f, 0.9f, 0.9f, 1.0f};
};

}  // namespace game
