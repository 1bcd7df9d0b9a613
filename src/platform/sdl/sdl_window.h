#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/draw/image.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform::sdl {

// How the window opens.
struct WindowOptions {
    std::string title = "Blockquiz";
    // Size in window points; zero opens a 9:16 window that fits the display.
    Vec2i size{0, 0};
    // Forces SDL's software renderer (tests and benchmarks).
    bool software = false;
    // Waits for the display at every present.
    bool vsync = true;
    // Opens covering the whole display.
    bool fullscreen = false;
    // Draws into memory only, with no display at all (screenshots without a desktop).
    bool offscreen = false;
    // Shown by the desktop for the window (RGBA); none when empty.
    Image icon;
};

// The game's window and its renderer: portrait, resizable, HiDPI-aware; F11-style fullscreen.
class SdlWindow final {
public:
    // Opens the window; check is_open() afterwards.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // True when both the window and its renderer exist.
    bool is_open() const { return window_ != nullptr && renderer_ != nullptr; }
    // The SDL handles, for the rest of the backend.
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Alive exactly as long as the renderer; textures check it before they free themselves.
    const std::shared_ptr<const int>& renderer_life() const { return renderer_life_; }
    // True when presenting waits for the display.
    bool vsync() const { return vsync_; }

    // The drawable size in pixels (larger than the window's size in points on HiDPI displays).
    Vec2i output_size() const;
    // Pixels per window point along each axis, for turning mouse positions into pixels.
    Vec2 pixels_per_point() const;
    // Switches between a window and fullscreen on the current display.
    void toggle_fullscreen();

    // What the renderer shows now, as RGBA.
    Image capture() const;
    // Saves what the renderer shows as a PNG, replacing `file` whole (a pipe, device or folder
    // there is refused); false when it fails, with "<path>: <reason>" in `error` when given.
    // `stop` is asked now and then while the picture is encoded; true abandons the write.
    bool save_screenshot(const std::filesystem::path& file, std::string* error = nullptr,
                         const std::function<bool()>& stop = {}) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<const int> renderer_life_;
    bool vsync_ = false;
};

// The platform's per-user data folder for the game (created when missing); empty when the
// platform has none (no HOME, or XDG_DATA_HOME naming a file).
std::filesystem::path user_data_path();
// The folder holding the running executable.
std::filesystem::path executable_dir();

}  // namespace platform::sdl
