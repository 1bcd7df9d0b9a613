#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "quiz/check_text.h"

namespace game {

// What a reader of a teacher's quiz file (GIFT, Aiken, a CSV table) made of it: the multiple
// choice questions it could take, and every question it could not, with the line it starts on
// and why.
struct ImportedQuiz {
    struct Question {
        std::size_t line = 0;
        std::string text;
        std::vector<std::string> answers;
        std::size_t correct = 0;  // index into answers
        int difficulty = 0;       // 1 to 3; 0 when the file gives none
    };
    struct Rejection {
        std::size_t line = 0;  // 0: the file as a whole
        CheckText reason;
    };
    // A remark on a question that was taken ("no level given, written as easy").
    struct Note {
        std::size_t line = 0;
        CheckText text;
    };

    std::vector<Question> questions;
    std::vector<Rejection> rejections;
    std::vector<Note> notes;

    // Takes a question whose correct answer is `correct` when it has at least three answers
    // and exactly one correct one; otherwise names it as rejected. `correct_count` is how many
    // answers the file marks correct.
    void take(Question question, std::size_t correct_count);
};

}  // namespace game
