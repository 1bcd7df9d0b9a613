#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace platform {

// Mouse and touch as one pointer, in design units.
struct PointerEvent {
    enum class Type { Down, Up, Move, Wheel };
    Type type = Type::Move;
    Vec2 position;
    // Wheel steps (positive y scrolls content up, like a wheel turned away from the user).
    Vec2 wheel;
    bool is_touch = false;
};

// Digit is any of 0 to 9, on the main keys or the number pad; KeyEvent::digit says which.
enum class Key { Unknown, Tab, Enter, Space, Escape, Up, Down, Left, Right, Backspace, Digit };

struct KeyEvent {
    Key key = Key::Unknown;
    bool pressed = true;
    bool shift = false;
    // A press the system repeats while the key is held down.
    bool repeat = false;
    // 0 to 9 for Key::Digit, -1 otherwise.
    int digit = -1;
};

// Where the backend delivers input each frame (the UI's router implements it).
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void pointer(const PointerEvent& event) = 0;
    virtual void key(const KeyEvent& event) = 0;
    // Typed text (UTF-8) from a physical keyboard, after its layout and dead keys.
    virtual void text(std::string_view /*typed*/) {}
};

}  // namespace platform
