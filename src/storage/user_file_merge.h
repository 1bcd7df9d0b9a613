#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// How two versions of a player file written apart (two tabs of the browser game) become one:
// the high score list keeps the best entries of both, the learning memory each player's last
// part, a settings file (".json" object or ".cfg") keeps the last change of each value, and
// any other file is the last one written.
class UserFileMerge final {
public:
    UserFileMerge() = delete;

    // `mine` and `theirs` were both written since `base` (nullopt when there was none, as
    // before the first save). Files that cannot be read as their kind give `mine`.
    static std::string merge(std::string_view name, const std::optional<std::string>& base, const std::string& mine,
                             const std::string& theirs);
};

}  // namespace game
