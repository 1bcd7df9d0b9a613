/*
 * Creates a randomly named folder, fills it on request and deletes it on destruction.
 */
#include "support/temp_folder.h"

#include <fstream>
#include <random>
#include <string>

namespace testing_support {

TempFolder::TempFolder() {
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    // Draws again while the name is taken, so a folder left behind is not reused.
    do {
        path_ = base / ("blockquiz-test-" + std::to_string(device()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::filesystem::path& relative, std::string_view text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace testing_support
