/*
 * Checks that the measured moves of a pack rise gradually, and searches for a scramble length
 * whose start takes a wanted number of moves. LandOnCurve scrambles the level with one seed at
 * different lengths, measures each start and stops at the first exact match. Bounds that are not
 * exact are judged by their worse end, so a pack passes only on what is proven. The parallel loop
 * at the end is independent of both.
 */
#include "editors/authoring/level_difficulty.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "editors/authoring/level_pack_generator.h"

namespace lumevard {
namespace {

// A run this long is already refused; eight equal levels in a row still pass.
constexpr int kLongestFlat = 9;
constexpr int kLargestRise = 2;
// Slides tried past the moves wanted before the level is given up, and searches cut short in a
// row after which the board counts as too big to be measured exactly that far.
constexpr int kSlidesPastWanted = 24;
constexpr int kSearchesCutShort = 3;

}  // namespace

std::string MovesText(const SolutionBounds& moves) {
  if (moves.Exact()) return std::to_string(moves.lower);
  return std::to_string(moves.lower) + "-" + std::to_string(moves.upper);
}

std::string FindCurveProblem(const std::vector<CurvePoint>& pack) {
  // This pass comes first because the loop below dereferences every measure.
  for (const CurvePoint& point : pack)
    if (!point.moves || point.moves->lower < 1)
      return "level " + point.id + " has no measured moves; run lumevard-levelgen --measure";
  int flat = 1;
  for (std::size_t i = 1; i < pack.size(); ++i) {
    const SolutionBounds& before = *pack[i - 1].moves;
    const SolutionBounds& now = *pack[i].moves;
    const std::string where = "level " + pack[i].id + " (" + MovesText(now) + " moves after " + MovesText(before) + ")";
    // Each test takes the bounds that could break the rule. After 5-7, a level of 6 may be easier
    // since 6 < 7; after 5, a level of 8 rises too far since 8 > 5 + 2.
    if (now.lower < before.upper) return where + " may be easier than the level before it";
    if (now.upper > before.lower + kLargestRise) return where + " may be more than two moves harder than the level before it";
    // Only equal and exact measures lengthen the run; equal ranges such as 9-12 twice start it
    // again at 1.
    flat = now == before && now.Exact() ? flat + 1 : 1;
    if (flat >= kLongestFlat) return where + ": " + std::to_string(flat) + " levels running take as many moves";
  }
  if (pack.size() > 1 && !(pack.back().moves->lower > pack[pack.size() - 2].moves->upper))
    return "level " + pack.back().id + " is not harder than the level before it";
  return {};
}

Landing LandOnCurve(const GameData& level, int slides, int wanted, std::uint32_t seed, const SearchLimits& limits) {
  ShortestSolutionMeter meter(level, limits);
  Landing landing;
  // Records the try in landing even when it misses, so the result of the first try has to be
  // copied before the search goes on.
  const auto measure = [&](int n) {
    const std::vector<int> start = ScrambleStart(level, n, seed);
    if (start.empty()) return false;
    landing.slides = n;
    landing.moves = meter.Measure(start, n);
    return landing.moves.Exact() && landing.moves.lower == wanted;
  };
  if (measure(slides)) return landing;
  const Landing kept = landing;
  int cutShort = 0;
  // No start of fewer slides takes as many moves.
  for (int n = wanted; n <= wanted + kSlidesPastWanted && cutShort < kSearchesCutShort; ++n) {
    if (n == slides) continue;
    if (measure(n)) return landing;
    cutShort = landing.moves.Exact() ? 0 : cutShort + 1;
  }
  // The start stays as it was, with what is proven of it.
  Landing failed = kept;
  failed.error = "no start of its scramble up to " + std::to_string(landing.slides) + " slides is proven to take " +
                 std::to_string(wanted) + " moves";
  return failed;
}

void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  // hardware_concurrency may return 0, which still gives one thread; 6 gives 3, and 16 gives 4.
  const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> pool;
  for (std::size_t t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // The shared counter hands each index to one thread, in no fixed order of finishing. The
      // work must therefore bear running at the same time as itself, and must not throw, as that
      // would end the program.
      for (std::size_t i = next++; i < count; i = next++) work(i);
    });
  for (std::thread& thread : pool) thread.join();
}

}  // namespace lumevard
