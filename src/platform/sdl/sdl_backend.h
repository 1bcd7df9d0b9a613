#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <SDL_events.h>

#include "platform/core/main_loop.h"
#include "platform/draw/frame_record.h"
#include "platform/draw/tree_renderer.h"
#include "platform/draw/viewport.h"
#include "platform/io/resource_tree.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

// The SDL side of a running game: the window, input and drawing of every frame. It attaches a
// Viewport and the TextMetrics to the loop, delivers input to the loop's InputSink when one is
// attached, records the loop's tree at the end of each frame and draws and presents it only when
// the picture changed (or the window needs it again); closing the window ends the loop and F11
// switches fullscreen. Between frames the loop sleeps in SDL's event wait.
class SdlBackend final : public FrameHooks {
public:
    // Opens the window for `loop`, whose fonts come from `resources`; nullptr when SDL fails.
    static std::unique_ptr<SdlBackend> open(MainLoop& loop, ResourceTree resources, const WindowOptions& options = {});
    // Takes over an open window and becomes the loop's frame hooks.
    SdlBackend(MainLoop& loop, std::unique_ptr<SdlWindow> window, ResourceTree resources);
    // Leaves the loop without frame hooks.
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void poll_input(MainLoop& loop) override;
    void draw(MainLoop& loop) override;
    bool paces_frames() const override { return window_->vsync(); }
    void wait_for_input(Clock& clock, double until) override;
    bool input_pending() override;

    // Frames drawn and presented, and frames skipped because the picture had not changed.
    std::uint64_t frames_presented() const { return presented_; }
    std::uint64_t frames_unchanged() const { return unchanged_; }
    // Of the frames presented, those that drew only the part of the window that changed.
    std::uint64_t frames_partial() const { return partial_; }

    // The colour under everything drawn.
    void set_background(Color color) { background_ = color; }
    // The parts, for tests and tools (screenshots, the text cache's counters).
    SdlWindow& window() { return *window_; }
    // True once the system asked the program to end (SIGTERM, SIGINT, the window closed),
    // for long steps between frames that should stop early.
    static bool quit_requested();
    SdlCanvas& canvas() { return *canvas_; }
    Viewport& viewport() { return *viewport_; }

private:
    void update_viewport();
    // The pixels to draw anew when only parts of the picture changed (empty when nothing did);
    // nullopt to draw it all.
    std::optional<std::vector<Rect2i>> damaged_pixels(Vec2i size);
    void handle(const SDL_Event& event, MainLoop& loop, const ScreenScale& scale, Vec2 pixels_per_point);

    MainLoop& loop_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlCanvas> canvas_;
    Viewport* viewport_ = nullptr;
    SdlInput input_;
    TreeRenderer tree_renderer_;
    Color background_{0.0f, 0.0f, 0.0f, 1.0f};
    // The frame on screen and the one being recorded; swapped after each frame drawn.
    std::unique_ptr<FrameRecord> shown_, recording_;
    Vec2i shown_size_{0, 0};
    Color shown_background_;
    // Set when the window's content was lost or must be drawn anew whatever the tree says.
    bool redraw_ = true;
    // Set when the display lost the picture that the window's pixels still hold.
    bool resend_ = false;
    // The event that ended a wait, handled first by the next poll.
    std::optional<SDL_Event> woken_by_;
    std::uint64_t presented_ = 0;
    std::uint64_t unchanged_ = 0;
    std::uint64_t partial_ = 0;
    // True when the window keeps what was presented, so a frame may draw only what changed.
    bool keeps_frame_ = false;
    static constexpr double kLargestPartialShare = 0.5;
};

}  // namespace platform::sdl
