// The description types that screens and skins build on: timers, frame-animated pictures, tile
// layers with and without a tile set, and the elements behaviours declare they need.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/animation_player.h"
#include "platform/core/timer.h"
#include "platform/draw/animated_sprite.h"
#include "platform/draw/tile_layer.h"
#include "platform/io/resource_tree.h"
#include "platform/scene/element_declarations.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "support/temp_folder.h"
#include "support/test_loop.h"

namespace {

using namespace platform;
using ::testing::HasSubstr;

// Gives every file a picture of 64 by 32 pixels. Each load makes a new Image, so pictures from
// different files can be told apart by comparing their references.
class SheetImages final : public ImageLoader {
public:
    ImageRef load(const std::filesystem::path& /*file*/) override {
        auto image = std::make_shared<Image>();
        image->width = 64;
        image->height = 32;
        return image;
    }
};

class ScreenTypesTest : public ::testing::Test {
protected:
    ScreenTypesTest() : tree_(folder_.path()), loader_(tree_, behaviours_, &images_, &test_.loop().log()) {
        folder_.write("resources/sheet.png", "png");
        folder_.write("resources/a.png", "png");
        folder_.write("resources/b.png", "png");
    }

    // Builds a description and puts it into the running tree.
    template <class T>
    T& add(std::string_view text) {
        SceneResult r = loader_.instantiate_text("scenes/test.scene", text);
        EXPECT_TRUE(r.root) << ::testing::PrintToString(r.errors);
        // EXPECT_TRUE lets the function run on, and the ASSERT macros cannot be used in a function
        // that returns a value. Without a root there is nothing to return a reference to, so the
        // run ends here.
        if (!r.root) std::abort();
        auto* typed = dynamic_cast<T*>(r.root.get());
        EXPECT_TRUE(typed);
        // The running tree now owns the element. The returned reference stays good until the
        // element is freed there.
        test_.root().add_child(std::move(r.root));
        return *typed;
    }
    // For descriptions that are meant to fail: the faults come back to the test and are not
    // logged.
    std::vector<std::string> errors(std::string_view text) {
        return loader_.instantiate_text("scenes/test.scene", text, SceneLoader::Faults::Return).errors;
    }

    testing_support::TempFolder folder_;
    // Declared before the registry, the images and the loader, so it is destroyed after them.
    // Elements that add() has put into its tree therefore outlive all three and must not reach
    // back to them when they go.
    testing_support::TestLoop test_;
    ResourceTree tree_;
    BehaviourRegistry behaviours_;
    SheetImages images_;
    SceneLoader loader_;
};

// The props are a fragment of JSON without its braces; the test puts them around it.
struct TimerCase {
    const char* props;
    double run_seconds;
    int expected_ticks;
};

TEST_F(ScreenTypesTest, TimerTicksByItsPeriodOnceOrRepeatedly) {
    // A period of 0.5 fits four times into 2 seconds, with the last tick falling right at the end
    // of the run. A one-shot timer stops after its first tick, and a period of 1.2 is not yet over
    // after 1 second.
    const TimerCase cases[] = {
        {R"("wait_time": 0.5, "autostart": true)", 2.0, 4},
        {R"("wait_time": 0.5, "autostart": true, "one_shot": true)", 2.0, 1},
        {R"("wait_time": 1.2, "autostart": true)", 1.0, 0},
        {R"("wait_time": 0.5)", 2.0, 0},  // never started
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.props);
        auto& timer = add<Timer>(std::string(R"({ "type": "timer", "name": "GravityTimer", "props": {)") + c.props +
                                 "} }");
        int ticks = 0;
        // The timer is already in the tree when the counter is connected, but time passes only in
        // run_for(), so no tick is missed.
        timer.timeout.connect([&] { ++ticks; });
        test_.run_for(c.run_seconds);
        EXPECT_EQ(ticks, c.expected_ticks);
        // Freeing takes effect with the step that follows. Left alive, a repeating timer would
        // tick on during the next row and count into a variable that no longer exists.
        timer.queue_free();
        test_.step();
    }
}

