/*
 * Checks that files in the user data folder are replaced whole or left as they were, even with two
 * processes writing, and that names cannot lead out of the folder. The tests write and read by
 * plain file name and look at the disk directly for what should not be there. Blocking the
 * temporary file makes a write fail, which shows that the old text stays until the new one is
 * complete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/io/user_data_folder.h"
#include "support/temp_folder.h"

namespace {

TEST(UserDataFolder, WritesAndReadsWholeFiles) {
    testing_support::TempFolder dir;
    // Neither of the two folders exists yet: reading gives nothing, and the first write creates
    // both.
    platform::UserDataFolder folder(dir.path() / "new" / "blockquiz");
    EXPECT_FALSE(folder.read_text("highscores.json"));
    ASSERT_TRUE(folder.write_text("highscores.json", "[{\"name\":\"Mia\",\"score\":120}]"));
    EXPECT_EQ(folder.read_text("highscores.json"), "[{\"name\":\"Mia\",\"score\":120}]");
    ASSERT_TRUE(folder.write_text("highscores.json", "[]"));
    EXPECT_EQ(folder.read_text("highscores.json"), "[]") << "a shorter text replaces the file whole";
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file left behind";
}

TEST(UserDataFolder, AFailedWriteLeavesThePreviousFileIntact) {
    testing_support::TempFolder dir;
    platform::UserDataFolder folder(dir.path());
    ASSERT_TRUE(folder.write_text("settings.json", "{\"music\":0.5}"));
    // Something blocks the temporary file (a folder of that name), so the write must fail.
    std::filesystem::create_directories(dir.path() / platform::UserDataFolder::temp_name_for("settings.json") / "occupied");
    EXPECT_FALSE(folder.write_text("settings.json", "{\"music\":1.0}"));
    EXPECT_EQ(folder.read_text("settings.json"), "{\"music\":0.5}");
}

// Two copies of the program saving the same file at once: every read sees one whole text.
TEST(UserDataFolder, TwoProgramsSavingAtOnceNeverMixTheirTexts) {
    testing_support::TempFolder dir;
    const platform::UserDataFolder folder(dir.path());
    // Equal in length, one letter each, so a text pieced together from both writers equals
    // neither.
    const std::string a(64 * 1024, 'a'), b(64 * 1024, 'b');
    std::vector<pid_t> writers;
    for (const std::string* text : {&a, &b}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit, so it neither runs the remaining tests nor removes the
        // folder the parent still uses.
        if (pid == 0) {
            for (int i = 0; i < 150; ++i) folder.write_text("highscores.json", *text);
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    bool mixed = false;
    for (int i = 0; i < 300; ++i) {
        // A read before the first write finds no file, which does not count as mixed.
        if (auto read = folder.read_text("highscores.json"); read && *read != a && *read != b) mixed = true;
    }
    // Both children must be done before the last read and before the temporary folder is removed.
    for (const pid_t pid : writers) ::waitpid(pid, nullptr, 0);
    EXPECT_FALSE(mixed);
    const auto last = folder.read_text("highscores.json");
    EXPECT_TRUE(last == a || last == b);
}

TEST(UserDataFolder, NamesThatLeaveTheFolderAreRefused) {
    testing_support::TempFolder dir;
    // One level below the temporary folder, so that ../escape.txt would land where the test can
    // look for it.
    platform::UserDataFolder folder(dir.path() / "user");
    for (const char* name : {"../escape.txt", "sub/file.txt", "..", "", "/etc/passwd"}) {
        EXPECT_FALSE(folder.write_text(name, "x")) << name;
        EXPECT_FALSE(folder.read_text(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.txt"));
}

}  // namespace
