#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace app {

// What the program was asked to do on its command line.
struct CommandLine {
    // Players, Keyboard and Progress are the start screen with the player picker, the name
    // entry or the progress view open.
    enum class Screen { Landing, Game, Players, Keyboard, Progress };
    // The largest window or screenshot side in points. A screenshot this size already takes
    // a few hundred megabytes; beyond it a mistyped size would take the machine's memory.
    static constexpr int MAX_SIDE = 8192;

    bool help = false;
    bool version = false;
    // Unset: the program's default, a window.
    std::optional<bool> fullscreen;
    // Another resource tree (for theme authors); unset: the installed or the built one.
    std::optional<std::filesystem::path> data_dir;
    // Window size in points; zero: fitted to the display.
    platform::Vec2i size{0, 0};
    // Render the first frames offscreen, write them to this PNG and exit.
    std::optional<std::filesystem::path> screenshot;
    // The theme the screenshot shows, by display or folder name; empty: the saved one.
    std::string theme;
    // The first screen: the landing page, or a new game at once.
    Screen screen = Screen::Landing;
    // The player the screenshot plays as, made in its temporary folder; empty: nobody.
    std::string player;
    // The game screen shows each question's theme and id (for theme authors).
    bool debug = false;

    // Empty when the arguments were understood; otherwise what was wrong.
    std::string error;

    // Reads the arguments after the program's name.
    static CommandLine parse(const std::vector<std::string>& args);
    // The usage text, for --help and after an error.
    static std::string usage(const std::string& program);
};

}  // namespace app
