#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/audio/speech_synthesizer.h"
#include "platform/draw/viewport.h"
#include "platform/scene/screen_service.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/control.h"
#include "platform/ui/input_router.h"
#include "quiz/question_manager.h"
#include "support/service_env.h"
#include "support/temp_folder.h"
#include "themes/theme_manager.h"

namespace testing_support {

// A resource tree for screen tests in a temporary folder: the shipped descriptions, fonts and
// default pictures and sounds, plus theme folders the test writes itself.
class GameTree {
public:
    GameTree();
    const std::filesystem::path& root() const { return folder_.path(); }
    // Writes a file below the tree ("resources/themes/tiere/tiere.json").
    void write(const std::filesystem::path& relative, std::string_view text) const { folder_.write(relative, text); }
    // Copies a shipped file (relative to the data tree) into the tree under `relative`.
    void copy_shipped(const std::filesystem::path& shipped, const std::filesystem::path& relative) const;

private:
    TempFolder folder_;
};

// A program without a window: the real services and the game's behaviours on a resource tree
// and a user folder of the test's choosing, fixed text metrics (every code point half the font
// size wide), a silent mixer and a viewport of a given size. Screens are built from their
// descriptions and played by pressing elements by name. A speech synthesiser, when given, is
// attached before the services start (without one, reading aloud is unavailable).
class ScreenFixture {
public:
    ~ScreenFixture();
    ScreenFixture(const std::filesystem::path& resource_root, const std::filesystem::path& user_folder,
                  std::uint64_t seed = 1234, platform::Vec2 visible_size = platform::Viewport::kDesignSize,
                  std::unique_ptr<platform::SpeechSynthesizer> synthesizer = nullptr);

    platform::MainLoop& loop() { return env_.loop(); }
    LogCapture& logged() { return env_.logged(); }
    platform::ScreenService& screens() { return *screens_; }
    platform::Viewport& viewport() { return *viewport_; }
    platform::InputRouter& router() { return *router_; }
    game::QuestionManager& questions() { return *loop().service<game::QuestionManager>("QuestionManager"); }
    game::ThemeManager& themes() { return *loop().service<game::ThemeManager>("ThemeManager"); }
    game::SoundManager& sound() { return *loop().service<game::SoundManager>("SoundManager"); }

    // Builds the screen at `path`, runs `setup`, makes it current and runs one frame; the
    // current screen, or nullptr (and a test failure) when the description does not build.
    platform::Element* open(std::string_view path, const platform::ScreenService::Setup& setup = {});
    platform::Element* screen() const { return screens_->current(); }

    // Draws the program into an offscreen software window of `pixels`, as the game does; the
    // backend it gives lives as long as the fixture. nullptr when SDL cannot open one.
    platform::sdl::SdlBackend* open_window(platform::Vec2i pixels);
    platform::sdl::SdlBackend* window() const { return backend_.get(); }

    // The first element named `name` below the root (screens, their windows and dialogs).
    platform::Element* find(std::string_view name);
    template <class T>
    T* find_as(std::string_view name) { return dynamic_cast<T*>(find(name)); }
    // True when the element exists and it and all its ancestors are visible.
    bool shows(std::string_view name);
    // The text a label or button shows; empty when there is none.
    std::string text_of(std::string_view name);

    // Presses and releases the pointer at the centre of the control `name` and runs one frame;
    // false when there is no such control (the press is not sent then).
    bool press(std::string_view name);
    // Presses and releases the pointer at a point in design units and runs one frame.
    void tap(platform::Vec2 at);
    // Sends a key down and up to the focused control and runs one frame.
    void key(platform::Key key);
    // Sends the digit key `digit` (0 to 9) down and up and runs one frame.
    void digit(int digit);

    void step(int frames = 1) { env_.test().step(frames); }
    // Runs frames of 1/60 s until `seconds` have passed.
    void run_for(double seconds) { env_.test().run_for(seconds); }

    // The file names of every sound started so far, in order ("select.mp3", "music.mp3", …).
    const std::vector<std::string>& played() const { return *played_; }
    void forget_played() { played_->clear(); }

private:
    ServiceEnv env_;
    platform::InputRouter* router_ = nullptr;
    platform::Viewport* viewport_ = nullptr;
    platform::ScreenService* screens_ = nullptr;
    std::shared_ptr<std::vector<std::string>> played_ = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<platform::sdl::SdlBackend> backend_;
};

}  // namespace testing_support
