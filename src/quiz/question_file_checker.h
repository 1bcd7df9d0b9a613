#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/check_finding.h"

namespace game {

// Checks the text of one question file for what would keep a question from being shown or
// counted right, for what an author most likely got wrong, and for wording that lets a child
// find the correct answer without knowing it.
class QuestionFileChecker final {
public:
    // An answer longer than this does not fit on a button well.
    static constexpr std::size_t MAX_ANSWER_LENGTH = 25;
    // Above this share of a theme's questions, the longest button is a better guess than chance.
    static constexpr double LONGEST_ANSWER_SHARE = 0.4;

    // What two questions are compared by when looking for repeats.
    struct Digest {
        std::string file;
        CheckText label;              // "question 3 (id 3)"
        std::size_t line = 0;         // of the question's text
        std::size_t column = 0;
        std::size_t answers_line = 0;  // of its answers list
        std::size_t answers_column = 0;
        std::string text_key;     // the question text as compared: "" when it has none
        std::string shown_text;   // the question text as the game screen shows it
        std::string answers_key;  // its answers as compared, in sorted order: "" when fewer than three
    };

    struct Result {
        bool parsed = false;
        // Question records (entries of "questions" that are objects), as the game loads them.
        std::size_t question_count = 0;
        // Questions per level as the game counts them (missing or odd levels count as easy).
        std::array<std::size_t, 3> per_level{};
        std::vector<CheckFinding> findings;
        std::vector<Digest> questions;
    };

    // `file` names the file in findings; `text` is its content.
    static Result check(const std::string& file, std::string_view text);

    // Warnings for questions that repeat the text or the answers of an earlier one, in one file
    // or across files; each warning is placed at the later question, in the order given.
    static std::vector<CheckFinding> repeats(const std::vector<const Result*>& files);
};

}  // namespace game
