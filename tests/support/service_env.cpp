/*
 * Attaches the resource tree and then the user data folder to the test loop, which takes
 * ownership; the members only point at them.
 */
#include "support/service_env.h"

#include <memory>

namespace testing_support {

ServiceEnv::ServiceEnv(const std::filesystem::path& resource_root, const std::filesystem::path& user_folder,
                       std::uint64_t seed)
    : test_(seed),
      resources_(&test_.loop().attach(std::make_unique<platform::ResourceTree>(resource_root))),
      user_folder_(&test_.loop().attach(std::make_unique<platform::UserDataFolder>(user_folder))) {}

}  // namespace testing_support
