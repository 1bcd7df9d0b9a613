#pragma once

#include <string>

#include "platform/ui/control.h"

namespace platform {

// Takes the keyboard focus and shows nothing: a place to park the focus away from buttons.
// It ignores the pointer and keys.
class FocusHolder final : public Control {
public:
    explicit FocusHolder(std::string name = {});
};

}  // namespace platform
