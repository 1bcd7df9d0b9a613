/*
 * Loads a skin with a scene loader of its own and turns the outcome into findings: errors when it
 * does not load, a warning when it lacks the child needed for fitting.
 */
#include "themes/skin_probe.h"

#include "platform/ui/control.h"

namespace game {

using Severity = CheckFinding::Severity;

// The loader is handed behaviours_ and quiet_log_, so it has to stay declared after them.
SkinProbe::SkinProbe(const platform::ResourceTree& tree, platform::ImageLoader* images)
    : loader_(tree, behaviours_, images, &quiet_log_) {
    quiet_log_.set_sink([](platform::LogLevel, std::string_view) {});
    // Skin behaviours are the game's classes; the checker looks at the description alone.
    loader_.set_allow_unknown_behaviours(true);
}

std::vector<ThemeChecker::SkinProblem> SkinProbe::operator()(const std::string& skin_path) const {
    const platform::SceneResult built = loader_.instantiate(skin_path);
    std::vector<ThemeChecker::SkinProblem> problems;
    if (!built) {
        for (const auto& error : built.errors) {
            problems.push_back({Severity::Error, CheckText("the skin does not load: {1}", {CheckText::value(error)})});
        }
        // A failed load without a message still gives one error, so an empty result never hides a
        // failure.
        if (problems.empty()) problems.push_back({Severity::Error, "the skin does not load"});
        return problems;
    }
    // The cast gives null for a missing child and for one that is no Control; both are warned
    // about.
    if (!dynamic_cast<platform::Control*>(built.root->find_child("Playbackground"))) {
        problems.push_back({Severity::Warning,
                            "no direct child \"Playbackground\" rectangle: the skin is not fitted onto the field"});
    }
    return problems;
}

}  // namespace game
