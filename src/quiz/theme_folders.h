#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ResourceTree;
}

namespace game {

// The places theme folders are found in, and the identity each folder gets there. The shipped
// themes come first; the player's own themes (the folder "themes" of the user data folder,
// mounted into the resource tree) follow by the same rules. An own folder whose theme key is
// already taken (the player's copy of "tiere") stays a theme of its own, named with OWN_SUFFIX
// ("tiere (eigenes)", shown as "Tiere (eigenes)"), so both can be chosen and neither hides the
// other's questions.
class ThemeFolders final {
public:
    ThemeFolders() = delete;

    static constexpr std::string_view SHIPPED_PATH = "resources/themes/";
    static constexpr std::string_view OWN_PATH = "user/themes/";
    static constexpr std::string_view OWN_SUFFIX = " (eigenes)";
    // The shipped folder a player who never chose a theme starts with: its questions are asked
    // and it dresses the screens. The listing order is the file system's, so "the first folder"
    // would differ from machine to machine.
    static constexpr std::string_view DEFAULT_FOLDER = "allgemein";

    // One possible theme folder.
    struct Folder {
        std::string name;  // the theme's identity: its folder name, or that name with OWN_SUFFIX
        std::string path;  // resource path ending in "/"
        bool own = false;
    };

    // Every folder of both places whose name does not begin with ".", shipped ones first, each
    // place in listing order. `fallback` is used for the shipped place when its listing yields
    // no folder.
    static std::vector<Folder> list(const platform::ResourceTree& tree, const std::vector<std::string>& fallback = {});
};

}  // namespace game
