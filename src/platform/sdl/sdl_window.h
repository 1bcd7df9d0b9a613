#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/main_loop.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform::sdl {

// The game's window: portrait, resizable, cleared every frame; closing it ends the loop.
class SdlWindow final : public FrameHooks {
public:
    // Opens the window; check is_open() afterwards.
    explicit SdlWindow(const std::string& title);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool is_open() const { return window_ != nullptr && renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    void poll_input(MainLoop& loop) override;
    void draw(MainLoop& loop) override;
    bool paces_frames() const override { return vsync_; }

    // Saves what the window shows as a PNG; false when it fails.
    bool save_screenshot(const std::filesystem::path& file) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

// The platform's per-user data folder for the game (created when missing).
std::filesystem::path user_data_path();
// The folder holding the running executable.
std::filesystem::path executable_dir();

}  // namespace platform::sdl
