#pragma once

#include <functional>

namespace platform::web {

// Calls `frame` from each of the browser's animation frames until it returns false, then
// destroys it; returns at once. `frame` owns whatever the frames need. A page runs one such
// loop: call this once.
void run_animation_frames(std::function<bool()> frame);

}  // namespace platform::web
