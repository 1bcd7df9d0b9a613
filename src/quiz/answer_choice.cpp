/*
 * Works on positions in the answer list: picks which ones to show, shuffles them, then copies the
 * answers and looks up the correct button.
 */
#include "quiz/answer_choice.h"

#include <algorithm>

#include "platform/core/random.h"

namespace game {

AnswerChoice AnswerChoice::choose(const std::vector<QuestionRecord::Answer>& answers, platform::Random& random) {
    AnswerChoice choice;
    constexpr std::size_t count = QuestionRecord::SHOWN_ANSWER_COUNT;
    if (answers.size() < count) return choice;
    std::vector<std::size_t> pool(answers.size());
    for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = i;
    std::vector<std::size_t> shown;
    if (pool.size() > count) {
        const auto first_correct =
            std::find_if(pool.begin(), pool.end(), [&](std::size_t i) { return answers[i].correct; });
        if (first_correct != pool.end()) {
            // The first correct answer gets its place before the draw and leaves the pool, so it
            // can neither be missed nor drawn twice.
            shown.push_back(*first_correct);
            pool.erase(first_correct);
        }
        random.shuffle(pool);
        while (shown.size() < count) {
            shown.push_back(pool.back());
            pool.pop_back();
        }
    } else {
        shown = pool;
    }
    // This second shuffle is needed because the reserved answer would otherwise always sit on the
    // first button.
    random.shuffle(shown);
    for (std::size_t i : shown) choice.shown_.push_back(answers[i]);
    const auto correct = std::find_if(choice.shown_.begin(), choice.shown_.end(),
                                      [](const QuestionRecord::Answer& a) { return a.correct; });
    // Searched after the shuffle, as only then are the buttons fixed.
    if (correct != choice.shown_.end()) choice.correct_index_ = static_cast<int>(correct - choice.shown_.begin());
    return choice;
}

}  // namespace game
