/*
 * Reads just the first 24 bytes of a picture file and turns them into a blank image of the right
 * size. load() and problem() share the same header check, so they agree on what counts as a
 * picture, but load() alone changes the counters.
 */
#include "themes/png_header_loader.h"

#include <array>
#include <fstream>
#include <memory>
#include <optional>

namespace themes_test {

namespace {

// The most significant byte comes first: 00 00 01 00 gives 256.
int big_endian(const unsigned char* p) { return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// The first 24 bytes of a file that starts like a PNG; nullopt for anything else.
std::optional<std::array<unsigned char, 24>> png_head(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
    return head;
}

}  // namespace

platform::ImageRef PngHeaderLoader::load(const std::filesystem::path& file) {
    // Counted before the file is read, so a failed load counts too.
    ++loads_[file.filename().string()];
    const auto found = png_head(file);
    if (!found) return nullptr;
    const auto& head = *found;
    auto image = std::make_shared<platform::Image>();
    // The signature takes 8 bytes, the chunk's length and type 4 each, so the width starts at 16
    // and the height at 20.
    image->width = big_endian(&head[16]);
    image->height = big_endian(&head[20]);
    image->rgba.assign(static_cast<std::size_t>(image->width * image->height * 4), 0);
    return image;
}

std::string PngHeaderLoader::problem(const std::filesystem::path& file) {
    return png_head(file) ? std::string() : std::string("is no PNG picture");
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
