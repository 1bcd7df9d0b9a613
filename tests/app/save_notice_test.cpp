#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/application.h"
#include "app/save_notice.h"
#include "platform/io/user_data_folder.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/label.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The games here open a real window: SDL's own software renderer keeps Mesa's OpenGL, whose
// allocations outlive the process, out of the sanitizer pass.
class SaveNotice : public ::testing::Test {
    ScopedEnv software_renderer_{"BLOCKQUIZ_RENDERER", "software"};
};

app::CommandLine game_at(platform::Vec2i size) {
    app::CommandLine options;
    options.data_dir = fs::path(BQ_DATA_DIR);
    options.size = size;
    return options;
}

// No data folder of the player's own (XDG_DATA_HOME names a file): the game runs in a private
// fresh folder, never a shared one under the temporary folder, and says so on screen.
TEST_F(SaveNotice, WithoutAFolderOfItsOwnTheGameUsesAPrivateOneAndSaysSo) {
    testing_support::TempFolder dir;
    dir.write("not_a_folder", "x");
    fs::create_directories(dir.path() / "tmp");
    const ScopedEnv data_home("XDG_DATA_HOME", (dir.path() / "not_a_folder").string());
    const ScopedEnv temp("TMPDIR", (dir.path() / "tmp").string());
    fs::path used;
    {
        app::Application game(game_at({540, 960}));
        ASSERT_EQ(game.start(), std::nullopt);
        game.frames(3);
        const auto* folder = game.loop().backend<platform::UserDataFolder>();
        ASSERT_NE(folder, nullptr);
        used = folder->path();
        EXPECT_EQ(used.parent_path(), dir.path() / "tmp");
        EXPECT_NE(used.filename().string(), "blockquiz") << "no shared, guessable folder";
        struct stat info {};
        ASSERT_EQ(::lstat(used.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        auto* notice = game.loop().root().find_descendant(app::SaveNotice::ELEMENT_NAME);
        ASSERT_NE(notice, nullptr);
        auto* text = dynamic_cast<platform::Label*>(notice->find_descendant("Text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), app::SaveNotice::TEXT);
        fs::create_directories(BQ_SCREENSHOT_DIR);
        EXPECT_TRUE(game.backend().window().save_screenshot(fs::path(BQ_SCREENSHOT_DIR) / "save_notice_540x960.png"));
    }
    EXPECT_FALSE(fs::exists(used)) << "the stand-in folder goes with the game";
}

TEST_F(SaveNotice, AFolderOfThePlayersOwnNeedsNoNotice) {
    testing_support::TempFolder dir;
    fs::create_directories(dir.path() / "data");
    const ScopedEnv data_home("XDG_DATA_HOME", (dir.path() / "data").string());
    app::Application game(game_at({360, 640}));
    ASSERT_EQ(game.start(), std::nullopt);
    game.frames(3);
    EXPECT_EQ(game.loop().root().find_descendant(app::SaveNotice::ELEMENT_NAME), nullptr);
    EXPECT_EQ(game.loop().backend<platform::UserDataFolder>()->path(), dir.path() / "data" / "blockquiz" / "");
}

// Saves that fail (here every temporary file is blocked, as a read-only or full folder would
// fail them): the game plays on and tells the player once.
TEST_F(SaveNotice, FailingSavesTellThePlayerOnce) {
    testing_support::TempFolder dir;
    const fs::path own = dir.path() / "data" / "blockquiz";
    for (const char* name : {"quiz_settings.cfg", "settings.cfg", "highscores.json", "settings.json"}) {
        fs::create_directories(own / platform::UserDataFolder::temp_name_for(name) / "occupied");
    }
    const ScopedEnv data_home("XDG_DATA_HOME", (dir.path() / "data").string());
    app::Application game(game_at({360, 640}));
    ASSERT_EQ(game.start(), std::nullopt);
    game.frames(3);
    int notices = 0;
    for (std::size_t i = 0; i < game.loop().root().child_count(); ++i) {
        notices += game.loop().root().child(i).name() == app::SaveNotice::ELEMENT_NAME ? 1 : 0;
    }
    EXPECT_EQ(notices, 1);
}

}  // namespace
