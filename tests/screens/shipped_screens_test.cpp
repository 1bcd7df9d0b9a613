#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/resource_tree.h"
#include "platform/scene/scene_loader.h"
#include "platform/sdl/sdl_image_loader.h"
#include "playfield/tetris_game.h"
#include "screens/game_behaviours.h"
#include "support/shipped_files.h"
#include "support/test_loop.h"

namespace {

using namespace platform;

// Every shipped description builds with the game's own classes, and every behaviour in it finds
// the elements it declares, the optional ones included and each of its class: a renamed or
// misspelt element fails here, not in a child's game.
TEST(ShippedScreens, EveryBehaviourFindsTheElementsItNeeds) {
    const auto files = testing_support::scene_descriptions_below(BQ_DATA_DIR);
    ASSERT_FALSE(files.empty());
    testing_support::TestLoop loop;
    ResourceTree tree(BQ_DATA_DIR);
    BehaviourRegistry behaviours;
    game::register_game_behaviours(behaviours);
    sdl::SdlImageLoader images;
    SceneLoader loader(tree, behaviours, &images, &loop.loop().log());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const SceneResult result = loader.instantiate(file);
        ASSERT_TRUE(result.root);
        for (const std::string& missing : behaviours.missing_elements_below(*result.root)) ADD_FAILURE() << missing;
        for (const std::string& absent : behaviours.absent_optional_elements_below(*result.root)) ADD_FAILURE() << absent;
    }
    for (const std::string& warning : loop.logged().warnings()) ADD_FAILURE() << warning;
}

// Every shipped theme's skin holds what the playfield finds in a skin (the frame it is fitted
// by), so a misspelt name shows here and not as a skin that no longer covers the field.
TEST(ShippedScreens, EveryShippedSkinHoldsWhatThePlayfieldFindsInIt) {
    std::vector<std::string> skins;
    for (const std::string& file : testing_support::scene_descriptions_below(BQ_DATA_DIR)) {
        // The only descriptions inside the shipped theme folders are their skins.
        if (file.starts_with("resources/themes/")) skins.push_back(file);
    }
    ASSERT_FALSE(skins.empty());
    testing_support::TestLoop loop;
    ResourceTree tree(BQ_DATA_DIR);
    BehaviourRegistry behaviours;
    game::register_game_behaviours(behaviours);
    sdl::SdlImageLoader images;
    SceneLoader loader(tree, behaviours, &images, &loop.loop().log());
    const ElementDeclarations declarations = game::TetrisGame::skin_elements();
    for (const std::string& file : skins) {
        SCOPED_TRACE(file);
        const SceneResult result = loader.instantiate(file);
        ASSERT_TRUE(result.root);
        for (const std::string& problem : declaration_problems(*result.root, declarations)) ADD_FAILURE() << problem;
        for (const std::string& absent : absent_optional_elements(*result.root, declarations)) ADD_FAILURE() << absent;
    }
}

// The game screen cannot run without its questions and themes: started in a program that lacks
// them, it says so in the log, by name, and keeps going without a fault.
TEST(ShippedScreens, TheGameScreenLogsEachMissingRequiredServiceAsAnError) {
    testing_support::TestLoop loop;
    ResourceTree tree(BQ_DATA_DIR);
    BehaviourRegistry behaviours;
    game::register_game_behaviours(behaviours);
    sdl::SdlImageLoader images;
    SceneLoader loader(tree, behaviours, &images, &loop.loop().log());
    SceneResult result = loader.instantiate("scenes/main/main.scene");
    ASSERT_TRUE(result.root);
    loop.root().add_child(std::move(result.root));
    loop.step(3);
    const std::vector<std::string> errors = loop.logged().errors();
    for (const char* service : {"QuestionManager", "ThemeManager"}) {
        const std::string expected = std::string("MainScreen: der Dienst ") + service + " fehlt";
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(expected) != std::string::npos; }))
            << expected << " in " << ::testing::PrintToString(errors);
    }
    for (const std::string& error : errors) EXPECT_NE(error.find("der Dienst"), std::string::npos) << error;
}

}  // namespace
