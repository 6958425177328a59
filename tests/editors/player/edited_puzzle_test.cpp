/*
 * Checks the functions that edit a player's puzzle: placing, recolouring and erasing dots, joining
 * them with lines, and resizing the board. The table cases read a puzzle from level text, apply
 * one edit and compare the board written back as text. Dots are numbered from 1 in cell order,
 * skipping empty cells, and lines name their ends by those numbers, so adding or removing a dot
 * can renumber lines that were not touched. The single tests after the table cover size limits,
 * hidden cells, line steps, one-colour boards and the line limit.
 */
#include "editors/player/edited_puzzle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/level_text.h"
#include "board/shape_edits.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

// A puzzle from "orientation|size|cells|lines", its start layout the shape, as the editor keeps it.
GameData Puzzle(const std::string& text) {
  // The search starts at 2 to pass the bar after the one-character orientation. In
  // "0|3x3|100001000|1_2:0" it finds the bar at 5, so the cells begin at 6.
  const std::size_t cellsFrom = text.find('|', 2) + 1;
  const std::string cells = text.substr(cellsFrom, text.find('|', cellsFrom) - cellsFrom);
  GameData puzzle;
  // The cells are appended once more as the start layout field, which makes both layouts equal
  // before the edit. EXPECT is used because ASSERT cannot return from a function with a result.
  EXPECT_EQ(ReadLevelText(text + "|" + cells, puzzle), LevelTextError::NONE) << text;
  return puzzle;
}

// The shape and lines as the level text writes them: "cells|lines".
std::string ShapeAndLines(const GameData& puzzle) {
  return std::to_string(puzzle.row) + "x" + std::to_string(puzzle.column) + "|" + WriteCellCodes(puzzle.shapeData) +
         "|" + WriteLines(puzzle.lines);
}

struct EditCase {
  const char* what;
  const char* before;
  std::function<void(GameData&)> edit;
  const char* after;
};

class EditedPuzzleEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditedPuzzleEdits, KeepLinesOnTheirDots) {
  GameData puzzle = Puzzle(GetParam().before);
  GetParam().edit(puzzle);
  EXPECT_EQ(ShapeAndLines(puzzle), GetParam().after);
  // The dot cases copy the shape into the start layout themselves. The resize cases do not, so
  // there ResizeEditedPuzzle has to keep the two equal.
  EXPECT_EQ(puzzle.startLayout, puzzle.shapeData) << "the start layout follows the shape while it is edited";
}

// The returned edits capture by value because they run long after this call has ended, when the
// test body applies them.
auto Place(int cell, int code) {
  return [=](GameData& p) { PlaceShapeDot(p, cell, code); };
}
auto Erase(int cell) {
  return [=](GameData& p) {
    EraseShapeDot(p, cell);
    p.startLayout = p.shapeData;
  };
}
auto Resize(int rows, int columns) {
  return [=](GameData& p) { ResizeEditedPuzzle(p, rows, columns); };
}
auto Line(int from, int to) {
  return [=](GameData& p) { AddEditorLine(p, from, to); };
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditedPuzzleEdits,
    ::testing::Values(
        EditCase{"a dot between two joined dots renumbers the later end", "0|3x3|100001000|1_2:0",
                 [](GameData& p) {
                   // Cell 2 lies between the dots in cells 0 and 5, so the new dot becomes number
                   // 2 and the old dot 2 becomes 3.
                   Place(2, 3)(p);
                   p.startLayout = p.shapeData;
                 },
                 "3x3|103001000|1_3:0"},
        EditCase{"recolouring keeps every number", "0|3x3|100001000|1_2:0",
                 [](GameData& p) {
                   Place(5, 4)(p);
                   p.startLayout = p.shapeData;
                 },
                 "3x3|100004000|1_2:0"},
        EditCase{"erasing a dot takes its lines and renumbers the rest", "0|3x3|111000000|1_2:0,2_3:0,1_3:0", Erase(1),
                 "3x3|101000000|1_2:0"},
        EditCase{"erasing an empty cell changes nothing", "0|3x3|110000000|1_2:0", Erase(4), "3x3|110000000|1_2:0"},
        EditCase{"a line from a dot to itself is refused", "0|3x3|110000000|1_2:0", Line(2, 2), "3x3|110000000|1_2:0"},
        EditCase{"a line back along a joined pair is refused", "0|3x3|110000000|1_2:0", Line(2, 1), "3x3|110000000|1_2:0"},
        EditCase{"a new line goes at the end", "0|3x3|111000000|1_2:0", Line(3, 1), "3x3|111000000|1_2:0,3_1:0"},
        EditCase{"shrinking drops the dots outside and their lines", "0|4x3|100010000001|1_2:0,2_3:0,1_3:0", Resize(3, 3),
                 "3x3|100010000|1_2:0"},
        EditCase{"growing keeps every dot and line in its row and column", "0|3x3|100000001|1_2:0", Resize(4, 4),
                 "4x4|1000000000100000|1_2:0"},
        EditCase{"a diagonal board shrunk by a row drops its new hidden cells", "1|4x5|10001000001101010100|1_2:0,3_4:0,2_5:0,3_1:0",
                 Resize(3, 5), "3x5|100010000010000|1_2:0,3_1:0"},
        EditCase{"a diagonal board narrowed keeps the columns that stay", "1|3x5|100011000100000|1_3:0,2_4:0", Resize(3, 3),
                 "3x3|100100000|1_2:0"}),
    testing_support::CaseName<EditCase>);

