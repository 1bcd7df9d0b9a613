#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/resource_tree.h"
#include "platform/scene/scene_loader.h"
#include "platform/sdl/sdl_image_loader.h"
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

}  // namespace
