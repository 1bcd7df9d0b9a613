#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/io/resource_tree.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

// The open TTF fonts, one per (resource path, pixel size, outline in pixels). A font that is
// missing is logged once and then given as nullptr.
class FontLibrary final {
public:
    explicit FontLibrary(ResourceTree resources);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font, opened on first use; nullptr when it cannot be opened.
    TTF_Font* font(const std::string& path, int pixel_size, int outline);

private:
    using Key = std::tuple<std::string, int, int>;
    ResourceTree resources_;
    bool ready_ = false;
    std::map<Key, TTF_Font*> fonts_;
    std::set<std::string> missing_;
};

}  // namespace platform::sdl
