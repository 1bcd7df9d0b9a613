/*
 * Puts two evaluators behind one call signature and reduces their candidate lists to what tests
 * compare: the highest total, the placements that reach it, or one placement looked up by rotation
 * and column.
 */
#include "evaluator_scorers.h"

#include <algorithm>

#include "plain_placement_evaluator.h"

namespace game::testing {

std::vector<Scorer> both_scorers() {
    return {
        {"fast",
         [](const Grid& grid, TileType piece, TileType next) {
             const ScoredCandidates scored = PlacementEvaluator{}.score_candidates(grid, piece, next);
             return std::vector<ScoredCandidate>(scored.begin(), scored.end());
         }},
        {"plain",
         [](const Grid& grid, TileType piece, TileType next) {
             return PlainPlacementEvaluator{}.score_candidates(grid, piece, next);
         }},
    };
}

double best_total(const std::vector<ScoredCandidate>& candidates) {
    return std::max_element(
               candidates.begin(), candidates.end(),
               [](const ScoredCandidate& a, const ScoredCandidate& b) { return a.total < b.total; })
        ->total;
}

std::set<std::pair<int, int>> best_set(const std::vector<ScoredCandidate>& candidates) {
    std::set<std::pair<int, int>> result;
    // best_total dereferences the result of max_element, which is end() for an empty list.
    if (candidates.empty()) return result;
    const double best = best_total(candidates);
    for (const ScoredCandidate& candidate : candidates) {
        // Exact equality works because best is copied from one of these totals; with totals 3, 5,
        // 5 both fives enter.
        if (candidate.total == best) result.insert({candidate.rotation, candidate.x});
    }
    return result;
}

const ScoredCandidate* find_candidate(const std::vector<ScoredCandidate>& candidates, int rotation, int x) {
    for (const ScoredCandidate& candidate : candidates) {
        // Points into the caller's vector, so it's valid only while that vector lives unchanged.
        if (candidate.rotation == rotation && candidate.x == x) return &candidate;
    }
    return nullptr;
}

}  // namespace game::testing
