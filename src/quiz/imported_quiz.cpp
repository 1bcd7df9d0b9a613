/*
 * Makes the last decision on a question a reader has parsed, sorting it into the accepted
 * questions or the rejections.
 */
#include "quiz/imported_quiz.h"

namespace game {

// The first failing test gives the only reason, so a question with two correct answers out of two
// is reported for the correct ones, not for having too few.
void ImportedQuiz::take(Question question, std::size_t correct_count) {
    if (question.text.empty()) {
        rejections.push_back({question.line, CheckText("the question has no text")});
    } else if (correct_count == 0) {
        rejections.push_back({question.line, CheckText("no answer is marked correct")});
    } else if (correct_count > 1) {
        rejections.push_back(
            {question.line, CheckText("{1} answers are marked correct: the game takes exactly one", {CheckText::value(correct_count)})});
    } else if (question.answers.size() < 3) {
        rejections.push_back({question.line, CheckText("{1} answers: the game needs at least three",
                                                       {CheckText::value(question.answers.size())})});
    } else {
        questions.push_back(std::move(question));
    }
}

}  // namespace game
