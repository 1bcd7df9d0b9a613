// Blockquiz: reads the command line and runs the program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "platform/core/large_blocks.h"

#ifndef BLOCKQUIZ_VERSION
// Used when the build defines no version, so that the version line still has something to print.
#define BLOCKQUIZ_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    platform::return_large_blocks_to_the_system();
    const std::string program = "blockquiz";
    // Skips the program's name; with argc at 0 there is none, and the range stays empty instead of
    // starting past its end.
    app::CommandLine options = app::CommandLine::parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!options.error.empty()) {
        // An error wins over help and version: it exits with 2 and leaves stdout empty.
        std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), options.error.c_str(),
                     app::CommandLine::usage(program).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::CommandLine::usage(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Blockquiz %s\n", BLOCKQUIZ_VERSION);
        return 0;
    }
    app::Application application(std::move(options));
    return application.run();
}
