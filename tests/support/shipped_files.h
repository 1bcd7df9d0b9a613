#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Every ".scene" below `root`'s scenes/ and resources/ folders, as resource paths, sorted.
std::vector<std::string> scene_descriptions_below(const std::filesystem::path& root);

}  // namespace testing_support
