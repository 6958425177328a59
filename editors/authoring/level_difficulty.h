#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/game_data.h"
#include "editors/authoring/shortest_solution.h"

namespace lumevard {

// A measure as the pictures write it: "7", or "9-12" for bounds.
std::string MovesText(const SolutionBounds& moves);

// One level of a pack's difficulty curve: its id and its recorded fewest moves.
struct CurvePoint {
  std::string id;
  std::optional<SolutionBounds> moves;
};

// Why a pack's curve does not rise as it should, or "": every level measured; none easier than
// the one before it nor more than two moves harder (as far as the bounds prove); never nine levels
// running alike; the last level harder than the one before it.
std::string FindCurveProblem(const std::vector<CurvePoint>& pack);

// Where a level's scramble lands: the slides it takes and the fewest moves of the start they make.
struct Landing {
  int slides = 0;
  SolutionBounds moves;
  std::string error;  // why no start takes the moves wanted (the slides then stay); empty when one does
};

// The level's scramble from `seed` slide by slide until its start takes `wanted` fewest moves,
// measured exactly where the search finishes within `limits`; `slides` is tried first, so a level
// already on the curve keeps its start. A slide changes the fewest moves by at most one, so every
// number up to the hardest start on the way is met.
Landing LandOnCurve(const GameData& level, int slides, int wanted, std::uint32_t seed, const SearchLimits& limits);

// Runs `work(i)` for i in 0 .. count - 1 on a few threads.
void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace lumevard
