// A scene description: loaded against the shipped data tree (so embedding real descriptions
// works), and when it builds, started, laid out and drawn for a few frames.

#include <memory>
#include <string>

#include "fuzz_support.h"
#include "platform/draw/recording_canvas.h"
#include "platform/draw/tree_renderer.h"
#include "platform/io/resource_tree.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::QuietLoop quiet;
    platform::MainLoop& loop = quiet.loop();
    static const platform::ResourceTree tree(BQ_DATA_DIR);
    static const platform::BehaviourRegistry behaviours;
    const platform::SceneLoader loader(tree, behaviours, nullptr, &loop.log());
    platform::SceneResult result = loader.instantiate_text("fuzz.scene", text);
    FUZZ_CHECK(!result.root || result.errors.empty());
    FUZZ_CHECK(result.root || !result.errors.empty());
    if (!result.root) return 0;
    loop.root().add_child(std::move(result.root));
    platform::TreeRenderer renderer;
    for (int frame = 0; frame < 3; ++frame) {
        loop.run_frame(platform::MainLoop::kFrameTime);
        platform::RecordingCanvas canvas;
        renderer.render(loop.root(), canvas);
    }
    return 0;
}
