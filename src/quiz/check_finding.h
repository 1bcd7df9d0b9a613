#pragma once

#include <cstddef>
#include <string>

namespace game {

// One problem found by the theme checker, with the file and (where known) line it is in.
struct CheckFinding {
    enum class Severity { Warning, Error };
    Severity severity = Severity::Error;
    std::string file;
    std::size_t line = 0;  // 0: the file as a whole
    std::size_t column = 0;
    std::string message;

    // "resources/themes/tiere/tiere.json:12:5: error: …"
    std::string to_text() const;
};

}  // namespace game
