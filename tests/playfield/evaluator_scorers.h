#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "playfield/grid.h"
#include "playfield/placement_evaluator.h"

namespace game::testing {

// One evaluator implementation seen through the same door: every valid candidate with its total.
struct Scorer {
    std::string name;
    std::function<std::vector<ScoredCandidate>(const Grid&, TileType, TileType)> score;
};

// The fast evaluator of the game and the plain reference.
std::vector<Scorer> both_scorers();

// The highest total of a candidate list (which must not be empty).
double best_total(const std::vector<ScoredCandidate>& candidates);

// The (rotation, x) pairs that reach the highest total.
std::set<std::pair<int, int>> best_set(const std::vector<ScoredCandidate>& candidates);

// The total of one candidate, or nothing when it is not valid.
const ScoredCandidate* find_candidate(const std::vector<ScoredCandidate>& candidates, int rotation, int x);

}  // namespace game::testing
