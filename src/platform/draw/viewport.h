#pragma once

#include "platform/core/math.h"
#include "platform/core/signal.h"

namespace platform {

// The window as the game sees it: its visible size in design units (at least 1080 × 1920,
// more along the longer side). The backend updates it and signals each change.
class Viewport final {
public:
    static constexpr Vec2 kDesignSize{1080.0, 1920.0};

    Vec2 visible_size() const { return visible_size_; }
    void set_visible_size(Vec2 size) {
        if (size == visible_size_) return;
        visible_size_ = size;
        size_changed.emit();
    }

    Signal<> size_changed;

private:
    Vec2 visible_size_ = kDesignSize;
};

}  // namespace platform
