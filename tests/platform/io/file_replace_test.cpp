/*
 * Checks how files are replaced as a whole, how leftovers of dead writers are found and removed,
 * and how an unreadable file is explained. Writes go through a temporary file whose name ends in
 * the writer's process id, so the tests look at the number of entries in a folder as well as at
 * the content. replace_file returns an error text or nothing, which makes ASSERT_FALSE the check
 * for success. Child processes supply ids of dead writers and confine a lowered file size limit.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/file_replace.h"
#include "platform/io/user_data_folder.h"
#include "platform/io/whole_file.h"
#include "support/temp_folder.h"
#include "support/unlistable_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Counts the direct entries of any type, so a forgotten temporary file shows up as one too many.
std::size_t entries_in(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(ReplaceFile, WritesTheWholeTextAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const fs::path target = dir.path() / "shot.png";
    ASSERT_FALSE(platform::replace_file(target, "first"));
    ASSERT_FALSE(platform::replace_file(target, "second, longer"));
    EXPECT_EQ(platform::read_whole_file(target), "second, longer");
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

// A write aimed at something that is no file is refused at once, with the path and what it is,
// instead of blocking in the open (a pipe) or pouring into a device.
TEST(ReplaceFile, RefusesPipesDevicesAndFoldersByName) {
    TempFolder dir;
    const fs::path pipe = dir.path() / "a.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(dir.path() / "folder.png");
    struct Case {
        fs::path target;
        const char* says;
    };
    for (const Case& c : {Case{pipe, "is a named pipe"}, Case{"/dev/full", "is a device"},
                          Case{dir.path() / "folder.png", "is a folder"}}) {
        const auto error = platform::replace_file(c.target, "data");
        ASSERT_TRUE(error) << c.target;
        EXPECT_NE(error->find(c.target.string()), std::string::npos) << *error;
        EXPECT_NE(error->find(c.says), std::string::npos) << *error;
    }
    // Still a pipe, so the refusal came before anything was moved over it. The two entries counted
    // next are the pipe and the folder.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(entries_in(dir.path()), 2u) << "no temporary file left behind";
}

// A link at the target is replaced itself; the file it points to is never written through it.
TEST(ReplaceFile, ReplacesALinkInsteadOfWritingThroughIt) {
    TempFolder dir;
    dir.write("victim.txt", "keep me");
    const fs::path link = dir.path() / "shot.png";
    fs::create_symlink(dir.path() / "victim.txt", link);
    ASSERT_FALSE(platform::replace_file(link, "picture"));
    EXPECT_EQ(platform::read_whole_file(dir.path() / "victim.txt"), "keep me");
    // is_symlink looks at the entry itself, so this shows that the link is gone and a regular file
    // has its name.
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(platform::read_whole_file(link), "picture");
}

// A disk that fills up during the write (here a file size limit, which fails the same write):
// the error names the path and the reason, and the old file stays whole.
TEST(ReplaceFile, AWriteThatRunsOutOfSpaceFailsAndKeepsTheOldFile) {
    TempFolder dir;
    const fs::path target = dir.path() / "highscores.json";
    ASSERT_FALSE(platform::replace_file(target, "old"));
    // The limit is set in a child because a lowered hard limit cannot simply be raised again and
    // would stay with the tests that follow. SIGXFSZ would kill the process by default; ignored,
    // it lets the write of 100000 bytes against a limit of 4096 fail with an error code. The
    // expected text is matched against the child's stderr.
    EXPECT_EXIT(
        {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 4096;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const auto error = platform::replace_file(target, std::string(100000, 'x'));
            testing_support::report_and_exit(error ? *error : "no error");
        },
        testing::ExitedWithCode(0), "highscores.json: cannot be written: File too large");
    EXPECT_EQ(platform::read_whole_file(target), "old");
    // The half-written temporary file has to be gone too, not just the old content kept.
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(ReplaceFile, ANameOfADeadWriterIsKnownAndNothingElse) {
    // The child ends at once, and waiting for it matters: until then it remains as a zombie whose
    // id still counts as taken. _exit skips the exit handlers and buffered output copied from the
    // test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    EXPECT_EQ(platform::dead_writer_of("highscores.json.tmp-" + dead), child);
    EXPECT_EQ(platform::dead_writer_of("settings.cfg.tmp-" + dead), child);
    // Refused in turn: names with the ids of this process and its parent, both alive, no suffix,
    // no digits, letters among the digits, a leading zero, nothing before the suffix, a number too
    // large for a process id, and a dead id without the .tmp- part.
    for (const std::string& name :
         {platform::temp_file_name("highscores.json"), "highscores.json.tmp-" + std::to_string(::getppid()),
          std::string("highscores.json"), std::string("highscores.json.tmp-"), std::string("x.tmp-12ab"),
          std::string("x.tmp-0123"), std::string(".tmp-") + dead, std::string("x.tmp-99999999999999"),
          std::string("notes-") + dead}) {
        EXPECT_FALSE(platform::dead_writer_of(name)) << name;
    }
}

TEST(UserDataFolder, RemovesOnlyTheTemporaryFilesOfDeadWritersOfItsOwnPattern) {
    TempFolder dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = ".tmp-" + std::to_string(child);
    dir.write("highscores.json" + dead, "[");
    dir.write("settings.json" + dead, "{");
    dir.write("highscores.json", "[]");
    dir.write(platform::temp_file_name("quiz_settings.cfg"), "mine");  // this process may be writing it
    // A matching name is not enough: this is a folder, and the next file lies in a subfolder,
    // which the clean-up does not enter. Both must survive, leaving the two files above as the
    // count of 2.
    fs::create_directories(dir.path() / ("folder" + dead));
    dir.write("elsewhere/settings.json" + dead, "{");
    const platform::UserDataFolder folder(dir.path());
    EXPECT_EQ(folder.remove_stale_temp_files(), 2);
    EXPECT_FALSE(fs::exists(dir.path() / ("highscores.json" + dead)));
    EXPECT_FALSE(fs::exists(dir.path() / ("settings.json" + dead)));
    EXPECT_TRUE(fs::exists(dir.path() / "highscores.json"));
    EXPECT_TRUE(fs::exists(dir.path() / platform::temp_file_name("quiz_settings.cfg")));
    EXPECT_TRUE(fs::is_directory(dir.path() / ("folder" + dead)));
    EXPECT_TRUE(fs::exists(dir.path() / "elsewhere" / ("settings.json" + dead)));
}

TEST(UserDataFolder, AFailedWriteIsToldWithThePathAndTheReason) {
    TempFolder dir;
    platform::UserDataFolder folder(dir.path());
    std::vector<std::string> told;
    folder.set_failure_listener([&](const std::string& error) { told.push_back(error); });
    ASSERT_TRUE(folder.write_text("settings.json", "{}"));
    EXPECT_TRUE(told.empty());
    // A folder now sits where the temporary file would go. The entry inside keeps it from being
    // empty, so a plain remove cannot clear it away, and the write fails before settings.json is
    // touched.
    fs::create_directories(dir.path() / platform::UserDataFolder::temp_name_for("settings.json") / "occupied");
    EXPECT_FALSE(folder.write_text("settings.json", "{\"music_volume\":1}"));
    // One message for the one failed write; the successful write before it told the listener
    // nothing.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find((dir.path() / platform::UserDataFolder::temp_name_for("settings.json")).string()),
              std::string::npos)
        << told[0];
    EXPECT_NE(told[0].find("File exists"), std::string::npos) << told[0];
}

TEST(WhyUnreadable, NamesWhatKeepsAFileFromBeingRead) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.json").c_str(), 0600), 0);
    // Each link points to the other, so following them never arrives at a file. The dangling link
    // below differs from a missing file in that the link itself exists.
    fs::create_symlink(dir.path() / "loop_b.json", dir.path() / "loop_a.json");
    fs::create_symlink(dir.path() / "loop_a.json", dir.path() / "loop_b.json");
    fs::create_symlink(dir.path() / "nowhere.json", dir.path() / "dangling.json");
    fs::create_directories(dir.path() / "folder.json");
    {
        const int fd = ::open((dir.path() / "huge.json").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // One byte above the limit. ftruncate sets the size without writing the data, which keeps
        // the test quick.
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(platform::MAX_FILE_BYTES) + 1), 0);
        ::close(fd);
    }
    struct Case {
        const char* file;
        const char* says;
    };
    for (const Case& c : {Case{"pipe.json", "is a named pipe"}, Case{"loop_a.json", "is a loop of symbolic links"},
                          Case{"dangling.json", "is a symbolic link to nothing"}, Case{"folder.json", "is a folder"},
                          Case{"missing.json", "is missing"}, Case{"huge.json", "the limit is 32 MiB"}}) {
        EXPECT_NE(platform::why_unreadable(dir.path() / c.file).find(c.says), std::string::npos)
            << c.file << ": " << platform::why_unreadable(dir.path() / c.file);
    }
    EXPECT_NE(platform::why_unreadable("/dev/zero").find("is a device"), std::string::npos);
}

}  // namespace
