#pragma once

#include <string>

#include "platform/ui/container.h"

namespace platform {

// Keeps every child at its minimum size in the middle of its rectangle.
class CenterContainer : public Container {
public:
    explicit CenterContainer(std::string name = {});

protected:
    Vec2 content_minimum_size() const override;
    void arrange_children() override;
};

}  // namespace platform
