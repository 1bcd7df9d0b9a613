#include "themes/png_header_loader.h"

#include <array>
#include <fstream>
#include <memory>

namespace themes_test {

namespace {
int big_endian(const unsigned char* p) { return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
}  // namespace

platform::ImageRef PngHeaderLoader::load(const std::filesystem::path& file) {
    ++loads_[file.filename().string()];
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return nullptr;
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return nullptr;
    auto image = std::make_shared<platform::Image>();
    image->width = big_endian(&head[16]);
    image->height = big_endian(&head[20]);
    image->rgba.assign(static_cast<std::size_t>(image->width * image->height * 4), 0);
    return image;
}

int PngHeaderLoader::loads_of(const std::string& file_name) const {
    const auto it = loads_.find(file_name);
    return it == loads_.end() ? 0 : it->second;
}

int PngHeaderLoader::total_loads() const {
    int n = 0;
    for (const auto& [name, count] : loads_) n += count;
    return n;
}

}  // namespace themes_test
