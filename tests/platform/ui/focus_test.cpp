/*
 * Drives keyboard focus, key routing and text entry through a live control tree and checks where
 * each event ends up. Tests build buttons, windows and small recording controls below root(), then
 * send input through the fixture's helpers or router(), which holds the one focused control.
 * Buttons made by add() append their name to a shared list when pressed, so one comparison covers
 * both which button fired and in what order. Unused keys and text climb from the focused control
 * through its parents until one takes them or an open modal window ends the climb.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/h_slider.h"
#include "platform/ui/window.h"
#include "ui_fixture.h"

namespace {

using namespace platform;
using testing_support::UiTest;

class FocusTest : public UiTest {
protected:
    // Every button gets the same 200 × 80 rectangle at x 0, so buttons added without a y lie on
    // top of each other. That does no harm in key tests, but a test that clicks must space them: y
    // 100 gives 100 … 180, clear of the first one's 0 … 80. The handler copies the name, so the
    // log entry does not depend on the caller's string.
    Button& add(Element& parent, const std::string& name, FocusMode mode, double y = 0) {
        auto& b = parent.add_child<Button>(name, name);
        b.set_rect({{0, y}, {200, 80}});
        b.set_focus_mode(mode);
        b.pressed.connect([this, name] { presses_.push_back(name); });
        return b;
    }
    // Returns "none" when nothing has the focus, so no test control should carry that name.
    std::string focused_name() {
        return router().focused() ? router().focused()->name() : std::string("none");
    }
    std::vector<std::string> presses_;
};

TEST_F(FocusTest, TabVisitsOnlyControlsThatTakeTheFocusByTab) {
    add(root(), "A", FocusMode::All);
    add(root(), "ClickOnly", FocusMode::Click);
    add(root(), "Never", FocusMode::None);
    // Hidden and Disabled have FocusMode::All, so it is their state and not their mode that must
    // keep Tab away.
    add(root(), "Hidden", FocusMode::All).hide();
    add(root(), "Disabled", FocusMode::All).set_disabled(true);
    add(root(), "B", FocusMode::All);
    std::vector<std::string> visited;
    // Two of the six buttons qualify, so three Tabs are enough to show the wrap: nothing to A, A
    // to B, B back to A.
    for (int i = 0; i < 3; ++i) {
        key(Key::Tab);
        visited.push_back(focused_name());
    }
    key(Key::Tab, true);
    visited.push_back(focused_name());
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "B", "A", "B"}));
}

TEST_F(FocusTest, EnterAndSpacePressTheFocusedButton) {
    Button& a = add(root(), "A", FocusMode::All);
    add(root(), "B", FocusMode::All, 100);
    a.grab_focus();
    key(Key::Enter);
    key(Key::Space);
    EXPECT_EQ(presses_, (std::vector<std::string>{"A", "A"}));
}

TEST_F(FocusTest, ClickGivesTheFocusOnlyToControlsThatTakeIt) {
    add(root(), "Click", FocusMode::Click);
    add(root(), "Never", FocusMode::None, 100);
    // The point lies in Never (y 100 … 180). It goes first, while nothing is focused, so that
    // "none" shows the click gave no focus; the press itself still counts.
    click({10, 110});
    EXPECT_EQ(focused_name(), "none");
    click({10, 10});
    EXPECT_EQ(focused_name(), "Click");
    EXPECT_EQ(presses_, (std::vector<std::string>{"Never", "Click"}));
}

TEST_F(FocusTest, NeverFocusModeDropsTheFocusAndRefusesIt) {
    Button& a = add(root(), "A", FocusMode::All);
    a.grab_focus();
    EXPECT_TRUE(a.has_focus());
    // Changing the mode must release a focus already held, not just refuse the next grab_focus().
    a.set_focus_mode(FocusMode::None);
    EXPECT_FALSE(a.has_focus());
    a.grab_focus();
    EXPECT_EQ(focused_name(), "none");
    key(Key::Enter);
    EXPECT_TRUE(presses_.empty());
}

TEST_F(FocusTest, FocusHolderTakesTheFocusAwayAndKeysDoNothing) {
    Button& a = add(root(), "A", FocusMode::All);
    auto& sink = root().add_child<FocusHolder>("FocusSink");
    a.grab_focus();
    sink.grab_focus();
    EXPECT_TRUE(sink.has_focus());
    EXPECT_FALSE(a.has_focus());
    key(Key::Enter);
    EXPECT_TRUE(presses_.empty());
    // Clears the focus without naming a successor, so even the holder lets go.
    router().drop_focus();
    EXPECT_EQ(focused_name(), "none");
}

TEST_F(FocusTest, HidingOrFreeingTheFocusedControlDropsTheFocus) {
    Button& a = add(root(), "A", FocusMode::All);
    Button& b = add(root(), "B", FocusMode::All, 100);
    a.grab_focus();
    // Hiding drops the focus at once, with no step() in between.
    a.hide();
    EXPECT_EQ(focused_name(), "none");
    b.grab_focus();
    // Freeing is deferred to the frame run by step(). After it the reference b is dead, so the
    // test asks the router, which must hold null and not the old address.
    b.queue_free();
    step();
    EXPECT_EQ(router().focused(), nullptr);
}

TEST_F(FocusTest, TabStaysInsideAnOpenModalWindow) {
    add(root(), "Outside", FocusMode::All);
    auto& window = root().add_child<Window>("Dialog");
    add(window, "Yes", FocusMode::All);
    add(window, "No", FocusMode::All, 100);
    // Outside was added first and would be the first stop if the open window did not confine the
    // round to its own controls.
    window.popup_centered({400, 300});
    std::vector<std::string> visited;
    for (int i = 0; i < 3; ++i) {
        key(Key::Tab);
        visited.push_back(focused_name());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Yes", "No", "Yes"}));
}

TEST_F(FocusTest, KeysOfAControlBehindAnOpenModalWindowAreHeldBack) {
    Button& outside = add(root(), "Outside", FocusMode::All);
    // The focus is given before the window opens. The test demands only that Enter presses
    // nothing; it leaves open whether Outside keeps the focus meanwhile.
    outside.grab_focus();
    root().add_child<Window>("Dialog").popup_centered({400, 300});
    key(Key::Enter);
    EXPECT_TRUE(presses_.empty());
}

// Remembers the keys left to it by the controls inside, and takes only Escape.
class ShortcutPanel final : public Control {
public:
    using Control::Control;
    // Returning true ends the key's climb, false passes it on to the parent. Releases are not
    // recorded, so one keystroke adds at most one entry.
    bool on_unhandled_key(const KeyEvent& event) override {
        if (event.pressed) seen.push_back(event.key);
        return event.key == Key::Escape;
    }
    std::vector<Key> seen;
};

TEST_F(FocusTest, KeysTheFocusedControlLeavesGoUpToTheNearestShortcutAndStopAtAModal) {
    auto& screen = root().add_child<ShortcutPanel>("Screen");
    Button& inside = add(screen, "Inside", FocusMode::All);
    inside.grab_focus();
    key(Key::Escape);
    key(Key::Enter);  // the button's own key: it never reaches the screen
    EXPECT_EQ(screen.seen, (std::vector<Key>{Key::Escape}));
    EXPECT_EQ(presses_, (std::vector<std::string>{"Inside"}));

    // With nothing focused the screens are asked, the topmost first.
    auto& top = root().add_child<ShortcutPanel>("Top");
    // Top was added last and is asked first. It takes Escape, so Screen keeps the single entry
    // from before.
    router().drop_focus();
    key(Key::Escape);
    EXPECT_EQ(top.seen, (std::vector<Key>{Key::Escape}));
    EXPECT_EQ(screen.seen.size(), 1u);

    // An open modal window below the screen keeps its keys from the screen.
    auto& window = screen.add_child<Window>("Dialog");
    Button& yes = add(window, "Yes", FocusMode::All);
    window.popup_centered({400, 300});
    // The window is a child of Screen, so without the modal stop Escape would climb from Yes
    // through the window to Screen and make its count 2.
    yes.grab_focus();
    key(Key::Escape);
    EXPECT_EQ(screen.seen.size(), 1u);
    EXPECT_EQ(top.seen.size(), 1u);
}

TEST_F(FocusTest, AWindowRunsItsEscapeAndEnterActionsOncePerPressWhileOpen) {
    auto& window = root().add_child<Window>("Dialog");
    Button& yes = add(window, "Yes", FocusMode::All);
    std::vector<std::string> actions;
    window.set_escape_action([&] { actions.push_back("escape"); });
    window.set_enter_action([&] { actions.push_back("enter"); });
    window.popup_centered({400, 300});
    key(Key::Escape);
    key(Key::Enter);
    // A hand-built event marked as a repeat, as sent while a key stays down. It must not run the
    // enter action a second time.
    KeyEvent held;
    held.key = Key::Enter;
    held.repeat = true;
    router().key(held);
    step();
    EXPECT_EQ(actions, (std::vector<std::string>{"escape", "enter"}));
    // Enter on a focused button presses that button instead.
    yes.grab_focus();
    key(Key::Enter);
    EXPECT_EQ(actions.size(), 2u);
    EXPECT_EQ(presses_, (std::vector<std::string>{"Yes"}));
    // A held key presses a focused button once.
    router().key(held);
    EXPECT_EQ(presses_.size(), 1u);
    // Hidden, the window takes no keys.
    window.hide();
    key(Key::Escape);
    EXPECT_EQ(actions.size(), 2u);
}

TEST_F(FocusTest, FocusedSliderMovesByItsStepWithTheArrowKeys) {
    auto& slider = root().add_child<HSlider>("Volume");
    slider.set_range(0, 1);
    slider.set_step(0.1);
    slider.set_value(0.5);
    slider.grab_focus();
    // Runs 0.5, 0.6, 0.7 and back to 0.6. The comparison allows for rounding because 0.1 has no
    // exact binary form.
    key(Key::Right);
    key(Key::Right);
    key(Key::Left);
    EXPECT_DOUBLE_EQ(slider.value(), 0.6);
}

}  // namespace

namespace {

// Takes typed text and remembers it.
class TextTaker final : public platform::Control {
public:
    using Control::Control;
    // Appends, so typed_ holds everything that ever arrived; true keeps the text from going on to
    // the parents.
    bool on_text(std::string_view typed) override {
        typed_ += typed;
        return true;
    }
    std::string typed_;
};

TEST_F(FocusTest, TypedTextReachesTheFocusedControlOrItsParentsUpToTheOpenModal) {
    auto& window = root().add_child<Window>("Entry");
    window.set_rect({{0, 0}, {800, 600}});
    auto& taker = window.add_child<TextTaker>("Taker");
    Button& inside = add(taker, "Inside", FocusMode::All);
    auto& outside = root().add_child<TextTaker>("Outside");
    window.popup_centered({800, 600});
    step();
    // Nothing is focused, so the text is offered to the open window and not down to Taker inside
    // it. The later check for exactly "Mö" also relies on this "ä" having been dropped.
    router().text("ä");
    EXPECT_EQ(taker.typed_, "") << "the open window itself takes no text, and nothing below it does";
    EXPECT_EQ(outside.typed_, "");
    inside.grab_focus();
    router().text("Mö");
    EXPECT_EQ(taker.typed_, "Mö") << "a focused button passes the text on to its parent";
    EXPECT_EQ(outside.typed_, "");
}

}  // namespace
