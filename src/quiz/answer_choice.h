#pragma once

#include <vector>

#include "quiz/question_record.h"

namespace platform {
class Random;
}

namespace game {

// The answers a question shows, in button order, and the button of its correct answer. Every
// order is equally likely; with more answers than buttons the first correct answer is always
// among the shown, so a child can always find it.
class AnswerChoice final {
public:
    // Draws the shown answers of `answers` with `random`; fewer answers than buttons give an
    // empty choice.
    static AnswerChoice choose(const std::vector<QuestionRecord::Answer>& answers, platform::Random& random);

    // QuestionRecord::SHOWN_ANSWER_COUNT answers, or none.
    const std::vector<QuestionRecord::Answer>& shown() const { return shown_; }
    // The button of the first correct answer among the shown, -1 when none is correct.
    int correct_index() const { return correct_index_; }

private:
    std::vector<QuestionRecord::Answer> shown_;
    int correct_index_ = -1;
};

}  // namespace game
