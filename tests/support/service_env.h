#pragma once

#include <filesystem>

#include "platform/io/resource_tree.h"
#include "platform/io/user_data_folder.h"
#include "support/test_loop.h"

namespace testing_support {

// A test loop with a resource tree and a user data folder attached, as the program sets them
// up before it creates its services. A second one on the same folders is a restart.
class ServiceEnv {
public:
    ServiceEnv(const std::filesystem::path& resource_root, const std::filesystem::path& user_folder,
               std::uint64_t seed = 1234);

    TestLoop& test() { return test_; }
    platform::MainLoop& loop() { return test_.loop(); }
    platform::Element& root() { return test_.root(); }
    LogCapture& logged() { return test_.logged(); }
    const platform::ResourceTree& resources() const { return *resources_; }
    // The tree before the services start, to mount folders into it as the program does.
    platform::ResourceTree& tree() { return *resources_; }
    const platform::UserDataFolder& user_folder() const { return *user_folder_; }

private:
    TestLoop test_;
    platform::ResourceTree* resources_;
    platform::UserDataFolder* user_folder_;
};

}  // namespace testing_support
