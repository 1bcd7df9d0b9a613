/*
 * Drives SceneLoader from JSON text to element trees and checks both outcomes: a root with its
 * properties set, or no root and a list of errors. The fixture puts files into a temporary folder,
 * wraps it in a ResourceTree and gives the loader a behaviour registry, an image loader that
 * counts and the test loop's log. Trees that need on_start or running frames are moved under the
 * loop's root, which takes them over from the result, so the pointers a test needs are fetched
 * before that move.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/animation_player.h"
#include "platform/core/log.h"
#include "platform/draw/tile_layer.h"
#include "platform/io/resource_tree.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/texture_rect.h"
#include "support/temp_folder.h"
#include "support/test_loop.h"

namespace {

using namespace platform;
using ::testing::HasSubstr;

// A screen controller as game code writes one: it finds its children by name when it starts.
class Menu final : public Panel {
public:
    // Null until on_start has run, so a set pointer proves both that the hook ran and that the
    // button was there.
    Button* found = nullptr;

protected:
    // The cast gives null when nothing is found as well as when the found element is no Button.
    // The search goes deeper than direct children: in the test below, "Start" sits inside a vbox.
    void on_start() override { found = dynamic_cast<Button*>(find_descendant("Start")); }
};

// Loads images by counting the loads; files named "broken…" do not decode.
class CountingImages final : public ImageLoader {
public:
    ImageRef load(const std::filesystem::path& file) override {
        // Counted before the name is looked at, so a picture that fails to decode counts as a load
        // too. The total in the missing-image test depends on this.
        ++loads;
        if (file.filename().string().starts_with("broken")) return nullptr;
        auto image = std::make_shared<Image>();
        image->width = 16;
        image->height = 8;
        return image;
    }
    // Must refuse by the same name prefix as load(), or a null image and its reason would no
    // longer belong together.
    std::string problem(const std::filesystem::path& file) override {
        return file.filename().string().starts_with("broken") ? "is 9000 x 8 pixels, over the limit" : "";
    }
    int loads = 0;
};

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() : tree_(folder_.path()), loader_(tree_, behaviours_, &images_, &loop_.loop().log()) {
        behaviours_.add<Menu>("menu");
        // CountingImages judges by the file name alone, so the pictures need no real content; what
        // matters is that the files are there.
        folder_.write("resources/pic.png", "png");
        folder_.write("resources/broken.png", "png");
        folder_.write("resources/fonts/Display.ttf", "ttf");
    }

    // The path is only the name that the messages begin with. No file scenes/test.scene is
    // written; the description is the text itself.
    SceneResult load(std::string_view text) { return loader_.instantiate_text("scenes/test.scene", text); }
    // Returns the message if there is exactly one, and otherwise a text with the count, such as
    // "errors: 2". A caller's HasSubstr check then fails and shows how many faults there were,
    // instead of quietly looking at the first.
    std::string only_error(std::string_view text) {
        SceneResult r = load(text);
        EXPECT_FALSE(r.root);
        return r.errors.size() == 1 ? r.errors[0] : "errors: " + std::to_string(r.errors.size());
    }

    // The order of these members counts. They are built from top to bottom, so folder_ is there
    // before tree_ takes its path, and loader_ comes last because its constructor is handed the
    // tree, the registry, the images and the loop's log.
    testing_support::TempFolder folder_;
    testing_support::TestLoop loop_;
    ResourceTree tree_;
    BehaviourRegistry behaviours_;
    CountingImages images_;
    SceneLoader loader_;
};

TEST_F(SceneLoaderTest, BuildsTheTreeWithItsTypesNamesAndProperties) {
    SceneResult r = load(R"({
      "type": "panel", "name": "Menu",
      "props": { "anchors": "full_rect", "style": { "fill": "#102030", "corner_radius": 8 } },
      "children": [
        { "type": "label", "name": "Title",
          "props": { "text": "Grüß dich", "font_size": 48, "font": "resources/fonts/Display.ttf",
                     "outline_size": 6, "h_align": "center", "autowrap": true } },
        { "type": "button", "name": "Start",
          "props": { "text": "Los", "disabled": true, "position": [10, 20], "size": [200, 80],
                     "focus_mode": "none", "style_hover": { "fill": [0, 1, 0] } } }
      ] })");
    ASSERT_TRUE(r.root) << ::testing::PrintToString(r.errors);
    auto* panel = dynamic_cast<Panel*>(r.root.get());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name(), "Menu");
    EXPECT_EQ(panel->style().fill, Color::from_rgba8(0x10, 0x20, 0x30));
    // The preset full_rect stretches the panel over its parent, which puts the right anchor at
    // 1.0, the far edge.
    EXPECT_EQ(panel->anchor(Side::Right), 1.0);
    auto* title = panel->node_as<Label>("Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Grüß dich");
    EXPECT_EQ(title->text_style().size, 48);
    EXPECT_EQ(title->text_style().font, "resources/fonts/Display.ttf");
    EXPECT_EQ(title->h_align(), HAlign::Center);
    auto* start = panel->node_as<Button>("Start");
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->disabled());
    EXPECT_EQ(start->focus_mode(), FocusMode::None);
    // The colour was written as [0, 1, 0]; the missing fourth number becomes an alpha of 1.
    EXPECT_EQ(start->style(Button::Look::Hover).fill, (Color{0, 1, 0, 1}));
    // Only the ownership moves here, not the element, so panel, title and start still point at
    // live elements. The rectangle is read afterwards, with the button in a running tree.
    loop_.root().add_child(std::move(r.root));
    EXPECT_EQ(start->rect(), (Rect2{{10, 20}, {200, 80}}));
}

TEST_F(SceneLoaderTest, BehaviourClassIsTheElementAndFindsItsChildrenWhenItStarts) {
    SceneResult r = load(R"({ "type": "panel", "name": "Main", "behaviour": "menu",
        "children": [ { "type": "vbox", "children": [ { "type": "button", "name": "Start" } ] } ] })");
    ASSERT_TRUE(r.root);
    auto* menu = dynamic_cast<Menu*>(r.root.get());
    ASSERT_TRUE(menu);
    // No frame is stepped before the next check, so entering the tree must itself be enough to run
    // on_start. The pointer to the menu was taken above because r.root is empty after the move.
    loop_.root().add_child(std::move(r.root));
    ASSERT_TRUE(menu->found);
    EXPECT_EQ(menu->found->name(), "Start");
}

// One faulty description and a part of the message it must give; what names the row when a check
// fails.
struct BadCase {
    const char* what;
    const char* text;
    const char* message;
};

TEST_F(SceneLoaderTest, FaultsAreErrorsNamingFileElementAndWhatIsWrong) {
    const BadCase cases[] = {
        {"unknown type", R"({"type":"panel","name":"A","children":[{"type":"blinker","name":"B"}]})",
         "scenes/test.scene:1: /A/B: unknown type 'blinker'"},
        {"unknown property", R"({"type":"label","name":"L","props":{"txt":"x"}})",
         "/L: unknown property 'txt' for type 'label'"},
        {"wrong value type", R"({"type":"label","name":"L","props":{"font_size":"big"}})",
         "/L: property 'font_size': expected a whole number"},
        {"font size out of range", R"({"type":"label","name":"L","props":{"font_size":0}})",
         "/L: property 'font_size': expected a whole number from 1 to 1000"},
        {"sprite frames out of range", R"({"type":"sprite","name":"S","props":{"frames":[4, 1e12]}})",
         "/S: property 'frames': expected a whole number"},
        {"bad colour", R"({"type":"color_rect","name":"C","props":{"color":"blue"}})",
         "/C: property 'color': expected a colour"},
        {"bad style box key", R"({"type":"panel","name":"P","props":{"style":{"colour":"#ffffff"}}})",
         "/P: property 'style': unknown style box key 'colour'"},
        {"bad anchor preset", R"({"type":"control","name":"C","props":{"anchors":"middle"}})",
         "/C: property 'anchors': unknown anchor preset 'middle'"},
        {"bad choice", R"({"type":"image","name":"I","props":{"stretch":"cover"}})",
         "/I: property 'stretch': expected one of \"scale\""},
        {"unknown behaviour", R"({"type":"panel","name":"P","behaviour":"landing_page"})",
         "/P: unknown behaviour 'landing_page'"},
        {"behaviour of another type", R"({"type":"button","name":"B","behaviour":"menu"})",
         "/B: behaviour 'menu' does not make an element of type 'button'"},
        {"unknown key", R"({"type":"panel","name":"P","child":[]})", "/P: unknown key 'child'"},
        {"no type", R"({"name":"P"})", "/P: an element needs a \"type\""},
        {"base only", R"({"type":"range","name":"R"})", "/R: type 'range' only serves as a base"},
        {"props not an object", R"({"type":"panel","name":"P","props":[]})", "/P: props: expected an object"},
        {"child not an object", R"({"type":"panel","name":"P","children":[3]})", "/P: expected an element object"},
        {"duplicate names", R"({"type":"vbox","name":"V","children":[{"type":"label","name":"X"},{"type":"label","name":"X"}]})",
         "/V/X: another child of 'V' has this name"},
        {"bad animation", R"({"type":"animation_player","name":"A","props":{"animations":[{"name":"m","tracks":[{"property":"colour"}]}]}})",
         "/A: property 'animations': animation 'm': unknown track property 'colour'"},
        {"not JSON", "{\"type\": \"panel\",\n \"name\": }", "scenes/test.scene:2: not valid JSON"},
        {"not an object", "[1, 2]", "scenes/test.scene: a description must be one JSON object"},
        {"missing embedded file", R"({"type":"panel","name":"P","children":[{"scene":"scenes/nope"}]})",
         "scenes/nope.scene: no such description"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The matched part may stand anywhere in the error, so a message may say more than its row
        // does.
        EXPECT_THAT(only_error(c.text), HasSubstr(c.message));
    }
}

TEST_F(SceneLoaderTest, EveryFaultIsReportedAndLogged) {
    // Four faults in different places: the unknown properties a and b, the unknown type of the
    // first child, and a number where the label's text belongs. The loader must carry on after
    // each to find the next; stopping at the first would give one error instead of four.
    SceneResult r = load(R"({"type":"panel","name":"P","props":{"a":1,"b":2},
                             "children":[{"type":"nope"},{"type":"label","props":{"text":5}}]})");
    EXPECT_FALSE(r.root);
    EXPECT_EQ(r.errors.size(), 4u);
    // The log must hold the same texts in the same order as the result, so neither may drop or
    // reword a fault.
    EXPECT_EQ(loop_.logged().errors(), r.errors);
}

TEST_F(SceneLoaderTest, ErrorsPointAtTheLineOfTheFaultyValue) {
    const std::string error = only_error("{\n\"type\": \"label\",\n\"name\": \"L\",\n\"props\": {\n  \"text\": 3\n}\n}");
    EXPECT_THAT(error, HasSubstr("scenes/test.scene:5: /L: property 'text': expected a text"));
}

TEST_F(SceneLoaderTest, EmbeddedDescriptionTakesTheEmbeddingNameAndProperties) {
    folder_.write("scenes/card.scene", R"({ "type": "panel", "name": "Card",
        "props": { "size": [260, 180] },
        "children": [ { "type": "label", "name": "Caption", "props": { "text": "?" } } ] })");
    // The embedding may rename the card, set further properties and append children. One path is
    // written with the extension and one without, and both lead to the same file.
    SceneResult r = load(R"({ "type": "hbox", "name": "Row", "children": [
        { "scene": "scenes/card", "name": "First", "props": { "min_size": [300, 0] },
          "children": [ { "type": "button", "name": "Extra" } ] },
        { "scene": "scenes/card.scene", "name": "Second" } ] })");
    ASSERT_TRUE(r.root) << ::testing::PrintToString(r.errors);
    auto* first = r.root->node_as<Panel>("First");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->custom_minimum_size(), (Vec2{300, 0}));
    // Caption comes from the card and Extra from the embedding, and both end up under First, so
    // children are added and do not replace those of the file.
    EXPECT_TRUE(r.root->node("First/Caption"));
    EXPECT_TRUE(r.root->node("First/Extra"));
    EXPECT_TRUE(r.root->node("Second/Caption"));
    // What one embedding adds stays with that instance and must not leak into the next card built
    // from the same file.
    EXPECT_FALSE(r.root->node("Second/Extra"));
}

TEST_F(SceneLoaderTest, FaultsInsideAnEmbeddedFileNameThatFile) {
    // The fault lies in the card, so the message carries the card's file and line, while the
    // element path /V/Card still runs from the outer root.
    folder_.write("scenes/card.scene", R"({ "type": "panel", "name": "Card", "props": { "colour": 1 } })");
    // This description has itself as a child. Unless the loader notices that, building it would
    // never come to an end.
    folder_.write("scenes/loop.scene", R"({ "type": "panel", "name": "Loop", "children": [ { "scene": "scenes/loop" } ] })");
    EXPECT_THAT(only_error(R"({"type":"vbox","name":"V","children":[{"scene":"scenes/card"}]})"),
                HasSubstr("scenes/card.scene:1: /V/Card: unknown property 'colour'"));
    EXPECT_THAT(only_error(R"({"type":"vbox","name":"V","children":[{"scene":"scenes/loop"}]})"),
                HasSubstr("'scenes/loop.scene' embeds itself"));
    folder_.write("scenes/ok.scene", R"({ "type": "panel", "name": "Ok" })");
    // An embedded file already settles the type, so giving one next to "scene" is a fault even
    // when, as here, both say panel.
    EXPECT_THAT(only_error(R"({"type":"vbox","name":"V","children":[{"scene":"scenes/ok","type":"panel"}]})"),
                HasSubstr("an embedded description brings its own 'type'"));
}

TEST_F(SceneLoaderTest, DescriptionsAreFoundWithOrWithoutTheirExtension) {
    folder_.write("scenes/main/main.scene", R"({ "type": "control", "name": "Main" })");
    // The extension is added only where it is missing; a path that has it comes back unchanged,
    // not with a second one.
    EXPECT_EQ(SceneLoader::scene_path("scenes/main/main"), "scenes/main/main.scene");
    EXPECT_EQ(SceneLoader::scene_path("scenes/main/main.scene"), "scenes/main/main.scene");
    EXPECT_TRUE(loader_.exists("scenes/main/main"));
    EXPECT_FALSE(loader_.exists("scenes/main/landing_page"));
    // Two calls for the same file, one per spelling. Each builds a tree of its own for the caller,
    // which the comparison of the two roots at the end confirms.
    SceneResult twice[] = {loader_.instantiate("scenes/main/main"), loader_.instantiate("scenes/main/main.scene")};
    for (SceneResult& r : twice) {
        ASSERT_TRUE(r.root);
        EXPECT_EQ(r.root->name(), "Main");
    }
    EXPECT_NE(twice[0].root.get(), twice[1].root.get());
}

TEST_F(SceneLoaderTest, MissingImageGivesAPlaceholderAndAWarningNotAnError) {
    SceneResult r = load(R"({ "type": "control", "name": "C", "children": [
        { "type": "image", "name": "Good", "props": { "image": "resources/pic.png" } },
        { "type": "image", "name": "Again", "props": { "image": "resources/pic.png" } },
        { "type": "image", "name": "Gone", "props": { "image": "resources/none.png" } },
        { "type": "image", "name": "Broken", "props": { "image": "resources/broken.png" } } ] })");
    ASSERT_TRUE(r.root) << ::testing::PrintToString(r.errors);
    // Held as a reference so that the same image can be compared with the one in Again below.
    const ImageRef good = r.root->node_as<TextureRect>("Good")->image();
    ASSERT_TRUE(good);
    EXPECT_EQ(good->width, 16);
    // Equal references mean that both elements share one loaded image.
    EXPECT_EQ(r.root->node_as<TextureRect>("Again")->image(), good);
    for (const char* name : {"Gone", "Broken"}) {
        const ImageRef placeholder = r.root->node_as<TextureRect>(name)->image();
        ASSERT_TRUE(placeholder) << name;
        // The width tells the two apart: the placeholder is 2 pixels wide, whereas CountingImages
        // makes images of 16.
        EXPECT_EQ(placeholder->width, 2) << name;
    }
    // One load for pic.png, shared by Good and Again, and one for broken.png, which was tried and
    // refused. The file none.png does not exist and never reaches the image loader.
    EXPECT_EQ(images_.loads, 2);
    const auto warnings = loop_.logged().warnings();
    // One warning per bad picture, in the order of the elements, which the indices below rely on.
    // The size is asserted because indexing a shorter list would be undefined.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[0], HasSubstr("resources/none.png is missing"));
    // A picture that is there but refused is named with the loader's reason.
    EXPECT_THAT(warnings[1], HasSubstr("resources/broken.png is 9000 x 8 pixels, over the limit"));
    EXPECT_TRUE(loop_.logged().errors().empty());
}

TEST_F(SceneLoaderTest, MissingFontFallsBackToTheDefaultWithAWarning) {
    SceneResult r = load(R"({ "type": "label", "name": "L", "props": { "font": "resources/fonts/None.ttf" } })");
    ASSERT_TRUE(r.root);
    // Compared with a default-made TextStyle and not with a written path, so the test holds
    // whatever the default font is.
    EXPECT_EQ(dynamic_cast<Label*>(r.root.get())->text_style().font, TextStyle{}.font);
    EXPECT_EQ(loop_.logged().warnings().size(), 1u);
}

TEST_F(SceneLoaderTest, PlayerAnimationsComeFromTheDescription) {
    SceneResult r = load(R"({ "type": "node2d", "name": "Skin", "children": [
        { "type": "sprite", "name": "Fish" },
        { "type": "animation_player", "name": "Player", "props": { "autoplay": "swim", "animations": [
            { "name": "RESET", "length": 0, "tracks": [] },
            { "name": "swim", "length": 2, "loop": true, "tracks": [
                { "target": "Fish", "property": "position", "keys": [[0, [0, 0]], [2, [200, 0]]] },
                { "target": "Fish", "property": "rotation", "keys": [[0, 0], [2, 90]] },
                { "target": "Fish", "property": "visible", "keys": [[0, true], [1.5, false]] } ] } ] } } ] })");
    ASSERT_TRUE(r.root) << ::testing::PrintToString(r.errors);
    auto* player = r.root->node_as<AnimationPlayer>("Player");
    ASSERT_TRUE(player);
    // An animation of length 0 without tracks is accepted and listed like any other.
    EXPECT_EQ(player->animation_names(), (std::vector<std::string>{"RESET", "swim"}));
    // Fetched before the move below, after which r.root no longer holds the tree.
    Element* fish = r.root->node("Fish");
    loop_.root().add_child(std::move(r.root));
    // Sixty frames of a sixtieth of a second make one second, half of the two-second animation.
    // Nothing calls play(), so the movement comes from autoplay.
    loop_.step(60);
    // Halfway between the keys at 0 and 200 lies 100.
    EXPECT_NEAR(fish->position().x, 100, 1e-6);
    // The description gives the rotation in degrees but the element holds radians: half of 90
    // degrees is 45, or pi / 4.
    EXPECT_NEAR(fish->rotation(), 3.14159265358979 / 4, 1e-6);
    // A flag is not blended between its keys: it stays true until the key at 1.5 seconds is
    // reached.
    EXPECT_TRUE(fish->visible());
}

TEST_F(SceneLoaderTest, TileLayerGetsItsTileSetAndCells) {
    // A cell is written as [x, y, source], with the atlas coordinates as two optional numbers
    // after that. So [0, 19, 1] puts source 1 at (0, 19), and [3, 2, 7, 1, 0] puts atlas tile (1,
    // 0) of source 7 at (3, 2). The numbers for the source are the ids given under "sources", not
    // positions in that list, which is why 7 is valid with only two sources.
    SceneResult r = load(R"({ "type": "tile_layer", "name": "Blockraster", "props": {
        "cell_size": [64, 64], "sources": [ { "id": 1, "image": "resources/pic.png" }, { "id": 7, "image": "resources/pic.png" } ],
        "cells": [ [0, 19, 1], [3, 2, 7, 1, 0] ] } })");
    ASSERT_TRUE(r.root) << ::testing::PrintToString(r.errors);
    auto* layer = dynamic_cast<TileLayer*>(r.root.get());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->tile_set()->cell_size(), (Vec2i{64, 64}));
    EXPECT_EQ(layer->tile_set()->source_ids(), (std::vector<int>{1, 7}));
    EXPECT_EQ(layer->cell_source_id({0, 19}), 1);
    EXPECT_EQ(layer->cell_atlas_coords({3, 2}), (Vec2i{1, 0}));
    // Two numbers give a place but no source, and that is too few.
    EXPECT_THAT(only_error(R"({"type":"tile_layer","name":"T","props":{"cells":[[1,2]]}})"),
                HasSubstr("/T: property 'cells': expected a cell [x, y, source]"));
}

TEST_F(SceneLoaderTest, UnknownBehavioursMayBeAllowedForChecksWithoutTheGame) {
    // Reaches only this test, since every test gets a fixture, and so a loader, of its own.
    loader_.set_allow_unknown_behaviours(true);
    SceneResult r = load(R"({"type":"panel","name":"P","behaviour":"landing_page"})");
    ASSERT_TRUE(r.root);
    // Without a class for the behaviour, the loader falls back to the plain element of the given
    // type.
    EXPECT_TRUE(dynamic_cast<Panel*>(r.root.get()));
}

TEST_F(SceneLoaderTest, AddedTypesAreKnownToTheLoader) {
    // Makes Label objects and builds on the type "label", so the properties of a label, such as
    // font_size below, work for the new type as well.
    ElementType blinker = ElementTypes::of<Label>("blinker", "label");
    // If the value is no number the element is left as it was, and the reason stays with the
    // reader. The static_cast holds because this type makes Labels. Going through int turns 3 into
    // "3"; std::to_string on the double would write "3.000000".
    blinker.props["rate"] = [](Element& e, const Json& v, PropReader& r) {
        if (auto d = r.number(v)) static_cast<Label&>(e).set_text(std::to_string(static_cast<int>(*d)));
    };
    // The type must be added before the description that uses it is built.
    loader_.types().add(std::move(blinker));
    SceneResult r = load(R"({"type":"blinker","name":"B","props":{"rate":3,"font_size":20}})");
    ASSERT_TRUE(r.root) << ::testing::PrintToString(r.errors);
    EXPECT_EQ(dynamic_cast<Label*>(r.root.get())->text(), "3");
}

}  // namespace
