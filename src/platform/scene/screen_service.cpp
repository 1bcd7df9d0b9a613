/*
 * Builds a screen in full before touching the current one, lets the caller prepare it, then hands
 * its ownership to the main loop. The path is kept so the same description can be built again.
 */
#include "platform/scene/screen_service.h"

#include "platform/core/main_loop.h"

namespace platform {

ScreenService::ScreenService(MainLoop& loop, const ResourceTree& tree, ImageLoader* images)
    : loop_(loop), loader_(tree, behaviours_, images, &loop.log()) {}

std::vector<std::string> ScreenService::change_to(std::string_view path, const Setup& setup) {
    SceneResult built = loader_.instantiate(path);
    if (!built) {
        // Callers read an empty list as success, so a missing root must yield an entry.
        if (built.errors.empty()) built.errors.push_back(std::string(path) + ": the description built nothing");
        return built.errors;
    }
    if (setup) setup(*built.root);
    current_path_ = std::string(path);
    loop_.change_screen(std::move(built.root));
    return {};
}

std::vector<std::string> ScreenService::reload_current(const Setup& setup) {
    if (current_path_.empty()) return {"no screen to build again"};
    // Copied because change_to assigns current_path_ while holding only a view of its argument.
    const std::string path = current_path_;
    return change_to(path, setup);
}

Element* ScreenService::current() const { return loop_.current_screen(); }

}  // namespace platform
