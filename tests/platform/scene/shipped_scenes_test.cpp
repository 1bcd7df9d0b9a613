#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/resource_tree.h"
#include "platform/scene/scene_loader.h"
#include "support/shipped_files.h"
#include "support/test_loop.h"

namespace {

using namespace platform;

// Stands in for the image decoder: a file that exists decodes.
class AnyImage final : public ImageLoader {
public:
    ImageRef load(const std::filesystem::path& /*file*/) override {
        auto image = std::make_shared<Image>();
        image->width = 1;
        image->height = 1;
        image->rgba = {255, 255, 255, 255};
        return image;
    }
};

TEST(ShippedScenes, EveryDescriptionBuildsWithoutErrorsOrMissingResources) {
    const auto files = testing_support::scene_descriptions_below(BQ_SOURCE_DIR);
    // The demo at least is shipped; an empty list would mean the search itself is broken.
    ASSERT_NE(std::find(files.begin(), files.end(), "scenes/demo/demo.scene"), files.end());

    testing_support::TestLoop loop;
    ResourceTree tree(BQ_DATA_DIR);
    BehaviourRegistry behaviours;
    AnyImage images;
    SceneLoader loader(tree, behaviours, &images, &loop.loop().log());
    // The game's behaviour classes live above the platform; their own tests check them.
    loader.set_allow_unknown_behaviours(true);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const SceneResult result = loader.instantiate(file);
        EXPECT_TRUE(result.root);
        for (const std::string& error : result.errors) ADD_FAILURE() << error;
    }
    for (const std::string& warning : loop.logged().warnings()) ADD_FAILURE() << warning;
}

}  // namespace