TEST_F(ScreenTypesTest, WrongTimerValuesAreReportedWithFileAndLine) {
    const auto found = errors("{ \"type\": \"timer\",\n  \"props\": {\n    \"wait_time\": \"soon\" } }");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_THAT(found[0], HasSubstr("scenes/test.scene:3"));
    EXPECT_THAT(found[0], HasSubstr("wait_time"));
    // A period of zero, a negative one and one far too long are refused, and so is a number where
    // true or false belongs. Each gives exactly one error.
    for (const char* bad : {R"("wait_time": 0)", R"("wait_time": -1)", R"("wait_time": 1e300)", R"("one_shot": 1)"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(errors(std::string(R"({ "type": "timer", "props": {)") + bad + "} }").size(), 1u);
    }
}

TEST_F(ScreenTypesTest, AnimatedSpritePlaysItsSequenceAndFinishesOnce) {
    auto& book = add<AnimatedSprite>(R"({ "type": "animated_sprite", "name": "Fliegendes Buch",
        "props": { "image": "resources/sheet.png", "frames": [4, 2],
                   "animations": [ { "name": "Eichhörnchen", "frames": [1, 2, 5], "speed": 10, "loop": false },
                                   { "name": "flap", "frames": [0, 1] } ] } })");
    // Without "autoplay" a sprite waits for play().
    EXPECT_FALSE(book.is_playing());
    int finished = 0;
    book.animation_finished.connect([&] { ++finished; });
    ASSERT_TRUE(book.play("Eichhörnchen"));
    // frame() gives the number of the picture in the sheet, not the place in the sequence:
    // "frames" begins with 1, so the first frame shown is 1.
    EXPECT_EQ(book.frame(), 1);
    // At speed 10 each picture stays for 0.1 seconds, so each of these runs moves on by one entry:
    // 1, then 2, then 5.
    test_.run_for(0.1);
    EXPECT_EQ(book.frame(), 2);
    test_.run_for(0.1);
    EXPECT_EQ(book.frame(), 5);
    // The last picture has had its time after another 0.1 seconds. The rest of the second shows
    // that the signal does not come again.
    test_.run_for(1.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(book.is_playing());
    EXPECT_EQ(book.frame(), 5);  // it stays on its last frame

    // An unknown name is answered with false and starts nothing.
    EXPECT_FALSE(book.play("unknown"));
    ASSERT_TRUE(book.play("flap"));  // loops at the default 5 frames per second
    test_.run_for(1.0);
    EXPECT_TRUE(book.is_playing());
    // Still the one signal from the first sequence, as a looping one never finishes.
    EXPECT_EQ(finished, 1);
    book.stop();
    // Where the loop stands at this moment does not matter, so the frame is read and not written
    // down as a number.
    const int stopped_on = book.frame();
    test_.run_for(1.0);
    EXPECT_EQ(book.frame(), stopped_on);
}

TEST_F(ScreenTypesTest, AnimatedSpriteFromSeparateImagesAutoplays) {
    // Here the frames are separate files, and the numbers in "frames" count through "images" from
    // 0.
    auto& fish = add<AnimatedSprite>(R"({ "type": "animated_sprite",
        "props": { "images": ["resources/a.png", "resources/b.png"], "autoplay": "swim",
                   "animations": [ { "name": "swim", "frames": [0, 1], "speed": 2 } ] } })");
    test_.step();
    EXPECT_TRUE(fish.is_playing());
    const ImageRef first = fish.image();
    // At speed 2 a picture stays for half a second, so the second one must now be showing.
    test_.run_for(0.5);
    // Comparing references is enough, because SheetImages makes a new Image for each load.
    EXPECT_NE(fish.image(), first);
}

TEST_F(ScreenTypesTest, AnimatedSpriteAsksForAFrameOnlyWhenItsPictureChanges) {
    auto& book = add<AnimatedSprite>(R"({ "type": "animated_sprite", "name": "Buch",
        "props": { "image": "resources/sheet.png", "frames": [4, 2],
                   "animations": [ { "name": "blättern", "frames": [0, 1, 2], "speed": 4, "loop": false } ] } })");
    platform::MainLoop& loop = test_.loop();
    test_.step();
    EXPECT_EQ(loop.idle_time(), platform::FrameHooks::kForever) << "standing still it needs no frames";
    ASSERT_TRUE(book.play("blättern"));
    test_.step();
    // At speed 4 a picture stays for 0.25 seconds, and the step above has already used up a
    // sixtieth of a second of that.
    EXPECT_NEAR(loop.idle_time(), 0.25 - 1.0 / 60.0, 1e-6) << "the next picture is due in a quarter second";
    test_.run_for(0.1);
    // The time until the next picture shrinks by exactly the 0.1 seconds that have passed; the
    // frames in between do not set it back.
    EXPECT_NEAR(loop.idle_time(), 0.25 - 1.0 / 60.0 - 0.1, 1e-6);
    // One frame that long passes the picture on its time.
    loop.run_frame(loop.idle_time() + 1e-6);
    EXPECT_EQ(book.frame(), 1);
    // Two pictures of 0.25 seconds are left, which makes 0.5, so 0.6 is enough to reach the end.
    test_.run_for(0.6);
    EXPECT_FALSE(book.is_playing());
    EXPECT_EQ(loop.idle_time(), platform::FrameHooks::kForever) << "finished, it needs no frames";
}

