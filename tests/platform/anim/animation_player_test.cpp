/*
 * Checks how an animation player moves the properties of named elements over time. The fixture
 * builds a small tree with a sprite and a player side by side and registers three animations for
 * the tests to use. A test typically starts one with play, advances the loop by a counted number
 * of frames and reads the sprite back. A frame lasts 1/60 s, so expected values follow from the
 * frame count: 30 frames of a one-second linear track give the midpoint. The later tests set a
 * frame rate and also read the loop's idle time, which tells how long it may sleep until the next
 * visible change.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animation_player.h"
#include "platform/draw/node_2d.h"
#include "platform/draw/sprite.h"
#include "support/test_loop.h"

namespace {

using namespace platform;

// Takes the property by its written name and stores what animatable_property makes of it. Linear
// is the default, so number tracks that must jump, such as picture indexes, have to pass Discrete.
AnimationTrack track(std::string target, std::string_view property, std::vector<Keyframe> keys,
                     TrackInterpolation interpolation = TrackInterpolation::Linear) {
    AnimationTrack t;
    t.target = std::move(target);
    t.property = animatable_property(property);
    t.interpolation = interpolation;
    t.keys = std::move(keys);
    return t;
}

// A skin-like group: a 2D element "Book" and a player beside it, under a common root.
class AnimationPlayerTest : public ::testing::Test {
protected:
    AnimationPlayerTest() {
        group_ = &loop_.root().add_child<Node2D>("Group");
        book_ = &group_->add_child<Sprite>("Book");
        // The sheet has a size but no pixels. Cut into 4 columns and 1 row it offers frames 0 to
        // 3, the range the "flap" keys use.
        auto sheet = std::make_shared<Image>();
        sheet->width = 400;
        sheet->height = 100;
        book_->set_image(sheet);
        book_->set_frames(4, 1);
        player_ = &group_->add_child<AnimationPlayer>("Player");

        Animation fly("fly", 1.0, false);
        fly.add_track(track("Book", "position", {{0.0, Vec2{0, 0}}, {1.0, Vec2{100, 50}}}));
        player_->add_animation(std::move(fly));
        // The last key is at 0.3 s and the length is 0.4 s, which gives the fourth picture its own
        // 0.1 s before the loop wraps.
        Animation flap("flap", 0.4, true);
        flap.add_track(track("Book", "frame", {{0.0, 0.0}, {0.1, 1.0}, {0.2, 2.0}, {0.3, 3.0}},
                             TrackInterpolation::Discrete));
        player_->add_animation(std::move(flap));
        Animation blink("blink", 1.0, false);
        // Visibility is keyed as a number, 1.0 for shown and 0.0 for hidden.
        blink.add_track(track("Book", "visible", {{0.0, 1.0}, {0.5, 0.0}}));
        blink.add_track(track("Book", "opacity", {{0.0, 1.0}, {1.0, 0.0}}));
        player_->add_animation(std::move(blink));
    }

    // Owns the tree, so the raw pointers below stay valid only while it lives and the element has
    // not been freed.
    testing_support::TestLoop loop_;
    Node2D* group_ = nullptr;
    Sprite* book_ = nullptr;
    AnimationPlayer* player_ = nullptr;
};

TEST_F(AnimationPlayerTest, LinearTrackMovesTheTargetOverTheLength) {
    ASSERT_TRUE(player_->play("fly"));
    loop_.step(30);
    EXPECT_NEAR(book_->position().x, 50, 1e-9);
    EXPECT_NEAR(book_->position().y, 25, 1e-9);
}

// 90 frames are 1.5 s, well past the end at 1 s, so a repeated signal would show up as a second
// name in the list.
TEST_F(AnimationPlayerTest, AnimationThatDoesNotLoopEndsOnItsLastKeyOnce) {
    std::vector<std::string> finished;
    player_->animation_finished.connect([&](std::string name) { finished.push_back(name); });
    player_->play("fly");
    loop_.step(90);
    EXPECT_EQ(book_->position(), (Vec2{100, 50}));
    EXPECT_FALSE(player_->is_playing());
    EXPECT_EQ(finished, (std::vector<std::string>{"fly"}));
}

TEST_F(AnimationPlayerTest, LoopingAnimationWrapsAndDiscreteKeysJump) {
    player_->play("flap");
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        loop_.step(5);  // 1/12 s a step: 0.083, 0.167, 0.25, 0.333, 0.417 → 0.017
        frames.push_back(book_->frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_TRUE(player_->is_playing());
}

// The restart applies the first key inside play itself: the sprite is back at the origin before
// another frame has run.
TEST_F(AnimationPlayerTest, PlayingTheSameAnimationAgainStartsItFromTheBeginning) {
    player_->play("fly");
    loop_.step(45);
    player_->play("fly");
    EXPECT_EQ(player_->current_position(), 0.0);
    EXPECT_EQ(book_->position(), (Vec2{0, 0}));
    loop_.step(30);
    EXPECT_NEAR(book_->position().x, 50, 1e-9);
}

// Had the animation gone on, the second 30 frames would have carried x from 50 to 100.
TEST_F(AnimationPlayerTest, StopLeavesTheValuesWhereTheyAre) {
    player_->play("fly");
    loop_.step(30);
    player_->stop();
    loop_.step(30);
    EXPECT_NEAR(book_->position().x, 50, 1e-9);
    EXPECT_FALSE(player_->is_playing());
}

TEST_F(AnimationPlayerTest, VisibilityAndOpacityTracks) {
    player_->play("blink");
    // 15 frames are 0.25 s, so the opacity has fallen from 1 by a quarter, while the visibility
    // key at 0.5 s is still ahead.
    loop_.step(15);
    EXPECT_TRUE(book_->visible());
    EXPECT_NEAR(book_->opacity(), 0.75, 1e-6);
    loop_.step(18);  // 0.55 s: just past the key at 0.5, since a visibility does not fade
    EXPECT_FALSE(book_->visible());
}

TEST_F(AnimationPlayerTest, AnimationsAreListedInTheOrderTheyWereAdded) {
    EXPECT_EQ(player_->animation_names(), (std::vector<std::string>{"fly", "flap", "blink"}));
    EXPECT_TRUE(player_->has_animation("flap"));
    EXPECT_FALSE(player_->has_animation("Flap"));
    // Replacing keeps the place.
    player_->add_animation(Animation("flap", 2.0, false));
    EXPECT_EQ(player_->animation_names(), (std::vector<std::string>{"fly", "flap", "blink"}));
    EXPECT_EQ(player_->animation("flap")->length(), 2.0);
}

// A failed play returns false and leaves the running animation current, so callers may try a name
// without stopping anything.
TEST_F(AnimationPlayerTest, UnknownAnimationChangesNothing) {
    player_->play("fly");
    EXPECT_FALSE(player_->play("swim"));
    EXPECT_EQ(player_->current_animation(), "fly");
    EXPECT_TRUE(player_->is_playing());
}

TEST_F(AnimationPlayerTest, AutoplayAnimationStartsWithThePlayer) {
    auto& other = group_->add_child<Node2D>("Late");
    auto player = std::make_unique<AnimationPlayer>("LatePlayer");
    Animation grow("grow", 1.0, false);
    grow.add_track(track("Late", "scale", {{0.0, Vec2{1, 1}}, {1.0, Vec2{3, 3}}}));
    player->add_animation(std::move(grow));
    // Must be set before the player joins the tree, since joining starts it: the name is already
    // current below without a frame having run.
    player->set_autoplay("grow");
    AnimationPlayer& added = static_cast<AnimationPlayer&>(group_->add_child(std::move(player)));
    EXPECT_EQ(added.current_animation(), "grow");
    loop_.step(30);
    EXPECT_NEAR(other.scale().x, 2.0, 1e-9);
}

TEST_F(AnimationPlayerTest, FreedTargetIsSkipped) {
    player_->play("fly");
    book_->queue_free();
    // From here on book_ must not be read, as the sprite may be gone; only the player is asked.
    loop_.step(10);
    EXPECT_TRUE(player_->is_playing());
}

TEST_F(AnimationPlayerTest, FindAllReturnsEveryPlayerBelowInTreeOrder) {
    auto& deep = group_->add_child<Node2D>("Deep").add_child<AnimationPlayer>("DeepPlayer");
    const auto found = AnimationPlayer::find_all(loop_.root());
    EXPECT_EQ(found, (std::vector<AnimationPlayer*>{player_, &deep}));
    // The search covers what lies below the given element and leaves out the element itself, even
    // when it is a player.
    EXPECT_TRUE(AnimationPlayer::find_all(*player_).empty());
}

// Under a frame rate the elements take the animation's values only at whole steps, and the
// loop learns when the next one is due, so it can sleep in between.
TEST_F(AnimationPlayerTest, FrameRateMovesTheTargetInWholeStepsOnly) {
    player_->set_frame_rate(10.0);  // a step every 6 frames of 1/60 s
    player_->play("fly");
    std::vector<double> xs;
    for (int frame = 0; frame < 13; ++frame) {
        loop_.step();
        xs.push_back(book_->position().x);
    }
    // Frames 1-5 keep the start, frames 6-11 show 0.1 s, frame 12 shows 0.2 s.
    const std::vector<double> expected{0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10, 20, 20};
    ASSERT_EQ(xs.size(), expected.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-9) << "frame " << i + 1;
    // 13/60 s played: the next step starts at 0.3 s.
    EXPECT_NEAR(loop_.loop().idle_time(), 0.3 - 13.0 / 60.0, 1e-6);
}

TEST_F(AnimationPlayerTest, FrameRateKeepsTheEndAndTheLoopExact) {
    player_->set_frame_rate(7.0);  // steps that do not divide the length
    std::vector<std::string> finished;
    player_->animation_finished.connect([&](std::string name) { finished.push_back(name); });
    player_->play("fly");
    // 59/60 s times 7 is 6.88, so six whole steps are shown and x stands at 6/7 of 100.
    loop_.step(59);
    EXPECT_NEAR(book_->position().x, 600.0 / 7.0, 1e-9);  // the step at 6/7 s
    EXPECT_NEAR(loop_.loop().idle_time(), 1.0 / 60.0, 1e-6);  // the end is the next step
    loop_.step(2);
    EXPECT_EQ(book_->position(), (Vec2{100, 50}));
    EXPECT_EQ(finished, (std::vector<std::string>{"fly"}));

    player_->play("flap");  // 0.4 s, looping, discrete frames every 0.1 s
    // Without the frame rate, 23/60 s (0.383) would already show frame 3, whose key is at 0.3 s;
    // the held step at 0.286 s still lies between the keys at 0.2 and 0.3.
    loop_.step(23);  // 23/60 s: the step at 2/7 s shows the third picture
    EXPECT_EQ(book_->frame(), 2);
    loop_.step(2);  // 25/60 s: past the end, the loop starts over with the first
    EXPECT_EQ(book_->frame(), 0);
}

// An idle time of 0 means the loop may not sleep, because a linear track can change with each
// frame.
TEST_F(AnimationPlayerTest, WithoutAFrameRateThePlayerAsksForEveryFrame) {
    player_->play("fly");
    loop_.step();
    EXPECT_EQ(loop_.loop().idle_time(), 0.0);
}

}  // namespace
