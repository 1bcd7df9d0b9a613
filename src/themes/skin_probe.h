#pragma once

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/draw/image.h"
#include "platform/io/resource_tree.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/scene_loader.h"
#include "themes/theme_checker.h"

namespace game {

// Builds a theme's skin description the way the playfield does and says what keeps it from
// being shown or fitted onto the field.
class SkinProbe final {
public:
    SkinProbe(const platform::ResourceTree& tree, platform::ImageLoader* images);

    std::vector<ThemeChecker::SkinProblem> operator()(const std::string& skin_path) const;

private:
    // The errors come back in the result; nothing needs to go to stderr as well.
    platform::Log quiet_log_;
    platform::BehaviourRegistry behaviours_;
    platform::SceneLoader loader_;
};

}  // namespace game