TEST_F(ScreenTypesTest, BadSequencesAreErrors) {
    // In order: no frames at all, an empty list, a negative frame, a speed of zero, and the
    // unknown key "fps". Each must give one error and no more.
    for (const char* bad : {R"([ { "name": "a" } ])", R"([ { "name": "a", "frames": [] } ])",
                            R"([ { "name": "a", "frames": [-1] } ])", R"([ { "name": "a", "frames": [0], "speed": 0 } ])",
                            R"([ { "name": "a", "frames": [0], "fps": 3 } ])"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(errors(std::string(R"({ "type": "animated_sprite", "props": { "animations": )") + bad + "} }").size(),
                  1u);
    }
}

TEST_F(ScreenTypesTest, ATileLayerSaysWhetherItHasATileSetOfItsOwn) {
    auto& bare = add<TileLayer>(R"({ "type": "tile_layer", "name": "PreviewTileBlock" })");
    EXPECT_FALSE(bare.has_tile_set());
    // A cell size alone, without sources or cells, is enough for the layer to get its own tile
    // set.
    auto& own = add<TileLayer>(R"({ "type": "tile_layer", "name": "Own", "props": { "cell_size": [64, 64] } })");
    EXPECT_TRUE(own.has_tile_set());
    // A tile set handed over in code counts just like one from the description.
    bare.set_tile_set(own.tile_set());
    EXPECT_TRUE(bare.has_tile_set());
}

// Adds nothing to Panel. What it needs is stated when it is registered, so two tests can use it
// under different names with different declarations.
class NeedsTitle final : public Panel {};

// A behaviour's declared elements are checked as the description is built: a required one missing
// or one of another class is a load error naming the file, the element and the name; an optional
// one may be left out, but not be of another class.
TEST_F(ScreenTypesTest, BehavioursDeclareTheElementsTheyNeedAndTheLoaderChecksThem) {
    // The paths start at the element that has the behaviour, so "Box/Ok" is a button Ok inside its
    // child Box. The two without a second argument are required.
    behaviours_.add<NeedsTitle>("needs_title", {Declared<Label>("Title").declaration(),
                                                Declared<Button>("Box/Ok").declaration(),
                                                Declared<Label>("Hint", Presence::Optional).declaration()});
    // The errors are whole messages here, without a line number. Each names the file, the element,
    // the behaviour, the declared path and what is wrong with it.
    struct Case {
        const char* name;
        const char* children;
        const char* error;  // "" when the description builds
    } cases[] = {
        {"everything there", R"([ { "type": "label", "name": "Title" },
                                 { "type": "vbox", "name": "Box", "children": [ { "type": "button", "name": "Ok" } ] } ])", ""},
        {"the optional one too", R"([ { "type": "label", "name": "Title" }, { "type": "label", "name": "Hint" },
                                 { "type": "vbox", "name": "Box", "children": [ { "type": "button", "name": "Ok" } ] } ])", ""},
        {"a required path missing", R"([ { "type": "label", "name": "Title" }, { "type": "vbox", "name": "Box" } ])",
         "scenes/test.scene: /Outer/Menu: needs_title: Box/Ok: missing (a platform::Button)"},
        {"a misspelt name", R"([ { "type": "label", "name": "Titel" },
                                 { "type": "vbox", "name": "Box", "children": [ { "type": "button", "name": "Ok" } ] } ])",
         "scenes/test.scene: /Outer/Menu: needs_title: Title: missing (a platform::Label)"},
        {"another class", R"([ { "type": "button", "name": "Title" },
                                 { "type": "vbox", "name": "Box", "children": [ { "type": "button", "name": "Ok" } ] } ])",
         "scenes/test.scene: /Outer/Menu: needs_title: Title: is a platform::Button, not a platform::Label"},
        {"an optional one of another class", R"([ { "type": "label", "name": "Title" }, { "type": "panel", "name": "Hint" },
                                 { "type": "vbox", "name": "Box", "children": [ { "type": "button", "name": "Ok" } ] } ])",
         "scenes/test.scene: /Outer/Menu: needs_title: Hint: is a platform::Panel, not a platform::Label"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The behaviour sits one level below the root. The message must therefore say /Outer/Menu,
        // while the declared paths are still looked up from Menu.
        const std::string text = std::string(R"({ "type": "panel", "name": "Outer",
            "children": [ { "type": "panel", "name": "Menu", "behaviour": "needs_title", "children": )") +
                                 c.children + "} ] }";
        const SceneResult r = loader_.instantiate_text("scenes/test.scene", text, SceneLoader::Faults::Return);
        // An empty text begins with its closing zero, so this is false for the rows that must
        // build.
        if (*c.error) {
            EXPECT_FALSE(r.root);
            // The whole list is compared, so a second error would fail the test as well.
            EXPECT_EQ(r.errors, std::vector<std::string>{c.error});
        } else {
            EXPECT_TRUE(r.root);
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        }
    }
}

}  // namespace

