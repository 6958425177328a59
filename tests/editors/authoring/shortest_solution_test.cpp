#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "authoring_fixture.h"
#include "editors/authoring/level_pack_generator.h"
#include "editors/authoring/shortest_solution.h"
#include "support/case_name.h"
#include "support/slide_search.h"

namespace lumevard {
namespace {

using authoring_test::Level;

struct KnownBoard {
  const char* what;
  GameData level;
  std::vector<int> start;
  int fewestMoves;  // -1: no slides solve it
};

class ShortestSolutionTest : public ::testing::TestWithParam<KnownBoard> {};

TEST_P(ShortestSolutionTest, FindsTheFewestMovesKnownByHand) {
  const KnownBoard& c = GetParam();
  ShortestSolutionMeter meter(c.level, SearchLimits{});
  const SolutionBounds measured = meter.Measure(c.start, -1);
  EXPECT_EQ(measured, (SolutionBounds{c.fewestMoves, c.fewestMoves}));
  if (c.fewestMoves > 0) {
    EXPECT_EQ(meter.Measure(c.start, c.fewestMoves + 3), measured) << "a longer known solution changes nothing";
    EXPECT_EQ(meter.Measure(c.start, c.fewestMoves), measured) << "nor one just as long";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ShortestSolutionTest,
    ::testing::Values(
        KnownBoard{"solved", Level(0, 3, 3, {1, 0, 0, 0, 0, 0, 0, 0, 0}), {1, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        // One row turned by one or by two places: a drag turns a line by any number of places.
        KnownBoard{"a row turned once", Level(0, 3, 3, {1, 2, 3, 0, 0, 0, 0, 0, 0}), {3, 1, 2, 0, 0, 0, 0, 0, 0}, 1},
        KnownBoard{"a row turned twice", Level(0, 3, 3, {1, 2, 3, 0, 0, 0, 0, 0, 0}), {2, 3, 1, 0, 0, 0, 0, 0, 0}, 1},
        // The dot shares no line with its slot: a row, then a column.
        KnownBoard{"a dot across the board", Level(0, 3, 3, {1, 0, 0, 0, 0, 0, 0, 0, 0}), {0, 0, 0, 0, 1, 0, 0, 0, 0}, 2},
        // Three rows, each a place off, on three different columns: no line mends two.
        KnownBoard{"three rows apart",
                   Level(0, 4, 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}),
                   {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}, 3},
        // Turning a row never swaps two of its dots: the 2 steps down its column, the 1 turns
        // into place, and the 2 comes back round a corner, by its new row and its new column.
        KnownBoard{"a swap in a row", Level(0, 3, 3, {1, 2, 0, 0, 0, 0, 0, 0, 0}), {2, 1, 0, 0, 0, 0, 0, 0, 0}, 4},
        KnownBoard{"a diagonal board's column", Level(1, 3, 3, {1, 0, 0, 0, 0, 0, 0, 0, 0}), {0, 0, 0, 1, 0, 0, 0, 0, 0}, 1},
        KnownBoard{"other colours", Level(0, 3, 3, {1, 0, 0, 0, 0, 0, 0, 0, 0}), {2, 0, 0, 0, 0, 0, 0, 0, 0}, -1}),
    testing_support::CaseName<KnownBoard>);

// The search's bound and its pruning against plain breadth-first search, on scrambles of
// small boards of both kinds.
TEST(ShortestSolutionTest, AgreesWithBreadthFirstSearchOnScrambledBoards) {
  const std::vector<GameData> levels = {
      Level(0, 3, 3, {1, 2, 0, 0, 1, 0, 2, 0, 1}),
      Level(0, 3, 4, {1, 1, 2, 2, 0, 3, 0, 0, 3, 3, 0, 1}),
      Level(1, 3, 3, {1, 2, 1, 0, 2, 0, 1, 0, 1}),
      Level(1, 3, 4, {1, 0, 2, 1, 2, 3, 0, 1, 1, 0, 3, 0}),
  };
  for (const GameData& level : levels) {
    ShortestSolutionMeter meter(level, SearchLimits{});
    for (int slides : {2, 4})
      for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(std::to_string(level.row) + "x" + std::to_string(level.column) + " slides " +
                     std::to_string(slides) + " seed " + std::to_string(seed));
        const std::vector<int> start = ScrambleStart(level, slides, seed);
        const auto fewest = testing_support::FewestMoves(level, start, slides);
        ASSERT_TRUE(fewest.has_value());
        EXPECT_EQ(meter.Measure(start, -1), (SolutionBounds{*fewest, *fewest}));
      }
  }
}

TEST(ShortestSolutionTest, ASearchCutShortGivesProvenBounds) {
  const GameData level = Level(0, 4, 4, {1, 2, 0, 3, 0, 1, 2, 0, 3, 0, 1, 2, 2, 3, 0, 1});
  const std::vector<int> start = ScrambleStart(level, 6, 5);
  const SolutionBounds full = ShortestSolutionMeter(level, SearchLimits{}).Measure(start, 6);
  ASSERT_TRUE(full.Exact());
  const SolutionBounds cut = ShortestSolutionMeter(level, SearchLimits{1, 1}).Measure(start, 6);
  EXPECT_GE(cut.lower, 1);
  EXPECT_LE(cut.lower, full.lower);
  EXPECT_EQ(cut.upper, 6) << "the slides stay the known solution";
}

}  // namespace
}  // namespace lumevard
