/*
 * Sends mouse and finger input at window coordinates and checks which control receives it:
 * buttons, overlapping covers, modal windows, drop-down lists, sliders and scrolled rows. A press
 * goes to the topmost control that is visible there and not shut off by a modal window; that
 * control holds it until the release, unless it is hidden, reset, freed or the press turns into a
 * scroll. The fixtures build on each other: PointerTest supplies press-counting buttons, and
 * DropDownTest and ScrollTest add a prepared scene. Clicked points are worked out from the
 * rectangles set here and from windows centred in 1080 × 1920.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/box_container.h"
#include "platform/ui/button.h"
#include "platform/ui/color_rect.h"
#include "platform/ui/h_slider.h"
#include "platform/ui/option_button.h"
#include "platform/ui/popup_list.h"
#include "platform/ui/scroll_container.h"
#include "platform/ui/window.h"
#include "ui_fixture.h"

namespace {

using namespace platform;
using testing_support::UiTest;

// A button at a rectangle of the window that counts its presses.
struct CountedButton {
    // Belongs to the element tree, not to this struct. After queue_free() and a step() it must not
    // be used, while the press count stays readable.
    Button* button = nullptr;
    int presses = 0;
};

class PointerTest : public UiTest {
protected:
    // The rectangle is relative to the given parent, so in a window centred at (340, 810) a button
    // at (20, 20) is clicked from (360, 830) on. The returned reference stays valid for the whole
    // test, also after more buttons are added.
    CountedButton& add_button(Element& parent, const Rect2& rect, std::string name = "Button") {
        auto& counted = buttons_.emplace_back(std::make_unique<CountedButton>());
        counted->button = &parent.add_child<Button>(std::move(name), "OK");
        counted->button->set_rect(rect);
        // The handler gets the address of the struct itself. `counted` refers to a slot of the
        // vector, which may move when the next button is added.
        CountedButton* c = counted.get();
        counted->button->pressed.connect([c] { ++c->presses; });
        return *counted;
    }
    // Holds pointers and not the structs, since growing the vector would move the structs away
    // from the addresses kept by handlers and tests.
    std::vector<std::unique_ptr<CountedButton>> buttons_;
};

TEST_F(PointerTest, ButtonReportsItsPressOnReleaseOverItself) {
    CountedButton& b = add_button(root(), {{100, 100}, {200, 80}});
    press({150, 120});
    EXPECT_EQ(b.presses, 0);
    EXPECT_TRUE(b.button->is_pressed());
    release({150, 120});
    EXPECT_EQ(b.presses, 1);
    EXPECT_FALSE(b.button->is_pressed());
}

TEST_F(PointerTest, PressThatLeavesTheButtonOrStartsElsewhereReportsNothing) {
    CountedButton& b = add_button(root(), {{100, 100}, {200, 80}});
    press({150, 120});
    move({500, 500});
    EXPECT_FALSE(b.button->is_pressed());
    release({500, 500});
    // The reverse case: a release over the button counts for nothing when the press began
    // elsewhere.
    press({500, 500});
    release({150, 120});
    EXPECT_EQ(b.presses, 0);
    // Coming back before the release still counts.
    press({150, 120});
    move({500, 500});
    move({160, 130});
    release({160, 130});
    EXPECT_EQ(b.presses, 1);
}

TEST_F(PointerTest, DisabledButtonReportsNothingAndStillCoversWhatIsBeneath) {
    CountedButton& beneath = add_button(root(), {{100, 100}, {200, 80}}, "Beneath");
    CountedButton& top = add_button(root(), {{100, 100}, {200, 80}}, "Top");
    top.button->set_disabled(true);
    // The disabled button swallows the click, which therefore neither presses nor focuses the one
    // beneath; so the Enter that follows finds no button to press.
    click({150, 120});
    key(Key::Enter);
    EXPECT_EQ(top.presses, 0);
    EXPECT_EQ(beneath.presses, 0);
    EXPECT_EQ(top.button->current_look(), Button::Look::Disabled);
    top.button->set_disabled(false);
    click({150, 120});
    EXPECT_EQ(top.presses, 1);
}

TEST_F(PointerTest, MouseFilterDecidesWhetherAPressReachesWhatIsBeneath) {
    // The number is how many presses the button beneath should count. Pass and Ignore give the
    // same result here, as the cover does nothing with a press itself.
    const std::pair<MouseFilter, int> cases[] = {
        {MouseFilter::Stop, 0}, {MouseFilter::Pass, 1}, {MouseFilter::Ignore, 1}};
    for (auto [filter, expected] : cases) {
        CountedButton& beneath = add_button(root(), {{100, 100}, {200, 80}});
        auto& cover = root().add_child<ColorRect>("Cover");
        cover.set_rect({{0, 0}, {1080, 1920}});
        cover.set_mouse_filter(filter);
        click({150, 120});
        EXPECT_EQ(beneath.presses, expected) << static_cast<int>(filter);
        beneath.button->queue_free();
        cover.queue_free();
        step();
    }
}

TEST_F(PointerTest, HigherDrawingOrderTakesThePressWhateverTheChildOrder) {
    CountedButton& raised = add_button(root(), {{100, 100}, {200, 80}}, "Raised");
    CountedButton& later = add_button(root(), {{100, 100}, {200, 80}}, "Later");
    // At equal z the later sibling is on top. Raising the earlier one to 1 reverses that without
    // changing the order of the children.
    click({150, 120});
    EXPECT_EQ(later.presses, 1);
    raised.button->set_z_index(1);
    click({150, 120});
    EXPECT_EQ(raised.presses, 1);
    EXPECT_EQ(later.presses, 1);
}

TEST_F(PointerTest, ScaleAroundACentredPivotGrowsTheButtonOnEverySide) {
    CountedButton& b = add_button(root(), {{100, 100}, {200, 80}});
    // The centre is at x 200, so 1.5 times the width reaches 150 to each side, from 50 to 350. The
    // clicks at 60 and 340 lie outside the unscaled 100 … 300 and count only if hit testing uses
    // the scale; 360 is past both.
    b.button->set_pivot_centered(true);
    b.button->set_scale({1.5, 1.0});
    EXPECT_EQ(b.button->global_rect(), (Rect2{{50, 100}, {300, 80}}));
    click({60, 120});
    click({340, 120});
    EXPECT_EQ(b.presses, 2);
    click({360, 120});
    EXPECT_EQ(b.presses, 2);
}

TEST_F(PointerTest, HiddenControlsTakeNoInput) {
    CountedButton& beneath = add_button(root(), {{100, 100}, {200, 80}});
    auto& group = root().add_child<Control>("Group");
    CountedButton& inside = add_button(group, {{100, 100}, {200, 80}});
    // Hiding the group hides the button inside it, though that button's own visibility is
    // untouched. The click then falls through to the one beneath.
    group.hide();
    click({150, 120});
    EXPECT_EQ(inside.presses, 0);
    EXPECT_EQ(beneath.presses, 1);
}

TEST_F(PointerTest, ButtonHiddenOrFreedWhileHeldReportsNothing) {
    CountedButton& hidden = add_button(root(), {{100, 100}, {200, 80}}, "Hidden");
    press({150, 120});
    // Hiding cancels the held press at once, so the button is not still pressed when shown again.
    hidden.button->hide();
    release({150, 120});
    hidden.button->show();
    EXPECT_EQ(hidden.presses, 0);
    EXPECT_FALSE(hidden.button->is_pressed());

    press({150, 120});
    // The router still holds this button as the target of the press. When the button goes, that
    // pointer has to be cleared, or the release below would be sent to a deleted control.
    hidden.button->queue_free();
    step();
    release({150, 120});
    EXPECT_EQ(router().captured(), nullptr);
}

TEST_F(PointerTest, ToggleModeFlipsAndSettingNotPressedSendsNoSignal) {
    CountedButton& b = add_button(root(), {{100, 100}, {200, 80}});
    b.button->set_toggle_mode(true);
    std::vector<bool> toggles;
    b.button->toggled.connect([&](bool on) { toggles.push_back(on); });
    click({150, 120});
    EXPECT_TRUE(b.button->is_pressed());
    // Switches the button off silently, so the second click turns it on again: the signals are
    // true, true and not true, false. `pressed` fires for both clicks all the same.
    b.button->set_pressed_no_signal(false);
    EXPECT_FALSE(b.button->is_pressed());
    click({150, 120});
    EXPECT_EQ(toggles, (std::vector<bool>{true, true}));
    EXPECT_EQ(b.presses, 2);
}

TEST_F(PointerTest, SettingNotPressedLetsGoOfAHeldPress) {
    CountedButton& b = add_button(root(), {{100, 100}, {200, 80}});
    press({150, 120});
    // Also cancels a press in progress, although this button is no toggle: the release over it
    // then reports nothing.
    b.button->set_pressed_no_signal(false);
    EXPECT_FALSE(b.button->is_pressed());
    release({150, 120});
    EXPECT_EQ(b.presses, 0);
}

TEST_F(PointerTest, HoverFollowsThePointerAndLeavesWithALiftedFinger) {
    CountedButton& b = add_button(root(), {{100, 100}, {200, 80}});
    move({150, 120});
    EXPECT_EQ(b.button->current_look(), Button::Look::Hover);
    move({500, 500});
    EXPECT_EQ(b.button->current_look(), Button::Look::Normal);
    // The flag makes this a finger. Once lifted it points at nothing, so no hover remains, unlike
    // with a mouse resting at the same spot.
    click({150, 120}, true);
    EXPECT_EQ(b.presses, 1);
    EXPECT_EQ(b.button->current_look(), Button::Look::Normal);
}

TEST_F(PointerTest, OpenModalWindowTakesAllInputFromWhatIsBeneath) {
    CountedButton& outside = add_button(root(), {{0, 0}, {300, 100}}, "Outside");
    auto& window = root().add_child<Window>("Dialog");
    CountedButton& inside = add_button(window, {{20, 20}, {100, 50}}, "Inside");
    window.popup_centered({400, 300});  // at (340, 810)
    click({50, 50});
    EXPECT_EQ(outside.presses, 0);
    // Inside spans (360, 830) to (460, 880) in the window, so this point hits it and shows that
    // the modal window blocks only what lies outside it.
    click({370, 840});
    EXPECT_EQ(inside.presses, 1);
    window.hide();
    click({50, 50});
    EXPECT_EQ(outside.presses, 1);
}

TEST_F(PointerTest, NewestModalWindowTrapsTheOneBelowIt) {
    auto& first = root().add_child<Window>("First");
    CountedButton& in_first = add_button(first, {{0, 0}, {100, 50}});
    first.popup_centered({400, 300});
    auto& second = root().add_child<Window>("Second");
    second.popup_centered({100, 100});  // at (490, 910), away from the first's button
    // The point is on the first window's button, at 340 … 440 by 810 … 860, and well clear of the
    // second window. Being open and newest is enough to block it; freeing the second window gives
    // the first its input back.
    click({345, 815});
    EXPECT_EQ(in_first.presses, 0);
    second.queue_free();
    step();
    click({345, 815});
    EXPECT_EQ(in_first.presses, 1);
}

TEST_F(PointerTest, NonExclusiveWindowLetsPressesBesideItThrough) {
    CountedButton& outside = add_button(root(), {{0, 0}, {300, 100}});
    auto& window = root().add_child<Window>("Panel");
    // Without this the click at (50, 50) would be held back, as for any open modal window.
    window.set_exclusive(false);
    window.popup_centered({400, 300});
    click({50, 50});
    EXPECT_EQ(outside.presses, 1);
}

class DropDownTest : public PointerTest {
protected:
    // With the window at (340, 810), the drop-down covers (340, 810) to (640, 870); that is why
    // the tests open it with a click at (350, 820). No item is selected yet, so selected() starts
    // at -1.
    void SetUp() override {
        window_ = &root().add_child<Window>("Dialog");
        drop_ = &window_->add_child<OptionButton>("Drop");
        drop_->set_rect({{0, 0}, {300, 60}});
        for (const char* item : {"Tiere", "Natur", "Sport"}) drop_->add_item(item);
        TextStyle style;
        style.size = 36;
        drop_->set_popup_text_style(style);
        drop_->set_popup_item_separation(16);
        drop_->item_selected.connect([this](int index) { chosen_.push_back(index); });
        window_->popup_centered({400, 300});  // at (340, 810)
    }
    // The centre of item `index` of the open list, in the window.
    Vec2 item_centre(int index) {
        PopupList* list = drop_->popup();
        const Rect2 r = list->item_rect(index);
        return list->global_rect().position + r.position + r.size / 2.0;
    }
    Window* window_ = nullptr;
    OptionButton* drop_ = nullptr;
    std::vector<int> chosen_;
};

TEST_F(DropDownTest, ChoosingAnItemInTheListSelectsItAndSignals) {
    click({350, 820});
    ASSERT_TRUE(drop_->is_open());
    click(item_centre(2));
    EXPECT_EQ(chosen_, (std::vector<int>{2}));
    EXPECT_EQ(drop_->selected(), 2);
    EXPECT_EQ(drop_->text(), "Sport");
    EXPECT_FALSE(drop_->is_open());
}

TEST_F(DropDownTest, ListOpensAboveTheModalWindowAndTakesInputFirst) {
    CountedButton& in_window = add_button(*window_, {{0, 100}, {400, 200}});
    click({350, 820});
    ASSERT_TRUE(drop_->is_open());
    // The list hangs below root() and not below the window, so neither the window's bounds nor its
    // modal hold on input apply to it; the higher z draws it on top.
    EXPECT_EQ(drop_->popup()->parent(), &root());
    EXPECT_GT(drop_->popup()->z_index(), window_->z_index());
    // The list covers the window's button there; the press goes to the list.
    const Vec2 over_button = item_centre(1);
    // Makes sure the point really lies on both. Otherwise a count of 0 for the window's button
    // would prove nothing.
    ASSERT_TRUE(in_window.button->global_rect().contains(over_button));
    click(over_button);
    EXPECT_EQ(in_window.presses, 0);
    EXPECT_EQ(chosen_, (std::vector<int>{1}));
}

TEST_F(DropDownTest, PressOutsideTheListClosesItWithoutAChoice) {
    CountedButton& in_window = add_button(*window_, {{0, 250}, {400, 50}});
    click({350, 820});
    // Lies outside the list and the window alike. This press is used up by closing the list, and
    // the selection stays at -1.
    click({1000, 100});
    EXPECT_FALSE(drop_->is_open());
    EXPECT_TRUE(chosen_.empty());
    EXPECT_EQ(drop_->selected(), -1);
    // The next press reaches the window again.
    click({350, 1070});
    EXPECT_EQ(in_window.presses, 1);
}

TEST_F(DropDownTest, OpenListTakesTheKeysEscapeClosesItAndEnterChooses) {
    // Selecting from code sends no signal, which is why chosen_ ends up as just {2}. It also sets
    // where the highlight starts when the list opens.
    drop_->select(0);
    drop_->grab_focus();
    key(Key::Enter);
    ASSERT_TRUE(drop_->is_open());
    key(Key::Escape);
    EXPECT_FALSE(drop_->is_open());
    key(Key::Space);
    // While the list is open it gets the keys ahead of the focused button. From item 0, two Downs
    // lead to item 2, and Enter chooses that instead of pressing the drop-down again.
    key(Key::Down);
    key(Key::Down);
    key(Key::Enter);
    EXPECT_EQ(chosen_, (std::vector<int>{2}));
    EXPECT_FALSE(drop_->is_open());
}

TEST_F(DropDownTest, ItemsAreNumberedByPositionAndKeepTheirIds) {
    drop_->clear();
    drop_->add_item("a");
    drop_->add_item("b", 7);
    EXPECT_EQ(drop_->item_count(), 2);
    EXPECT_EQ(drop_->item_id(0), 0);
    EXPECT_EQ(drop_->item_id(1), 7);
    drop_->select(1);
    EXPECT_EQ(drop_->selected_id(), 7);
    // An index past the end clears the selection rather than keeping the old one or clamping to
    // the last item.
    drop_->select(5);
    EXPECT_EQ(drop_->selected(), -1);
    EXPECT_TRUE(chosen_.empty());
}

TEST_F(PointerTest, SliderSetsItsValueFromThePointerAndSignalsEachChange) {
    auto& slider = root().add_child<HSlider>("Volume");
    slider.set_rect({{100, 100}, {432, 40}});  // grabber 32: the value runs over x 116 … 516
    slider.set_range(0, 1);
    slider.set_step(0.01);
    std::vector<double> values;
    slider.value_changed.connect([&](double v) { values.push_back(v); });
    // The value runs over 432 - 32 = 400 units from x 116: (216 - 116) / 400 = 0.25, then 300 /
    // 400 = 0.75. At 900 the pointer is past the end and gives 1.0; the release at the same spot
    // changes nothing and sends no fourth signal.
    press({216, 120});
    move({416, 120});
    move({900, 120});
    release({900, 120});
    ASSERT_EQ(values.size(), 3u);
    EXPECT_DOUBLE_EQ(values[0], 0.25);
    EXPECT_DOUBLE_EQ(values[1], 0.75);
    EXPECT_DOUBLE_EQ(values[2], 1.0);
    slider.set_value_no_signal(0.5);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(PointerTest, RangeRoundsToItsStepAndClamps) {
    auto& slider = root().add_child<HSlider>();
    slider.set_range(0, 10);
    slider.set_step(2.5);
    // 3.6 / 2.5 = 1.44 rounds to one step, 2.5; 3.8 / 2.5 = 1.52 rounds to two, 5.0. The last two
    // inputs lie outside the range and end at its limits.
    const std::pair<double, double> cases[] = {{3.6, 2.5}, {3.8, 5.0}, {-4, 0}, {12, 10}};
    for (auto [in, out] : cases) {
        slider.set_value(in);
        EXPECT_DOUBLE_EQ(slider.value(), out) << in;
    }
}

class ScrollTest : public PointerTest {
protected:
    // Ten rows of 100 make 1000 units of content in a view 300 high. Unscrolled, row i starts at
    // window y 200 + 100 · i, so rows 0 to 2 are visible, between 200 and 500.
    void SetUp() override {
        scroll_ = &root().add_child<ScrollContainer>("Scroll");
        scroll_->set_rect({{100, 200}, {300, 300}});
        auto& list = scroll_->add_child<BoxContainer>(true, "Entries");
        list.set_separation(0);
        for (int i = 0; i < 10; ++i) {
            // The rectangle is left empty because the box places the rows; the minimum height set
            // next is what gives each its 100.
            CountedButton& b = add_button(list, {}, "Row" + std::to_string(i));
            b.button->set_custom_minimum_size({0, 100});
            rows_.push_back(&b);
        }
    }
    ScrollContainer* scroll_ = nullptr;
    // Points to the structs owned by buttons_, in row order.
    std::vector<CountedButton*> rows_;
};

TEST_F(ScrollTest, ContentIsLaidOutAtItsFullHeightAndClipped) {
    // 1000 of content less 300 of view leaves 700 to scroll. The rows are no wider than the view,
    // so x has nothing to scroll.
    EXPECT_EQ(scroll_->max_scroll(), (Vec2{0, 700}));
    Rect2 clip;
    ASSERT_TRUE(scroll_->clips_children(clip));
    EXPECT_EQ(clip, (Rect2{{0, 0}, {300, 300}}));
    // Row 3 lies below the visible part: a press there reaches nothing of the list.
    EXPECT_EQ(rows_[3]->button->global_rect().position, (Vec2{100, 500}));
    click({150, 550});
    EXPECT_EQ(rows_[3]->presses, 0);
}

TEST_F(ScrollTest, WheelScrollsAndStopsAtTheEnds) {
    wheel({150, 250}, -1);
    EXPECT_EQ(scroll_->scroll().y, ScrollContainer::kWheelStep);
    EXPECT_EQ(rows_[0]->button->global_rect().position.y, 200 - ScrollContainer::kWheelStep);
    // Far more than the content allows, so it stops at 700. Row 9 then lies at 200 + 900 - 700 =
    // 400 … 500, and the click at 450 has to follow the scrolled place. The wheel turn back stops
    // at 0 in the same way.
    wheel({150, 250}, -100);
    EXPECT_EQ(scroll_->scroll().y, 700);
    click({150, 450});
    EXPECT_EQ(rows_[9]->presses, 1);
    wheel({150, 250}, 100);
    EXPECT_EQ(scroll_->scroll().y, 0);
}

TEST_F(ScrollTest, FingerDragScrollsAndTheButtonItStartedOnIsNotPressed) {
    // The finger lands on row 2, at 400 … 500.
    press({150, 450}, true);
    move({150, 440}, true);
    EXPECT_EQ(scroll_->scroll().y, 0);  // within the threshold: still a press
    // The scroll is the whole way from the start, 450 - 250 = 200, with nothing lost to the
    // threshold. Row 2 moves along and is still under the finger at 200 … 300, so the release
    // would count as its press had the drag not cancelled it.
    move({150, 250}, true);
    EXPECT_EQ(scroll_->scroll().y, 200);
    EXPECT_FALSE(rows_[2]->button->is_pressed());
    release({150, 250}, true);
    for (const CountedButton* row : rows_) EXPECT_EQ(row->presses, 0);
}

TEST_F(ScrollTest, MouseDragDoesNotScroll) {
    // The same path as the finger drag, but without the touch flag.
    press({150, 450});
    move({150, 250});
    release({150, 250});
    EXPECT_EQ(scroll_->scroll().y, 0);
}

}  // namespace
