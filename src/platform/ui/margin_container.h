#pragma once

#include <array>
#include <string>

#include "platform/ui/container.h"

namespace platform {

// Places every child in its rectangle less a margin on each side.
class MarginContainer : public Container {
public:
    explicit MarginContainer(std::string name = {});

    // Left, top, right, bottom.
    const std::array<double, 4>& margins() const { return margins_; }
    void set_margins(const std::array<double, 4>& margins);

protected:
    Vec2 content_minimum_size() const override;
    void arrange_children() override;

private:
    std::array<double, 4> margins_{0.0, 0.0, 0.0, 0.0};
};

}  // namespace platform
