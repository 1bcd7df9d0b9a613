#pragma once

#include <SDL_events.h>

#include <optional>

#include "platform/sdl/screen_scale.h"
#include "platform/ui/input_event.h"

namespace platform::sdl {

// Turns SDL's mouse, touch and keyboard events into the platform's input. Mouse and touch are
// one pointer: the mouse events SDL makes up from touches are dropped, and of several fingers
// only the first one down drives the pointer until it lifts.
class SdlInput final {
public:
    // Hands the input in `event` to `sink`. `scale` maps output pixels to design units and
    // `pixels_per_point` window points to output pixels.
    void handle(const SDL_Event& event, InputSink& sink, const ScreenScale& scale, Vec2 pixels_per_point);

private:
    void finger(const SDL_TouchFingerEvent& touch, PointerEvent::Type type, InputSink& sink,
                const ScreenScale& scale);

    std::optional<SDL_FingerID> finger_;
};

}  // namespace platform::sdl
