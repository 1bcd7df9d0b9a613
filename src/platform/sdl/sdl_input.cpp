/*
 * Translates one SDL event at a time into at most one call on the sink, with positions converted
 * to design units. Mouse positions pass from window points through output pixels, while touches
 * start as fractions of the output. The finger that holds the pointer is the only state kept
 * between events, so finger events must arrive here in order.
 */
#include "platform/sdl/sdl_input.h"

namespace platform::sdl {

namespace {
// 0 to 9 for a digit of the main keys or the number pad, -1 otherwise.
int digit_of(SDL_Keycode code) {
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<int>(code - SDLK_0);
    // SDL numbers the number pad's keys 1 to 9 and then 0, so 0 needs its own test below.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return static_cast<int>(code - SDLK_KP_1) + 1;
    if (code == SDLK_KP_0) return 0;
    return -1;
}

// All digits share one Key value; the event's digit field tells them apart.
Key key_of(SDL_Keycode code) {
    if (digit_of(code) >= 0) return Key::Digit;
    switch (code) {
        case SDLK_TAB: return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_BACKSPACE: return Key::Backspace;
        default: return Key::Unknown;
    }
}
}  // namespace

void SdlInput::handle(const SDL_Event& event, InputSink& sink, const ScreenScale& scale, Vec2 pixels_per_point) {
    // With two pixels per point, a click at point (100, 50) is pixel (200, 100) before the scale
    // turns it into units.
    const auto at = [&](int x, int y) {
        return scale.to_units(Vec2{x * pixels_per_point.x, y * pixels_per_point.y});
    };
    PointerEvent pointer;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            pointer.type = event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up;
            pointer.position = at(event.button.x, event.button.y);
            sink.pointer(pointer);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            pointer.type = PointerEvent::Type::Move;
            pointer.position = at(event.motion.x, event.motion.y);
            sink.pointer(pointer);
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            int x = 0, y = 0;
            // The position is asked of SDL, as the pointer's place is needed along with the amount
            // scrolled.
            SDL_GetMouseState(&x, &y);
            pointer.type = PointerEvent::Type::Wheel;
            pointer.position = at(x, y);
            // SDL marks a reversed ("natural") scroll direction as flipped; negating both axes
            // gives the sink one meaning for the sign.
            const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
            pointer.wheel = Vec2{event.wheel.preciseX, event.wheel.preciseY} * flip;
            sink.pointer(pointer);
            return;
        }
        case SDL_FINGERDOWN: finger(event.tfinger, PointerEvent::Type::Down, sink, scale); return;
        case SDL_FINGERMOTION: finger(event.tfinger, PointerEvent::Type::Move, sink, scale); return;
        case SDL_FINGERUP: finger(event.tfinger, PointerEvent::Type::Up, sink, scale); return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyEvent key;
            key.key = key_of(event.key.keysym.sym);
            // Keys without a Key value end here; the characters they type still arrive through
            // SDL_TEXTINPUT.
            if (key.key == Key::Unknown) return;
            key.pressed = event.type == SDL_KEYDOWN;
            key.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            key.repeat = event.key.repeat != 0;
            key.digit = digit_of(event.key.keysym.sym);
            sink.key(key);
            return;
        }
        case SDL_TEXTINPUT: sink.text(event.text.text); return;
        default: return;
    }
}

void SdlInput::finger(const SDL_TouchFingerEvent& touch, PointerEvent::Type type, InputSink& sink,
                      const ScreenScale& scale) {
    // Only a touch going down can claim the pointer. If finger A is down and B joins, B stays
    // ignored even after A lifts, until B itself goes down again.
    if (type == PointerEvent::Type::Down && !finger_) finger_ = touch.fingerId;
    if (!finger_ || *finger_ != touch.fingerId) return;
    // Released before the event is sent, yet this Up still reaches the sink, so each Down that was
    // passed on can be matched by its Up.
    if (type == PointerEvent::Type::Up) finger_.reset();
    // Touch positions are fractions of the window, which cover the whole output.
    const Vec2i pixels = scale.pixels();
    PointerEvent pointer;
    pointer.type = type;
    pointer.is_touch = true;
    // A touch at x 0.25 on an output 1920 pixels wide is pixel 480; no points are involved, so
    // pixels_per_point isn't needed.
    pointer.position = scale.to_units(Vec2{touch.x * static_cast<double>(pixels.x), touch.y * static_cast<double>(pixels.y)});
    sink.pointer(pointer);
}

}  // namespace platform::sdl
