/*
 * Starts the question, theme and sound services together over several resource trees and checks
 * that they come up and find each other in either order of creation. AllServices builds the
 * environment, attaches a mixer to the loop and adds the services below the root; its accessors
 * then look them up by name, as the services themselves must. Each TreeCase names a resource tree
 * and what should be found in it. The parameterised test runs every case twice, with the themes
 * first and with the questions first, and the sound service always comes last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "quiz/question_file.h"
#include "quiz/question_manager.h"
#include "support/service_env.h"
#include "support/temp_folder.h"
#include "themes/theme_manager.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// The three services as the program creates them: below the root, found by name.
struct AllServices {
    AllServices(const fs::path& resources, const fs::path& user, bool themes_first) : env(resources, user) {
        env.loop().attach(std::make_unique<platform::AudioMixer>());
        if (themes_first) {
            env.root().add_child<game::ThemeManager>();
            env.root().add_child<game::QuestionManager>();
        } else {
            env.root().add_child<game::QuestionManager>();
            env.root().add_child<game::ThemeManager>();
        }
        env.root().add_child<game::SoundManager>();
    }
    game::QuestionManager* questions() { return env.loop().service<game::QuestionManager>("QuestionManager"); }
    game::ThemeManager* themes() { return env.loop().service<game::ThemeManager>("ThemeManager"); }
    game::SoundManager* sound() { return env.loop().service<game::SoundManager>("SoundManager"); }
    testing_support::ServiceEnv env;
};

struct TreeCase {
    const char* name;
    // A null fixture leaves the root at the fresh temporary folder, which holds either an empty
    // themes folder or nothing.
    const char* fixture;  // below the fixtures folder; nullptr for a tree made here
    bool make_themes_folder;
    std::size_t themes;
    bool has_questions;
    const char* readable_folder;  // a theme folder whose question file parses, or nullptr
};

class ServicesStart : public testing::TestWithParam<TreeCase> {};

TEST_P(ServicesStart, InEitherOrderAndFindEachOtherByName) {
    const TreeCase& c = GetParam();
    for (const bool themes_first : {true, false}) {
        // Both folders are made anew for each order, so nothing saved in the first pass can reach
        // the second.
        TempFolder made, user;
        if (c.make_themes_folder) fs::create_directories(made.path() / "resources/themes");
        const fs::path root = c.fixture ? fs::path(BQ_FIXTURES_DIR) / c.fixture : made.path();
        AllServices s(root, user.path(), themes_first);
        ASSERT_TRUE(s.questions() && s.themes() && s.sound()) << c.name;
        EXPECT_TRUE(s.questions()->has_started() && s.themes()->has_started() && s.sound()->has_started());
        EXPECT_EQ(s.themes()->get_all_themes().size(), c.themes) << c.name;
        // Without themes the current theme must be null, so the two sound calls below also cover a
        // null theme on those trees.
        EXPECT_EQ(s.themes()->current_theme() != nullptr, c.themes > 0) << c.name;
        EXPECT_EQ(s.questions()->get_next_question().empty(), !c.has_questions) << c.name;
        s.sound()->play_sfx("select.mp3", s.themes()->current_theme());
        s.sound()->play_music(s.themes()->current_theme());
        s.env.test().step(3);
        if (c.readable_folder) {
            // Each service finds the other by name whenever a theme is applied.
            for (const auto& theme : s.themes()->get_all_themes()) {
                if (game::QuestionFile::folder_name(theme->folder_path) == c.readable_folder) {
                    s.themes()->apply_theme(theme.get());
                }
            }
            // The theme is applied through the theme service but read back from the question
            // service, so this passes only if the change got across. In the bank tree the
            // questions must end up on "tiere", whichever service was created first.
            EXPECT_EQ(s.questions()->current_theme(), c.readable_folder) << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, ServicesStart,
                         testing::Values(TreeCase{"QuestionBankFixture", "bank", false, 9, true, "tiere"},
                                         TreeCase{"ThemeFixture", "themes", false, 9, true, "maerchen"},
                                         TreeCase{"SoundFixture", "sound", false, 0, false, nullptr},
                                         TreeCase{"EmptyThemesFolder", nullptr, true, 0, false, nullptr},
                                         TreeCase{"NoResources", nullptr, false, 0, false, nullptr}),
                         [](const testing::TestParamInfo<TreeCase>& p) { return std::string(p.param.name); });

}  // namespace
