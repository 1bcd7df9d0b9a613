/*
 * Works out a player's progress by matching the remembered answers with the given questions
 * through their keys. A first pass over the questions counts totals per theme, a second over the
 * memory collects what was answered wrongly, including questions no longer in the set, and the
 * points of the games played are copied last.
 */
#include "quiz/progress_figures.h"

#include <algorithm>
#include <map>

#include "storage/learning_memory.h"

namespace game {

using platform::Json;

namespace {
std::string text_of(const Json& value) { return value.is_string() ? value.get<std::string>() : platform::write_json(value); }
}  // namespace

int ProgressFigures::Theme::first_right_percent() const {
    if (seen == 0) return 0;
    // Adding half of `seen` rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67.
    return static_cast<int>((first_right * 100 + seen / 2) / seen);
}

std::string ProgressFigures::correct_answer_of(const Json& question) {
    const auto answers = question.is_object() ? question.find("answers") : question.end();
    if (answers == question.end() || !answers->is_array()) return {};
    for (const Json& a : *answers) {
        if (a.is_object() && platform::json_bool(a, "correct", false)) return a.contains("text") ? text_of(a["text"]) : std::string();
    }
    return {};
}

ProgressFigures ProgressFigures::of(const PlayerMemory& memory, const std::vector<Json>& questions,
                                    const std::vector<std::string>& keys) {
    ProgressFigures figures;
    std::map<std::string, std::size_t> theme_index;
    std::map<std::string, const Json*> by_key;
    // Question and key belong together by index; a surplus in either list is ignored.
    for (std::size_t i = 0; i < questions.size() && i < keys.size(); ++i) {
        const std::string folder = platform::json_string(questions[i], "_theme");
        // A new folder gets the index its theme is about to take, so themes keep the order in
        // which they first appear.
        auto [it, added] = theme_index.try_emplace(folder, figures.themes.size());
        if (added) figures.themes.push_back({folder});
        Theme& theme = figures.themes[it->second];
        ++theme.total;
        // The pointers refer to `questions` and serve only within this call; of two equal keys the
        // first stays.
        by_key.emplace(keys[i], &questions[i]);
        const auto found = memory.questions.find(keys[i]);
        if (found == memory.questions.end() || found->second.asked == 0) continue;
        ++theme.seen;
        if (found->second.first_right) ++theme.first_right;
        if (found->second.box >= QuestionMemory::MASTERED_BOX) ++theme.mastered;
    }
    for (const auto& [key, q] : memory.questions) {
        if (q.wrong <= 0) continue;
        // The remembered text is the fallback; a question still in the set replaces it with its
        // present wording.
        Missed missed{key, q.text, {}, q.wrong};
        if (const auto it = by_key.find(key); it != by_key.end()) {
            const Json& question = *it->second;
            if (question.contains("question")) missed.question = text_of(question["question"]);
            missed.correct_answer = correct_answer_of(question);
        }
        figures.missed.push_back(std::move(missed));
    }
    // Most wrong first; among equals the key keeps the order the same on every showing.
    std::stable_sort(figures.missed.begin(), figures.missed.end(),
                     [](const Missed& a, const Missed& b) { return a.wrong > b.wrong; });
    // Cutting after the sort keeps the questions most often missed.
    if (figures.missed.size() > MOST_MISSED) figures.missed.resize(MOST_MISSED);
    for (const GamePlayed& g : memory.games) figures.points.push_back(g.points);
    return figures;
}

}  // namespace game
