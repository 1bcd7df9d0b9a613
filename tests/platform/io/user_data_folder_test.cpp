#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/user_data_folder.h"
#include "support/temp_folder.h"

namespace {

TEST(UserDataFolder, WritesAndReadsWholeFiles) {
    testing_support::TempFolder dir;
    platform::UserDataFolder folder(dir.path() / "new" / "blockquiz");
    EXPECT_FALSE(folder.read_text("highscores.json"));
    ASSERT_TRUE(folder.write_text("highscores.json", "[{\"name\":\"Mia\",\"score\":120}]"));
    EXPECT_EQ(folder.read_text("highscores.json"), "[{\"name\":\"Mia\",\"score\":120}]");
    ASSERT_TRUE(folder.write_text("highscores.json", "[]"));
    EXPECT_EQ(folder.read_text("highscores.json"), "[]") << "a shorter text replaces the file whole";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "highscores.json.tmp")) << "no temporary file left behind";
}

TEST(UserDataFolder, AFailedWriteLeavesThePreviousFileIntact) {
    testing_support::TempFolder dir;
    platform::UserDataFolder folder(dir.path());
    ASSERT_TRUE(folder.write_text("settings.json", "{\"music\":0.5}"));
    // Something blocks the temporary file (a folder of that name), so the write must fail.
    std::filesystem::create_directories(dir.path() / "settings.json.tmp" / "occupied");
    EXPECT_FALSE(folder.write_text("settings.json", "{\"music\":1.0}"));
    EXPECT_EQ(folder.read_text("settings.json"), "{\"music\":0.5}");
}

TEST(UserDataFolder, NamesThatLeaveTheFolderAreRefused) {
    testing_support::TempFolder dir;
    platform::UserDataFolder folder(dir.path() / "user");
    for (const char* name : {"../escape.txt", "sub/file.txt", "..", "", "/etc/passwd"}) {
        EXPECT_FALSE(folder.write_text(name, "x")) << name;
        EXPECT_FALSE(folder.read_text(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.txt"));
}

}  // namespace
