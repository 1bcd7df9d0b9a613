/*
 * Changes folder permissions for the lifetime of an object, and lets a child process drop root and
 * end with a message.
 */
#include "support/unlistable_folder.h"

#include <grp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace testing_support {

namespace fs = std::filesystem;

UnlistableFolder::UnlistableFolder(fs::path folder) : folder_(std::move(folder)) {
    // Write and search stay, so the owner can still clean the folder up afterwards.
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::replace, ec);
}

UnlistableFolder::~UnlistableFolder() {
    std::error_code ec;
    // Sets fixed bits, 0755, not the ones the folder had before.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace, ec);
}

bool drop_root() {
    if (::geteuid() != 0) return true;
    constexpr uid_t kNobody = 65534;
    // Groups go before the user: once the user id has changed, the process may no longer change
    // them.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0;
}

void report_and_exit(std::string_view text) {
    // The view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
    // _Exit runs no destructors or exit handlers.
    std::_Exit(0);
}

}  // namespace testing_support
