/*
 * Tests how a level's opening arrangement is picked and mixed. A table first checks the choice
 * between the stored and the rearranged layout; the later tests run the rearrangement and the
 * shuffle themselves. Those draw on the global engine::Random, so each seeded run calls InitState
 * right before the call under test. The loops check rules that must hold for every seed, then that
 * the seeds together give varied results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "board/board_grid.h"
#include "board/start_layout.h"

namespace lumevard {
namespace {

TEST(StartLayout, ChoosesRearrangedOnlyForTheWeeklyAndChallengeLevels) {
  // Raises one flag on a fresh set, so a row shows just what sets it apart from a built-in level.
  const auto flags = [](auto set) {
    LevelKindFlags kind;
    set(kind);
    return kind;
  };
  // Weekly gives REARRANGED for playmode 0 and 1 alike. With no flag the playmode decides, and
  // each of the six other flags keeps STORED even at playmode 1.
  struct Case {
    const char* name;
    LevelKindFlags kind;
    int playmode;
    StartLayoutSource expected;
  } cases[] = {
      {"built-in, soft", {}, 0, StartLayoutSource::STORED},
      {"built-in, challenge", {}, 1, StartLayoutSource::REARRANGED},
      {"weekly, soft", flags([](LevelKindFlags& k) { k.isWeeklyLevel = true; }), 0, StartLayoutSource::REARRANGED},
      {"weekly, challenge", flags([](LevelKindFlags& k) { k.isWeeklyLevel = true; }), 1, StartLayoutSource::REARRANGED},
      {"tutorial, challenge", flags([](LevelKindFlags& k) { k.isTutorial = true; }), 1, StartLayoutSource::STORED},
      {"own shape, challenge", flags([](LevelKindFlags& k) { k.isCustomShapePlay = true; }), 1, StartLayoutSource::STORED},
      {"explore, challenge", flags([](LevelKindFlags& k) { k.isExploreLevel = true; }), 1, StartLayoutSource::STORED},
      {"favourite, challenge", flags([](LevelKindFlags& k) { k.isFavoriteLevel = true; }), 1, StartLayoutSource::STORED},
      {"start-layout board", flags([](LevelKindFlags& k) { k.isStartLayoutScreen = true; }), 1, StartLayoutSource::STORED},
      {"test board", flags([](LevelKindFlags& k) { k.isLevelEditorTestScreen = true; }), 1, StartLayoutSource::STORED},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseStartLayout(c.kind, c.playmode), c.expected) << c.name;
}

// shapeData holds rows * columns codes, and 0 counts as a code like the others.
struct Level {
  const char* name;
  int rows, columns;
  bool diagonal;
  std::vector<int> shapeData;
};

// Tells whether another arrangement exists at all. Nine cells of 1 with a 5 in held-aside cell 7
// leave the set {1}, so the answer is false; a single 2 among zeros gives {0, 2}, so it is true.
bool TwoCodesTakePart(const Level& level) {
  std::set<int> codes;
  for (int i = 0; i < static_cast<int>(level.shapeData.size()); ++i)
    if (!IsHeldAside(level.rows, level.columns, level.diagonal, i)) codes.insert(level.shapeData[i]);
  return codes.size() >= 2;
}

TEST(StartLayout, RearrangementKeepsTheCodesAndDiffersFromTheTarget) {
  const Level levels[] = {
      {"three dots", 3, 3, false, {0, 1, 0, 0, 0, 0, 1, 0, 1}},
      {"one dot", 3, 3, false, {0, 0, 0, 0, 2, 0, 0, 0, 0}},
      {"full board of two colours", 2, 2, false, {1, 2, 2, 2}},
      {"diagonal with a held-aside dot", 3, 3, true, {1, 0, 2, 0, 3, 0, 0, 4, 0}},
      {"colours and gaps", 4, 5, true, {1, 2, 3, 0, 0, 4, 5, 0, 1, 2, 0, 3, 3, 3, 9, 0, 7, 0, 8, 0}},
      {"one code", 3, 3, false, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"no dots", 2, 3, false, {0, 0, 0, 0, 0, 0}},
      {"one code but the held-aside cell", 3, 3, true, {1, 1, 1, 1, 1, 1, 1, 5, 1}},
  };
  for (const Level& level : levels) {
    SCOPED_TRACE(level.name);
    // A multiset ignores order but keeps duplicates, so a lost or doubled code shows up even when
    // the set of codes stays the same.
    std::multiset<int> expectedCodes(level.shapeData.begin(), level.shapeData.end());
    std::set<std::vector<int>> layoutsSeen;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      engine::Random::InitState(seed);
      const std::vector<int> start = RearrangeStartLayout(level.shapeData, level.rows, level.columns, level.diagonal);
      ASSERT_EQ(std::multiset<int>(start.begin(), start.end()), expectedCodes) << seed;
      for (int i = 0; i < static_cast<int>(start.size()); ++i) {
        // A held-aside cell must keep its own code in its own place; the multiset check alone
        // would miss a swap with it.
        if (IsHeldAside(level.rows, level.columns, level.diagonal, i)) {
          ASSERT_EQ(start[i], level.shapeData[i]) << seed;
        }
      }
      if (TwoCodesTakePart(level)) {
        ASSERT_NE(start, level.shapeData) << seed;
      } else {
        // With a single code in play, the target is the only possible result, so the call must
        // return it rather than look for a different one.
        ASSERT_EQ(start, level.shapeData) << seed;
      }
      layoutsSeen.insert(start);
    }
    if (TwoCodesTakePart(level)) {
      // Differing from the target is not enough: one fixed rearrangement would pass the checks
      // above for all 300 seeds.
      EXPECT_GT(layoutsSeen.size(), 1u);
    }
  }
}

TEST(StartLayout, RearrangementRepeatsForTheSameSeed) {
  const std::vector<int> shape{1, 2, 3, 0, 0, 4, 5, 0, 1, 2, 0, 3};
  engine::Random::InitState(42);
  const std::vector<int> first = RearrangeStartLayout(shape, 3, 4, false);
  // The first call has moved the generator on, so the seed is set again to replay the same draws.
  engine::Random::InitState(42);
  EXPECT_EQ(RearrangeStartLayout(shape, 3, 4, false), first);
}

TEST(StartLayout, ShuffleKeepsEveryElementOnce) {
  std::set<std::array<int, 5>> orders;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    engine::Random::InitState(seed);
    std::array<int, 5> tones{0, 1, 2, 3, 4};
    Shuffle(tones);
    std::vector<int> sorted(tones.begin(), tones.end());
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4})) << seed;
    orders.insert(tones);
  }
  // Five elements have 120 orders, so 100 seeds should easily give more than ten.
  EXPECT_GT(orders.size(), 10u);
  std::vector<int> empty, single{7};
  Shuffle(empty);
  Shuffle(single);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(single, std::vector<int>{7});
}

}  // namespace
}  // namespace lumevard
