#pragma once

#include <filesystem>
#include <string_view>

namespace testing_support {

// Takes the read bit off a folder, so that it has no listing while the files in it stay
// reachable by path; the bits come back when this goes. Root lists any folder regardless, so
// code that must meet such a folder runs in a death-test child after drop_root().
class UnlistableFolder {
public:
    explicit UnlistableFolder(std::filesystem::path folder);
    ~UnlistableFolder();
    UnlistableFolder(const UnlistableFolder&) = delete;
    UnlistableFolder& operator=(const UnlistableFolder&) = delete;

private:
    std::filesystem::path folder_;
};

// In a child process: gives up root for an unprivileged user; false when that fails.
bool drop_root();

// Writes `text` to stderr and ends the child process with exit code 0, for EXPECT_EXIT.
[[noreturn]] void report_and_exit(std::string_view text);

}  // namespace testing_support
