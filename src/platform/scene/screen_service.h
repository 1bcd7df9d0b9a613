#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/element.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/scene_loader.h"

namespace platform {

class MainLoop;
class ResourceTree;

// Switches the program between screens built from descriptions. It owns the behaviour registry
// and the scene loader that everything building descriptions shares (screens, windows, skins).
// A switch happens at the end of the frame: the old screen leaves the tree first (its leave
// hooks run), then the new one enters and starts, and the old one is destroyed with the frame's
// frees. A description that fails to build changes nothing.
class ScreenService final {
public:
    // Runs on a freshly built screen before it enters the tree, so before its start.
    using Setup = std::function<void(Element&)>;

    ScreenService(MainLoop& loop, const ResourceTree& tree, ImageLoader* images);
    ScreenService(const ScreenService&) = delete;
    ScreenService& operator=(const ScreenService&) = delete;

    // The game's classes for descriptions; fill it before the first screen is built.
    BehaviourRegistry& behaviours() { return behaviours_; }
    const SceneLoader& loader() const { return loader_; }
    SceneLoader& loader() { return loader_; }

    // Builds the screen at `path`, runs `setup` on it and makes it current at the end of the
    // frame. Returns the build's errors (also logged); empty when the switch is under way.
    std::vector<std::string> change_to(std::string_view path, const Setup& setup = {});
    // Builds the current screen afresh from the description it was built from.
    std::vector<std::string> reload_current(const Setup& setup = {});
    // The description of the current (or the pending) screen; empty before the first.
    const std::string& current_path() const { return current_path_; }
    Element* current() const;

private:
    MainLoop& loop_;
    BehaviourRegistry behaviours_;
    SceneLoader loader_;
    std::string current_path_;
};

}  // namespace platform
