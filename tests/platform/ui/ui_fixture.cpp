/*
 * Registers the input router, text metrics and viewport with the test loop, then turns each helper
 * call into router events sent at once, with no frame stepped.
 */
#include "ui_fixture.h"

namespace testing_support {

using platform::PointerEvent;

UiTest::UiTest() {
    // Attached under the InputSink base, so the result needs a downcast; it holds because the
    // object created here is an InputRouter. The unique_ptr is given away, so router_ doesn't own
    // it.
    router_ = static_cast<platform::InputRouter*>(
        &loop().attach<platform::InputSink>(std::make_unique<platform::InputRouter>(loop())));
    loop().attach<platform::TextMetrics>(std::make_unique<platform::FixedTextMetrics>());
    viewport_ = &loop().attach(std::make_unique<platform::Viewport>());
}

void UiTest::press(platform::Vec2 at, bool touch) {
    router_->pointer({PointerEvent::Type::Down, at, {}, touch});
}

void UiTest::move(platform::Vec2 to, bool touch) {
    router_->pointer({PointerEvent::Type::Move, to, {}, touch});
}

void UiTest::release(platform::Vec2 at, bool touch) {
    router_->pointer({PointerEvent::Type::Up, at, {}, touch});
}

void UiTest::click(platform::Vec2 at, bool touch) {
    press(at, touch);
    release(at, touch);
}

void UiTest::wheel(platform::Vec2 at, double steps) {
    router_->pointer({PointerEvent::Type::Wheel, at, {0.0, steps}, false});
}

void UiTest::key(platform::Key k, bool shift) {
    router_->key({k, true, shift});
    router_->key({k, false, shift});
}

}  // namespace testing_support