// A linear board's columns go one at a time from 3 to 6. A diagonal board steps between 3 and 5,
// so its column count stays odd.
TEST(EditedPuzzle, SizesStayWithinTheEditorsLimits) {
  struct Case {
    int orientation, columns;
    bool increase;
    int expected;
  };
  for (const Case& c : {Case{0, 6, true, 6}, Case{0, 5, true, 6}, Case{0, 3, false, 3}, Case{0, 4, false, 3},
                        Case{1, 3, true, 5}, Case{1, 5, true, 5}, Case{1, 5, false, 3}, Case{1, 3, false, 3}}) {
    GameData puzzle = EmptyEditorBoard(c.orientation);
    puzzle.column = c.columns;
    EXPECT_EQ(NextColumnCount(puzzle, c.increase), c.expected) << c.orientation << " " << c.columns << " " << c.increase;
  }
  EXPECT_EQ(NextRowCount(7, true), 7);
  EXPECT_EQ(NextRowCount(6, true), 7);
  EXPECT_EQ(NextRowCount(3, false), 3);
}

TEST(EditedPuzzle, HiddenCellsAreTheDiagonalLastRowsOddColumns) {
  GameData diagonal = EmptyEditorBoard(1);
  diagonal.column = 5;
  std::string hidden;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c)
      if (IsHiddenEditorCell(diagonal, r, c)) hidden += std::to_string(r) + std::to_string(c) + " ";
  EXPECT_EQ(hidden, "21 23 ");
  const GameData linear = EmptyEditorBoard(0);
  EXPECT_FALSE(IsHiddenEditorCell(linear, 2, 1));
}

// The step is the first dot's colour code minus one, at most 4. Dots 1 to 4 have codes 3, 5, 2 and
// 9, so 1_2 gets 2, 2_1 gets 4, 3_4 gets 1, and 4_1 gets 4 instead of 8. Ordering must come after
// the steps are set, and lines of equal step keep their order.
TEST(EditedPuzzle, LineStepsFollowTheFirstDotsColourWithinFiveTones) {
  GameData puzzle = Puzzle("0|3x3|350000209|1_2:0,2_1:0,3_4:0,4_1:0");
  SetLineSteps(puzzle);
  OrderLinesByStep(puzzle);
  EXPECT_EQ(WriteLines(puzzle.lines), "3_4:1,1_2:2,2_1:4,4_1:4")
      << "a code above five plays in the last step, never past the animation's tones";
}

// A board counts only when its visible cells are all filled with the same code. The diagonal case
// is empty at (2, 1), which is hidden there, while one empty cell on a linear board is enough to
// fail.
TEST(EditedPuzzle, OneColourTestLeavesOutTheHiddenCells) {
  struct Case {
    const char* puzzle;
    bool oneColor;
  };
  for (const Case& c : {Case{"0|3x3|111111111|1_2:0", true}, Case{"0|3x3|111111110|1_2:0", false},
                        Case{"1|3x3|111111101|1_2:0", true}, Case{"0|3x3|011111111|1_2:0", false},
                        Case{"0|3x3|111111112|1_2:0", false}})
    EXPECT_EQ(HoldsOneColor(Puzzle(c.puzzle)), c.oneColor) << c.puzzle;
}

TEST(EditedPuzzle, TheHundredthLineIsTheLast) {
  GameData puzzle = EmptyEditorBoard(0);
  puzzle.row = 7;
  puzzle.column = 6;
  puzzle.shapeData.assign(42, 1);
  // Taking only pairs with from below to avoids repeats, which would be refused. The 100 lines are
  // 41 from dot 1, 40 from dot 2 and 19 from dot 3, so 40 to 42 is still a new pair and only the
  // limit can refuse it.
  for (int from = 1; from <= 42 && static_cast<int>(puzzle.lines.size()) < kEditorMaxLines; ++from)
    for (int to = from + 1; to <= 42 && static_cast<int>(puzzle.lines.size()) < kEditorMaxLines; ++to)
      ASSERT_TRUE(AddEditorLine(puzzle, from, to));
  EXPECT_FALSE(AddEditorLine(puzzle, 40, 42));
  EXPECT_EQ(puzzle.lines.size(), 100u);
}

}  // namespace
}  // namespace lumevard