// A part that each of several elements holds is declared once and looked for within each holder:
// one holder's misspelt part is reported under that holder, a missing holder only once.
TEST_F(ScreenTypesTest, APartDeclaredWithinEachHolderIsCheckedBelowThatHolder) {
    const Declared<Button> first{"First"};
    const Declared<Button> second{"Second"};
    // Names no holder by itself; within() below ties it to one, so the same part can be declared
    // for both buttons.
    const Declared<Label> hint{"Hint", Presence::Optional};
    // The order is that of the checks a reader would expect: the holders first, then the part
    // within each of them.
    const ElementDeclarations declarations{first, second, hint.within(first), hint.within(second)};
    behaviours_.add<NeedsTitle>("needs_holders", declarations);
    struct Case {
        const char* name;
        const char* second;                 // the second holder, or an element in its place
        const char* error;                  // "" when the description builds
        // A part within a holder is written with " > " between the two, unlike the slash inside a
        // path.
        std::vector<std::string> absent;    // the optional parts it lacks
    } cases[] = {
        {"both hold it", R"({ "type": "button", "name": "Second", "children": [ { "type": "label", "name": "Hint" } ] })", "", {}},
        {"the second misspelt", R"({ "type": "button", "name": "Second", "children": [ { "type": "label", "name": "Hnit" } ] })",
         "", {"Second > Hint"}},
        {"the second of another class", R"({ "type": "button", "name": "Second", "children": [ { "type": "panel", "name": "Hint" } ] })",
         "scenes/test.scene: /Menu: needs_holders: Second > Hint: is a platform::Panel, not a platform::Label", {}},
        {"the holder missing", R"({ "type": "label", "name": "Other" })",
         "scenes/test.scene: /Menu: needs_holders: Second: missing (a platform::Button)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first holder always has its Hint, so whatever a row reports must come from the
        // second element.
        const std::string text = std::string(R"({ "type": "panel", "name": "Menu", "behaviour": "needs_holders", "children": [
            { "type": "button", "name": "First", "children": [ { "type": "label", "name": "Hint" } ] }, )") +
                                 c.second + "] }";
        const SceneResult r = loader_.instantiate_text("scenes/test.scene", text, SceneLoader::Faults::Return);
        if (*c.error) {
            EXPECT_FALSE(r.root);
            EXPECT_EQ(r.errors, std::vector<std::string>{c.error});
            // There is no tree to look into after a failed build.
            continue;
        }
        ASSERT_TRUE(r.root) << r.errors.front();
        // An optional part that is missing is no load error, even if its name was only misspelt:
        // "Hnit" builds without complaint. It shows up only when asked for here.
        EXPECT_EQ(absent_optional_elements(*r.root, declarations), c.absent);
        // Looking up the holder first and then the part within it must give the Hint of First,
        // although Second may have one of the same name.
        EXPECT_EQ(hint.in(*first.in(*r.root)), r.root->node("First/Hint"));
    }
}
