/*
 * Runs the two premium skin behaviours in a real scene tree with simulated time. Each test builds
 * a skin from a JSON description with show(), which hands it to the test loop's root, then
 * advances the loop and looks at the skin's players and timer. A skin's own start needs a step of
 * the loop, and so does the freeing asked for by queue_free().
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animation_player.h"
#include "platform/core/timer.h"
#include "platform/draw/animated_sprite.h"
#include "platform/io/resource_tree.h"
#include "platform/scene/scene_loader.h"
#include "support/temp_folder.h"
#include "support/test_loop.h"
#include "themes/premium_maerchen.h"
#include "themes/premium_unterwasser.h"
#include "themes/skin_behaviours.h"

namespace {

using namespace platform;

// Builds skin descriptions with a registry that holds the skin behaviours and puts them into a
// running tree, as the playfield does when it shows a skin.
class SkinBehaviours : public ::testing::Test {
protected:
    // loader_ is declared last because it is built from tree_, behaviours_ and the loop's log. The
    // behaviours are registered after that but before the first show(), which needs them to
    // resolve the names in a description.
    SkinBehaviours() : tree_(folder_.path()), loader_(tree_, behaviours_, nullptr, &test_.loop().log()) {
        game::register_skin_behaviours(behaviours_);
    }

    // Returns a reference into the tree, valid until the skin is freed. A broken description
    // aborts the run, because gtest's ASSERT macros cannot be used in a function that returns a
    // value. The typed pointer is taken before the root is moved into the tree, as r.root is empty
    // afterwards.
    template <class T>
    T& show(std::string_view text) {
        SceneResult r = loader_.instantiate_text("resources/themes/test/skin.scene", text);
        EXPECT_TRUE(r.root) << ::testing::PrintToString(r.errors);
        if (!r.root) std::abort();
        auto* typed = dynamic_cast<T*>(r.root.get());
        EXPECT_NE(typed, nullptr);
        test_.root().add_child(std::move(r.root));
        return *typed;
    }

    testing_support::TempFolder folder_;
    testing_support::TestLoop test_;
    ResourceTree tree_;
    BehaviourRegistry behaviours_;
    SceneLoader loader_;
};

// A fairy-tale skin whose player has a long "Eichhörnchen" (longer than the minute between
// restarts, so a restart while it still runs shows) and "move", the playfield's usual choice.
constexpr std::string_view kMaerchen = R"({
  "type": "node2d", "name": "Skin", "behaviour": "premium_maerchen",
  "children": [
    { "type": "animated_sprite", "name": "Fliegendes Buch",
      "props": { "frames": [4, 1], "animations": [
        { "name": "flattern", "frames": [0, 1] },
        { "name": "Eichhörnchen", "frames": [0, 1, 2, 3], "speed": 4 } ] } },
    { "type": "sprite", "name": "Squirrel" },
    { "type": "animation_player", "name": "AnimationPlayer", "props": { "animations": [
      { "name": "move", "length": 10, "loop": true,
        "tracks": [ { "target": "Squirrel", "property": "opacity", "keys": [[0, 0.2], [10, 0.8]] } ] },
      { "name": "Eichhörnchen", "length": 100,
        "tracks": [ { "target": "Squirrel", "property": "position", "keys": [[0, [0, 0]], [100, [1000, 0]]] } ] }
    ] } }
  ] })";

// The book also has "flattern" as its first animation, and the player has "move" first, so finding
// "Eichhörnchen" running on both shows a choice by name and not by position.
TEST_F(SkinBehaviours, TheFairyTaleStartsTheBookAndTheSquirrelAndAMinuteTimer) {
    auto& skin = show<game::PremiumMaerchen>(kMaerchen);
    test_.step();

    ASSERT_NE(skin.anim_buch(), nullptr);
    EXPECT_EQ(skin.anim_buch()->current_animation(), "Eichhörnchen");
    EXPECT_TRUE(skin.anim_buch()->is_playing());
    ASSERT_NE(skin.anim_eich(), nullptr);
    EXPECT_EQ(skin.anim_eich()->current_animation(), "Eichhörnchen");
    EXPECT_TRUE(skin.anim_eich()->is_playing());

    Timer* timer = skin.eichhoernchen_timer();
    ASSERT_NE(timer, nullptr);
    // As a child of the skin the timer is freed together with it, which the test of a freed skin
    // relies on.
    EXPECT_EQ(timer->parent(), &skin);
    EXPECT_EQ(timer->name(), "eichhoernchen_timer");
    EXPECT_DOUBLE_EQ(timer->wait_time(), 60.0);
    EXPECT_FALSE(timer->one_shot());
    EXPECT_FALSE(timer->is_stopped());
}

// The animation lasts 100 s, so at 59 s its position is still beyond 58. After 60.1 s it stands
// near 0.1 instead of 60.1, which only a restart explains, and after 120.1 s near 0.1 again.
TEST_F(SkinBehaviours, TheSquirrelStartsAfreshEveryMinuteAlsoWhileItStillRuns) {
    auto& skin = show<game::PremiumMaerchen>(kMaerchen);
    AnimationPlayer* player = skin.anim_eich();
    ASSERT_NE(player, nullptr);

    test_.run_for(59.0);
    EXPECT_EQ(player->current_animation(), "Eichhörnchen");
    EXPECT_GT(player->current_position(), 58.0);  // still running: it is 100 s long

    test_.run_for(1.1);
    EXPECT_EQ(player->current_animation(), "Eichhörnchen");
    EXPECT_LT(player->current_position(), 0.5) << "restarted from its beginning at 60 s";
    EXPECT_TRUE(player->is_playing());

    test_.run_for(60.0);
    EXPECT_LT(player->current_position(), 0.5) << "and again at 120 s";
}

// The timer does not ask what is playing: "move" still runs at 59.5 s, and at 60.5 s the tick at
// 60 s has replaced it, although "move" loops and would not end by itself.
TEST_F(SkinBehaviours, AfterThePlayfieldsChoiceTheSquirrelWaitsForTheNextMinute) {
    auto& skin = show<game::PremiumMaerchen>(kMaerchen);
    AnimationPlayer* player = skin.anim_eich();
    ASSERT_NE(player, nullptr);
    // The playfield's deferred start comes after the skin's own and plays its choice.
    player->play("move");

    test_.run_for(59.5);
    EXPECT_EQ(player->current_animation(), "move") << "a skin shown for less than a minute keeps the choice";
    test_.run_for(1.0);
    EXPECT_EQ(player->current_animation(), "Eichhörnchen");
}

TEST_F(SkinBehaviours, AFreedFairyTaleTakesItsTimerAlong) {
    auto& skin = show<game::PremiumMaerchen>(kMaerchen);
    // ElementRef turns false once its element is freed, where a plain pointer would dangle and
    // could not be asked.
    ElementRef<Timer> timer = skin.eichhoernchen_timer();
    ASSERT_TRUE(timer);
    skin.queue_free();
    test_.step();
    EXPECT_FALSE(timer);
    test_.run_for(61.0);  // nothing ticks into a freed skin
}

// The child has the right name but the wrong type, so the book stays null, and there is no player
// at all. Running past 60 s makes the timer tick with both missing, which must log no error.
TEST_F(SkinBehaviours, AFairyTaleWithoutBookOrPlayerStillStartsItsTimer) {
    auto& skin = show<game::PremiumMaerchen>(R"({ "type": "node2d", "name": "Skin", "behaviour": "premium_maerchen",
      "children": [ { "type": "sprite", "name": "Fliegendes Buch" } ] })");
    test_.step();
    EXPECT_EQ(skin.anim_buch(), nullptr) << "a plain sprite plays no sequences";
    EXPECT_EQ(skin.anim_eich(), nullptr);
    ASSERT_NE(skin.eichhoernchen_timer(), nullptr);
    test_.run_for(61.0);
    EXPECT_TRUE(test_.logged().errors().empty());
}

TEST_F(SkinBehaviours, TheUnderwaterSkinEndsItsStartOnNewAnimationWhenItHasIt) {
    struct Case {
        std::vector<std::string> animations;
        std::string autoplay;
        std::string running;
    };
    // The first two cases swap the order, so "new_animation" wins by its name. Without it "move"
    // runs, an autoplay of "swim" is left running, and a player with no animations stays without a
    // current one.
    const std::vector<Case> cases = {
        {{"move", "new_animation"}, "", "new_animation"},
        {{"new_animation", "move"}, "", "new_animation"},
        {{"move", "RESET"}, "", "move"},
        {{"new_animation"}, "", "new_animation"},
        {{"swim"}, "swim", "swim"},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        std::string list;
        for (const std::string& name : c.animations) {
            if (!list.empty()) list += ", ";
            list += R"({ "name": ")" + name + R"(", "length": 2, "loop": true })";
        }
        // The description is put together from the case's autoplay and animation list, and traced
        // so that a failure shows the exact text.
        const std::string text = R"({ "type": "node2d", "name": "Skin", "behaviour": "premium_unterwasser",
          "children": [ { "type": "sprite", "name": "Fish" },
                        { "type": "animation_player", "name": "Player", "props": { "autoplay": ")" +
                                 c.autoplay + R"(", "animations": [)" + list + "] } } ] }";
        SCOPED_TRACE(text);
        auto& skin = show<game::PremiumUnterwasser>(text);
        test_.step();
        ASSERT_NE(skin.anim(), nullptr);
        EXPECT_EQ(skin.anim()->current_animation(), c.running);
        // Frees the skin before the next case, so one skin at a time is in the tree.
        skin.queue_free();
        test_.step();
    }
}

// The player lies one level deeper, under "Deep", and the search does not go down to it.
TEST_F(SkinBehaviours, AnUnderwaterSkinWithoutPlayerStartsQuietly) {
    auto& skin = show<game::PremiumUnterwasser>(R"({ "type": "node2d", "name": "Skin", "behaviour": "premium_unterwasser",
      "children": [ { "type": "node2d", "name": "Deep", "children": [ { "type": "animation_player", "name": "P" } ] } ] })");
    test_.step();
    EXPECT_EQ(skin.anim(), nullptr) << "only a player among its own children counts";
    EXPECT_TRUE(test_.logged().errors().empty());
}

}  // namespace
