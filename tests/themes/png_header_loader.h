#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/draw/image.h"

namespace themes_test {

// An image loader without a real decoder: a file that starts like a PNG gives an image of the
// size its header names, anything else does not decode. It counts the loads of each file name;
// asking for the problem of a file is no load.
class PngHeaderLoader final : public platform::ImageLoader {
public:
    platform::ImageRef load(const std::filesystem::path& file) override;
    std::string problem(const std::filesystem::path& file) override;
    int loads_of(const std::string& file_name) const;
    int total_loads() const;

private:
    std::map<std::string, int> loads_;
};

}  // namespace themes_test
