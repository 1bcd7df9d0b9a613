#include "platform/web/animation_frames.h"

#include <emscripten.h>

#include <memory>

namespace platform::web {

namespace {
void call_frame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if ((*frame)()) return;
    // The browser stops calling before the callback and what it owns go away.
    emscripten_cancel_main_loop();
    delete frame;
}
}  // namespace

void run_animation_frames(std::function<bool()> frame) {
    // The browser holds the only reference until call_frame hands it back.
    auto owned = std::make_unique<std::function<bool()>>(std::move(frame));
    // 0 frames per second: the browser's requestAnimationFrame paces the calls. The caller's
    // stack is not kept, so the call returns.
    emscripten_set_main_loop_arg(&call_frame, owned.release(), 0, 0);
}

}  // namespace platform::web
