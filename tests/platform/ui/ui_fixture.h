#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/draw/fixed_text_metrics.h"
#include "platform/draw/viewport.h"
#include "platform/ui/input_router.h"
#include "support/test_loop.h"

namespace testing_support {

// A stepped loop with the UI's backends: an input router, fixed text metrics (every code point
// half the font size wide) and a 1080 × 1920 viewport. Pointer helpers send events as the
// backend would, in design units.
class UiTest : public ::testing::Test {
protected:
    UiTest();

    platform::MainLoop& loop() { return loop_.loop(); }
    platform::Element& root() { return loop_.root(); }
    platform::InputRouter& router() { return *router_; }
    platform::Viewport& viewport() { return *viewport_; }
    void step(int frames = 1) { loop_.step(frames); }

    void press(platform::Vec2 at, bool touch = false);
    void move(platform::Vec2 to, bool touch = false);
    void release(platform::Vec2 at, bool touch = false);
    void click(platform::Vec2 at, bool touch = false);
    void wheel(platform::Vec2 at, double steps);
    void key(platform::Key key, bool shift = false);

    TestLoop loop_;
    platform::InputRouter* router_ = nullptr;
    platform::Viewport* viewport_ = nullptr;
};

}  // namespace testing_support
