/*
 * Checks the shipped level list as content: that it reads, can be played and solved, keeps its ids
 * and order, and has closing drawings without gaps. Most tests share one cached reading through
 * BuiltInLevels, and Pack splits it by orientation, 0 for linear and 1 for diagonal, keeping the
 * file's order. A failure here usually points at the level data, with the level's id in the
 * message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/board_grid.h"
#include "board/board_size.h"
#include "board/level_list_file.h"
#include "board/level_playability.h"
#include "board/shape_match.h"
#include "engine/assets_path.h"
#include "support/slide_search.h"

namespace lumevard {
namespace {

using Levels = std::vector<std::shared_ptr<GameData>>;

// The file is read on the first call and kept for the whole run, so tests must not alter the
// shared records. A read error is not reported here; the first test reads the list afresh and
// checks it.
const Levels& BuiltInLevels() {
  static const LevelListReading reading = ReadLevelListFile(LevelListFilePath(engine::AssetsFolder()));
  return reading.levels;
}

Levels Pack(int orientation) {
  Levels pack;
  for (const auto& level : BuiltInLevels())
    if (level->orientation == orientation) pack.push_back(level);
  return pack;
}

// Counts distinct codes in the shape. Code 0 is an empty cell, not a colour, so {0, 1, 1, 2} gives
// 2.
int Colours(const GameData& level) {
  std::set<int> codes(level.shapeData.begin(), level.shapeData.end());
  codes.erase(0);
  return static_cast<int>(codes.size());
}

TEST(BuiltInLevelsTest, TheListReadsAndEveryLevelIsPlayable) {
  const LevelListReading reading = ReadLevelListFile(LevelListFilePath(engine::AssetsFolder()));
  ASSERT_EQ(reading.error, "");
  for (const auto& level : reading.levels) EXPECT_EQ(FindPlayabilityProblem(*level), "") << level->id;
}

TEST(BuiltInLevelsTest, LinearLevelsComeFirstAndEachPackIsNumberedFromOne) {
  const Levels& levels = BuiltInLevels();
  ASSERT_FALSE(levels.empty());
  // Everything from the first diagonal level on must be diagonal, so one linear level after it
  // fails. With no diagonal level the range is empty and passes; the size checks below catch that.
  const auto firstDiagonal = std::find_if(levels.begin(), levels.end(), [](const auto& l) { return l->orientation == 1; });
  EXPECT_TRUE(std::all_of(firstDiagonal, levels.end(), [](const auto& l) { return l->orientation == 1; }));
  for (int orientation : {0, 1}) {
    const Levels pack = Pack(orientation);
    for (std::size_t i = 0; i < pack.size(); ++i) EXPECT_EQ(pack[i]->level, static_cast<int>(i + 1)) << pack[i]->id;
  }
  EXPECT_GE(Pack(0).size(), 60u);
  EXPECT_GE(Pack(1).size(), 40u);
}

TEST(BuiltInLevelsTest, IdsAreUniqueAndNoneShippedIsEverWithdrawn) {
  std::set<std::string> ids;
  for (const auto& level : BuiltInLevels()) {
    EXPECT_TRUE(ids.insert(level->id).second) << level->id << " twice";
    EXPECT_EQ(level->id.front(), level->orientation == 0 ? 'L' : 'D') << level->id;
  }
  // Progress and leaderboards are keyed by these.
  for (const auto& [prefix, count] : {std::pair{'L', 60}, std::pair{'D', 40}})
    for (int n = 1; n <= count; ++n) {
      // Numbers are padded to three digits, so 7 becomes "L007". The counts are a floor: new
      // levels may be added, but renaming or removing one of these ids fails.
      const std::string number = std::to_string(n);
      const std::string id = prefix + std::string(3 - number.size(), '0') + number;
      EXPECT_TRUE(ids.count(id)) << id << " is missing";
    }
}

TEST(BuiltInLevelsTest, EachStartHoldsTheDotsOfItsShapeElsewhere) {
  for (const auto& level : BuiltInLevels()) {
    SCOPED_TRACE(level->id);
    // Multisets compare how often each code occurs and ignore where, since slides only move dots:
    // a start with one dot too many of a colour could never reach its shape.
    EXPECT_EQ(std::multiset<int>(level->startLayout.begin(), level->startLayout.end()),
              std::multiset<int>(level->shapeData.begin(), level->shapeData.end()));
    const BoardGrid grid(level->row, level->column, level->orientation == 1);
    EXPECT_FALSE(BoardMatchesShape(grid, level->startLayout, level->shapeData)) << "the start is solved already";
  }
}

TEST(BuiltInLevelsTest, EveryThreeByThreeLevelIsSolvedBySlides) {
  // Counted so that the test cannot pass by finding no 3x3 level to search.
  int searched = 0;
  for (const auto& level : BuiltInLevels()) {
    if (level->row != 3 || level->column != 3) continue;
    ++searched;
    EXPECT_TRUE(testing_support::FewestMoves(*level, level->startLayout, 30).has_value()) << level->id;
  }
  EXPECT_GT(searched, 0);
}

TEST(BuiltInLevelsTest, NoTwoShapesAreAlike) {
  // Orientation and size belong to the key, because the same codes in another row length draw
  // another picture.
  std::set<std::tuple<int, int, int, std::vector<int>>> shapes;
  for (const auto& level : BuiltInLevels())
    EXPECT_TRUE(shapes.emplace(level->orientation, level->row, level->column, level->shapeData).second) << level->id;
}

TEST(BuiltInLevelsTest, TheClosingDrawingGoesStepByStepWithoutGaps) {
  for (const auto& level : BuiltInLevels()) {
    SCOPED_TRACE(level->id);
    EXPECT_TRUE(std::is_sorted(level->lines.begin(), level->lines.end(),
                               [](const auto& a, const auto& b) { return a.stateIndex < b.stateIndex; }))
        << "grouped by step, as the authoring tool keeps them";
    std::set<int> steps;
    for (const GameData::Line& line : level->lines) {
      steps.insert(line.stateIndex);
      EXPECT_NE(line.lineFrom, line.lineTo);
    }
    EXPECT_EQ(*steps.begin(), 0);
    // The set is sorted and free of duplicates, so starting at 0 and ending at size - 1 rules out
    // gaps. Steps {0, 1, 3} end at 3 where 2 is expected, and fail.
    EXPECT_EQ(*steps.rbegin(), static_cast<int>(steps.size()) - 1) << "a step without lines";
  }
}

TEST(BuiltInLevelsTest, PacksGrowFromASmallBoardToTheLargestWithFiveColours) {
  for (int orientation : {0, 1}) {
    const Levels pack = Pack(orientation);
    ASSERT_FALSE(pack.empty());
    const GameData& first = *pack.front();
    const GameData& last = *pack.back();
    // Only the number of cells is compared for the first level, whereas the last must match the
    // largest rows and columns exactly; the column limit depends on the orientation.
    EXPECT_EQ(first.row * first.column, kMinBoardRows * kMinBoardColumns) << first.id;
    EXPECT_EQ(Colours(first), 1) << first.id;
    EXPECT_EQ(last.row, kMaxBoardRows) << last.id;
    EXPECT_EQ(last.column, orientation == 0 ? kMaxLinearBoardColumns : kMaxDiagonalBoardColumns) << last.id;
    EXPECT_EQ(Colours(last), 5) << last.id;
    for (const auto& level : pack) EXPECT_LE(Colours(*level), 5) << level->id;
  }
}

}  // namespace
}  // namespace lumevard
