#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/save_notice.h"
#include "platform/core/clock.h"
#include "platform/core/main_loop.h"

namespace platform {
class ResourceTree;
class ScreenService;
namespace sdl {
class SdlBackend;
}
}  // namespace platform

namespace app {

// The program: finds its data, opens the window and the sound device, starts the three
// services, opens the landing page and runs the main loop until the player leaves. With a
// screenshot asked for, it draws the first frames offscreen into a PNG instead.
class Application final {
public:
    // Data folder compiled in for the installed program, used when none is found beside it.
    static std::filesystem::path installed_data_dir();

    explicit Application(CommandLine options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the program; the process's exit code.
    int run();

    // The steps of run(), for a host that runs the frames itself (the browser) and for
    // benchmarks: start() sets everything up to the first screen and gives an exit code when
    // that fails (the reason is printed); frames() then draws frames at the loop's pace.
    std::optional<int> start();
    void frames(int count);
    // Called with the name of each user file the program writes or removes, from the start on.
    // Set before start().
    void on_user_file_changed(std::function<void(std::string_view name)> listener) {
        user_file_listener_ = std::move(listener);
    }
    // Called with the loop once the program's own backends are attached, before the services
    // start: a host adds its own there (the browser its speech). Set before start().
    void on_backends_attached(std::function<void(platform::MainLoop& loop)> attach) {
        backends_listener_ = std::move(attach);
    }
    // Has the service that keeps the user file `name` in memory read it again, after the file
    // changed outside the program (another tab of the browser game stored it).
    void reload_user_file(std::string_view name);
    // The text the service that keeps the user file `name` in memory would write now (its
    // defaults before any change); nullopt for a file no service keeps.
    std::optional<std::string> user_file_as_kept(std::string_view name);
    // The user files a service keeps in memory.
    static std::vector<std::string_view> user_files_kept();
    // The loop and the window start() opened.
    platform::MainLoop& loop() { return *loop_; }
    platform::sdl::SdlBackend& backend() { return *backend_; }

private:
    // The resource tree to run from, or nullopt (and a message) when there is none.
    std::optional<std::filesystem::path> find_data() const;
    bool open_window(const platform::ResourceTree& resources);
    void start_services();
    // Applies the theme named on the command line; false (and a message) when none matches.
    bool choose_theme(const std::string& name);
    bool open_first_screen();
    // The player's own data folder, or a private fresh one (and the notice that nothing is
    // kept) when there is none the player owns; nullopt when not even that can be made.
    std::optional<std::filesystem::path> choose_user_folder();
    // Opens the window of the start screen that --screen asked for.
    void open_asked_window();
    int take_screenshot();

    CommandLine options_;
    platform::SteadyClock clock_;
    std::unique_ptr<platform::MainLoop> loop_;
    std::unique_ptr<platform::sdl::SdlBackend> backend_;
    platform::ScreenService* screens_ = nullptr;
    std::function<void(std::string_view)> user_file_listener_;
    std::function<void(platform::MainLoop&)> backends_listener_;
    // The fresh user folder of a screenshot, or of a run without a folder of the player's
    // own, removed at the end.
    std::optional<std::filesystem::path> scratch_folder_;
    std::unique_ptr<SaveNotice> save_notice_;
    // Why the user folder is a private stand-in; empty when it is the player's own.
    std::string stand_in_reason_;
};

}  // namespace app
