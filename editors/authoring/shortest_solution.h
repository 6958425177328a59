#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/game_data.h"

namespace lumevard {

// What the search proved about a start's fewest moves, a move being one line slid by any number
// of places (the game's own move count). `lower == upper` when the search finished; `upper` is
// -1 while no solution is known, and both are -1 for a start no slides can solve.
struct SolutionBounds {
  int lower = 0;
  int upper = 0;
  bool Exact() const { return lower == upper && lower >= 0; }
  bool operator==(const SolutionBounds&) const = default;
};

// How far the search may go: the boards it may look at from the start, and the boards it keeps
// near the target (at most 34 bytes each), which bound its memory.
struct SearchLimits {
  std::int64_t boards = 30'000'000;
  std::size_t nearTargetBoards = 16'000'000;
};

// Measures starts of one level. The boards near its target are found once, breadth first, and
// met by a search from each start that deepens step by step under a bound no solution beats.
class ShortestSolutionMeter {
 public:
  ShortestSolutionMeter(const GameData& level, const SearchLimits& limits);
  ~ShortestSolutionMeter();
  ShortestSolutionMeter(const ShortestSolutionMeter&) = delete;
  ShortestSolutionMeter& operator=(const ShortestSolutionMeter&) = delete;

  // `knownUpper`: a move count already known to suffice (the slides of a scramble), or -1.
  SolutionBounds Measure(const std::vector<int>& start, int knownUpper);

 private:
  struct Search;
  std::unique_ptr<Search> search_;
  bool valid_ = false;
  std::size_t cells_ = 0;
};

}  // namespace lumevard
