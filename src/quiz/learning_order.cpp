#include "quiz/learning_order.h"

#include <algorithm>
#include <limits>

#include "platform/core/random.h"
#include "storage/learning_memory.h"

namespace game {

std::size_t LearningOrder::pick(const std::vector<std::string>& keys, const PlayerMemory& memory,
                                platform::Random& random) {
    const long long now = memory.turn;
    // 1. A wrong answer that is due comes back first; the earliest due of several.
    std::size_t due = keys.size();
    long long due_at = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto r = returns_.find(keys[i]);
        if (r != returns_.end() && r->second <= now && r->second < due_at) due = i, due_at = r->second;
    }
    if (due < keys.size()) {
        returns_.erase(keys[due]);
        return due;
    }
    // 2. Of what was not asked lately and is not waiting to come back, a weighted draw by box.
    const long long distance = std::min<long long>(REPEAT_DISTANCE, static_cast<long long>(keys.size()));
    std::vector<std::size_t> candidates;
    std::vector<long long> weights;
    long long total = 0;
    std::size_t oldest = 0;
    long long oldest_turn = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto found = memory.questions.find(keys[i]);
        const QuestionMemory* q = found != memory.questions.end() ? &found->second : nullptr;
        const long long last = q ? q->last_turn : -1;
        const bool waiting = returns_.contains(keys[i]);
        if (!waiting && last < oldest_turn) oldest = i, oldest_turn = last;
        if (waiting || (last >= 0 && now - last < distance)) continue;
        const int weight = BOX_WEIGHTS[q && q->asked > 0 ? std::clamp(q->box, 1, 5) : 0];
        candidates.push_back(i);
        weights.push_back(weight);
        total += weight;
    }
    if (candidates.empty()) {
        // Everything is recent (a small set with returns pending): the longest ago goes, and
        // a return waits for its turn unless it is all there is.
        if (oldest_turn != std::numeric_limits<long long>::max()) return oldest;
        return 0;
    }
    long long ticket = random.integer(0, static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()) - 1));
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (ticket < weights[c]) return candidates[c];
        ticket -= weights[c];
    }
    return candidates.back();
}

void LearningOrder::answered(const std::string& key, bool correct, long long turn, platform::Random& random) {
    returns_.erase(key);
    if (correct) return;
    // After 3 to 6 other questions, on a count no other return holds, so each comes back when
    // it is due. At most three returns can hold counts in that range, so one is always free.
    std::vector<long long> free;
    for (int after = RETURN_AFTER_MIN; after <= RETURN_AFTER_MAX; ++after) {
        const long long at = turn + 1 + after;
        const bool taken = std::any_of(returns_.begin(), returns_.end(), [&](const auto& r) { return r.second == at; });
        if (!taken) free.push_back(at);
    }
    if (free.empty()) free.push_back(turn + 1 + RETURN_AFTER_MAX);
    returns_[key] = free[static_cast<std::size_t>(random.integer(0, static_cast<int>(free.size()) - 1))];
}

}  // namespace game
