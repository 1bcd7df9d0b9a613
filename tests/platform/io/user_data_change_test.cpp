#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/user_data_folder.h"
#include "support/temp_folder.h"

namespace {

// The browser build copies the folder to IndexedDB on each reported change, so a change must
// be reported exactly when the folder changed: never for a write or removal that failed.
TEST(UserDataFolderChanges, OnlyChangesThatHappenedAreReported) {
    testing_support::TempFolder dir;
    platform::UserDataFolder folder(dir.path());
    std::vector<std::string> changed;
    folder.set_change_listener([&](std::string_view name) { changed.emplace_back(name); });

    ASSERT_TRUE(folder.write_text("settings.json", "{}"));
    EXPECT_FALSE(folder.write_text("../escape.json", "{}"));
    std::filesystem::create_directories(dir.path() / "highscores.json.tmp" / "occupied");
    EXPECT_FALSE(folder.write_text("highscores.json", "[]")) << "the temporary file is blocked";
    EXPECT_FALSE(folder.remove("missing.json"));
    ASSERT_TRUE(folder.remove("settings.json"));

    EXPECT_EQ(changed, (std::vector<std::string>{"settings.json", "settings.json"}));
}

}  // namespace
