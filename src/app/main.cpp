// Blockquiz: opens the window and runs the main loop.
#include <SDL.h>

#include <cstdio>

#include "platform/core/clock.h"
#include "platform/core/main_loop.h"
#include "platform/io/resource_tree.h"
#include "platform/io/user_data_folder.h"
#include "platform/sdl/sdl_window.h"

int main(int /*argc*/, char** /*argv*/) {
    platform::sdl::SdlWindow window("Blockquiz");
    if (!window.is_open()) return 1;

    platform::SteadyClock clock;
    platform::MainLoop loop(clock);
    if (auto data = platform::ResourceTree::locate(platform::sdl::executable_dir())) {
        loop.attach(std::make_unique<platform::ResourceTree>(*data));
    } else {
        std::fprintf(stderr, "Blockquiz: no data folder found beside the program\n");
    }
    loop.attach(std::make_unique<platform::UserDataFolder>(platform::sdl::user_data_path()));
    loop.set_frame_hooks(&window);
    return loop.run();
}
