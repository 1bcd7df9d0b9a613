// The program end to end through its command line, as a theme author or the packaging checks
// start it: a screenshot run on the built data tree, then the PNG and the program's state looked at.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/command_line.h"
#include "platform/draw/image.h"
#include "platform/scene/screen_service.h"
#include "platform/sdl/sdl_image_loader.h"
#include "quiz/question_manager.h"
#include "screens/game/main_screen.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

struct Pixel {
    int r, g, b;
};

class ApplicationTest : public ::testing::Test {
protected:
    // The program's temporary folders go to a folder of the test's own, to see what is left,
    // and its own themes come from an empty data folder of the test's own, so the themes a
    // developer keeps in ~/.local/share/blockquiz/themes/ never change a result.
    ApplicationTest() : tmpdir_("TMPDIR", scratch.path()), data_home_("XDG_DATA_HOME", data_home.path()) {}

    // Runs the program with `args` after "--data <built tree> --screenshot <file>" and returns
    // its exit code; the application stays for a look at its state.
    int run(std::vector<std::string> args) {
        std::vector<std::string> all = {"--data", BQ_DATA_DIR, "--screenshot", shot().string()};
        all.insert(all.end(), args.begin(), args.end());
        const app::CommandLine options = app::CommandLine::parse(all);
        EXPECT_TRUE(options.error.empty()) << options.error;
        application = std::make_unique<app::Application>(options);
        return application->run();
    }
    fs::path shot() const { return out.path() / "shot.png"; }
    platform::ImageRef picture() const { return platform::sdl::SdlImageLoader().load(shot()); }
    static Pixel at(const platform::Image& image, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }
    std::vector<fs::path> left_in_tmpdir() const {
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(scratch.path())) left.push_back(entry.path());
        return left;
    }

    // Sets an environment variable for the test's life and puts back what was there.
    class ScopedEnv {
    public:
        ScopedEnv(const char* name, const fs::path& value) : name_(name) {
            if (const char* before = std::getenv(name)) before_ = before;
            ::setenv(name, value.c_str(), 1);
        }
        ~ScopedEnv() {
            if (before_) ::setenv(name_, before_->c_str(), 1);
            else ::unsetenv(name_);
        }
        ScopedEnv(const ScopedEnv&) = delete;
        ScopedEnv& operator=(const ScopedEnv&) = delete;

    private:
        const char* name_;
        std::optional<std::string> before_;
    };

    TempFolder out;
    TempFolder scratch;
    TempFolder data_home;
    std::unique_ptr<app::Application> application;

private:
    ScopedEnv tmpdir_;
    ScopedEnv data_home_;
};

// The playfield's dark green stands where the landing page shows its light sky and buttons.
TEST_F(ApplicationTest, ScreenGameShowsTheGameScreenAndTheDefaultTheLandingPage) {
    ASSERT_EQ(run({"--screen", "game", "--theme", "tiere", "--size", "540x960"}), 0);
    const platform::ImageRef game = picture();
    ASSERT_TRUE(game);
    ASSERT_EQ(run({"--theme", "tiere", "--size", "540x960"}), 0);
    const platform::ImageRef landing = picture();
    ASSERT_TRUE(landing);
    // Inside the field, half-way down the window.
    const Pixel field = at(*game, 270, 600);
    const Pixel sky = at(*landing, 270, 600);
    EXPECT_LT(field.r + field.g + field.b, 300) << field.r << " " << field.g << " " << field.b;
    EXPECT_GT(field.g, field.r);
    EXPECT_GT(sky.r + sky.g + sky.b, 400) << sky.r << " " << sky.g << " " << sky.b;
}

TEST_F(ApplicationTest, AScreenshotHasTheDesignSizeUnlessASizeIsGiven) {
    ASSERT_EQ(run({}), 0);
    platform::ImageRef image = picture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1080);
    EXPECT_EQ(image->height, 1920);
    ASSERT_EQ(run({"--size", "360x640"}), 0);
    image = picture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 360);
    EXPECT_EQ(image->height, 640);
}

// Beside the field, where no element draws, the window shows the game's backdrop colour.
TEST_F(ApplicationTest, TheGameScreenStandsOnTheBackdropColour) {
    ASSERT_EQ(run({"--screen", "game", "--theme", "tiere", "--size", "540x960"}), 0);
    const platform::ImageRef image = picture();
    ASSERT_TRUE(image);
    const platform::Color backdrop = game::MainScreen::BACKDROP_COLOR;
    const Pixel p = at(*image, 4, 955);
    EXPECT_NEAR(p.r, backdrop.r * 255, 2);
    EXPECT_NEAR(p.g, backdrop.g * 255, 2);
    EXPECT_NEAR(p.b, backdrop.b * 255, 2);
}

// The theme named on the command line dresses the screen and is the only source of questions.
TEST_F(ApplicationTest, ThemeChoosesTheQuestions) {
    for (const char* theme : {"tiere", "Gaming"}) {
        SCOPED_TRACE(theme);
        ASSERT_EQ(run({"--screen", "game", "--theme", theme, "--size", "360x640"}), 0);
        auto* questions = application->loop().service<game::QuestionManager>("QuestionManager");
        ASSERT_NE(questions, nullptr);
        std::string key = theme;
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(questions->active_themes(), std::vector<std::string>{key});
        auto* screens = application->loop().backend<platform::ScreenService>();
        ASSERT_NE(screens, nullptr);
        auto* screen = dynamic_cast<game::MainScreen*>(screens->current());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(platform::json_string(screen->current_question(), "_theme", ""), key);
    }
}

TEST_F(ApplicationTest, AnUnknownThemeEndsTheRunWithStatusTwoAndNoPicture) {
    EXPECT_EQ(run({"--theme", "gibtsnicht"}), 2);
    EXPECT_FALSE(fs::exists(shot()));
}

// A screenshot run keeps the player's files out of it in a fresh folder, and removes it.
TEST_F(ApplicationTest, AScreenshotRunLeavesNoTemporaryFolderBehind) {
    ASSERT_EQ(run({"--size", "360x640"}), 0);
    application.reset();
    EXPECT_TRUE(left_in_tmpdir().empty()) << left_in_tmpdir().front();
    EXPECT_EQ(run({"--theme", "gibtsnicht"}), 2);
    application.reset();
    EXPECT_TRUE(left_in_tmpdir().empty()) << left_in_tmpdir().front();
}

// A screenshot offers the own themes of the data folder it runs with, and those alone.
TEST_F(ApplicationTest, OwnThemesComeFromTheUserDataFolderOfTheRun) {
    EXPECT_EQ(run({"--theme", "planeten", "--size", "90x160"}), 2);
    fs::create_directories(data_home.path() / "blockquiz" / "themes" / "planeten");
    std::ofstream(data_home.path() / "blockquiz" / "themes" / "planeten" / "planeten.json")
        << R"({"questions": [{"id": 1, "difficulty": 1, "question": "Welcher Planet ist unser Zuhause?",
              "answers": [{"text": "Die Erde", "correct": true}, {"text": "Der Mars", "correct": false},
                          {"text": "Der Saturn", "correct": false}]}]})";
    ASSERT_EQ(run({"--screen", "game", "--theme", "planeten", "--size", "360x640"}), 0);
    auto* screens = application->loop().backend<platform::ScreenService>();
    auto* screen = screens ? dynamic_cast<game::MainScreen*>(screens->current()) : nullptr;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(platform::json_string(screen->current_question(), "question", ""), "Welcher Planet ist unser Zuhause?");
}

}  // namespace
