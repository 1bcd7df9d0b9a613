#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/check_finding.h"

namespace game {

// Checks the text of one question file for what would keep a question from being shown or
// counted right, and for what an author most likely got wrong.
class QuestionFileChecker final {
public:
    struct Result {
        bool parsed = false;
        std::size_t question_count = 0;
        // Questions per level as the game counts them (missing or odd levels count as easy).
        std::array<std::size_t, 3> per_level{};
        std::vector<CheckFinding> findings;
    };

    // `file` names the file in findings; `text` is its content.
    static Result check(const std::string& file, std::string_view text);
};

}  // namespace game
