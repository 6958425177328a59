/*
 * Checks the arithmetic of sliding without any scene: which cells form a line, how their codes
 * rotate, what that does to the whole board, and when a slide counts as a move. PickLine gives the
 * cells from ghost end to ghost end, SlideLineCodes rotates codes laid out in that same order, and
 * SlideBoard is tested as the result of both on the level's codes. Grid rows and columns start at
 * 1 for the dots, while level codes are a flat list from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "board/slide_model.h"

namespace lumevard {
namespace {

using Line = std::vector<GridCell>;

// Gives each cell its own code, its index plus one, so an expected list shows where a colour came
// from and no two dots can be mistaken for each other.
std::vector<int> Numbered(int count) {
  std::vector<int> codes(count);
  std::iota(codes.begin(), codes.end(), 1);
  return codes;
}

TEST(PickLine, TakesTheLineThroughTheTouchedDotInOrder) {
  // On the diagonal board even columns sit half a cell off and hold one dot fewer, so a diagonal
  // changes row only at every second column. Rising, the row drops on entering an even column:
  // (3,1), (2,2), (2,3), (1,4). Falling, it grows on entering an odd one: (0,0), (1,1), (1,2),
  // (2,3). A line with fewer than two dots is empty, as nothing could rotate on it.
  const BoardGrid linear(3, 3, false);
  const BoardGrid diagonal(3, 3, true);
  struct Case {
    const char* name;
    const BoardGrid* grid;
    GridCell touched;
    MoveDirection direction;
    Line expected;
  } cases[] = {
      {"row", &linear, {2, 2}, MoveDirection::X, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}},
      {"column", &linear, {1, 3}, MoveDirection::Y, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
      {"rising diagonal", &diagonal, {3, 1}, MoveDirection::XY_RIGHT, {{3, 0}, {3, 1}, {2, 2}, {2, 3}, {1, 4}}},
      {"falling diagonal", &diagonal, {1, 1}, MoveDirection::XY_LEFT, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
      {"rising, picked further along", &diagonal, {2, 3}, MoveDirection::XY_RIGHT,
       {{3, 0}, {3, 1}, {2, 2}, {2, 3}, {1, 4}}},
      {"odd column of a diagonal board", &diagonal, {1, 1}, MoveDirection::Y, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {"even column holds one dot fewer", &diagonal, {1, 2}, MoveDirection::Y, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
      {"corner dot alone on its falling diagonal", &diagonal, {3, 1}, MoveDirection::XY_LEFT, {}},
      {"corner dot alone on its rising diagonal", &diagonal, {1, 1}, MoveDirection::XY_RIGHT, {}},
      {"ghost cell", &linear, {0, 2}, MoveDirection::Y, {}},
      {"held-aside cell", &diagonal, {3, 2}, MoveDirection::Y, {}},
      {"no direction", &linear, {2, 2}, MoveDirection::NONE, {}},
      {"a single dot's row", nullptr, {1, 1}, MoveDirection::X, {}},
  };
  // Stands in for the null grid of the last case: a 1x1 board, whose row has a single dot.
  const BoardGrid single(1, 1, false);
  for (const Case& c : cases)
    EXPECT_EQ(PickLine(c.grid ? *c.grid : single, c.touched, c.direction), c.expected) << c.name;
}

// Every line on boards of many sizes: ghost ends, inner dots of the playing field, the same line
// whichever of its dots is touched.
TEST(PickLine, LinesAreWellFormedAndTheSameFromEveryDot) {
  for (bool isDiagonal : {false, true}) {
    for (int rows = 1; rows <= 7; ++rows) {
      for (int columns = 1; columns <= 7; ++columns) {
        const BoardGrid grid(rows, columns, isDiagonal);
        // A linear board has no diagonals, so X fills both of their places and one loop serves
        // both kinds of board.
        const MoveDirection directions[] = {isDiagonal ? MoveDirection::XY_LEFT : MoveDirection::X,
                                            isDiagonal ? MoveDirection::XY_RIGHT : MoveDirection::X,
                                            MoveDirection::Y};
        for (int k = 0; k < grid.CellCount(); ++k) {
          const GridCell touched = grid.CellAt(k);
          // Ghost and held-aside cells cannot be touched to start a line.
          if (!grid.TakesPart(touched)) continue;
          for (MoveDirection direction : directions) {
            const Line line = PickLine(grid, touched, direction);
            SCOPED_TRACE(::testing::Message() << (isDiagonal ? "diagonal " : "linear ") << rows << "x" << columns
                                              << " at " << touched.row << "," << touched.column << " dir "
                                              << static_cast<int>(direction));
            if (line.empty()) continue;
            // Two ghost ends and at least two dots; a lone dot gives the empty line skipped above.
            ASSERT_GE(line.size(), 4u);
            EXPECT_TRUE(grid.IsGhost(line.front()) && !grid.IsHidden(line.front()));
            EXPECT_TRUE(grid.IsGhost(line.back()) && !grid.IsHidden(line.back()));
            // Leaves out both ends, which are ghosts and would not give the line back.
            for (std::size_t i = 1; i + 1 < line.size(); ++i) {
              ASSERT_TRUE(grid.TakesPart(line[i]));
              EXPECT_EQ(PickLine(grid, line[i], direction), line);
            }
            EXPECT_NE(std::find(line.begin(), line.end(), touched), line.end());
          }
        }
      }
    }
  }
}

// The first and last entries are ghosts, and their old codes, here 9, are overwritten. For step 1
// the dots 1, 2, 3 become 3, 1, 2; the left end then shows 2, the last dot, and the right end 3,
// the first, which are the colours that come in next from either side. Steps count modulo the
// three dots, so 4 acts as 1 and -4 as -1.
TEST(SlideLineCodes, RotatesTheInnerDotsAndShowsTheEnteringColoursAtTheEnds) {
  struct Case {
    int step;
    std::vector<int> expected;
  } cases[] = {
      {0, {3, 1, 2, 3, 1}}, {1, {2, 3, 1, 2, 3}},  {-1, {1, 2, 3, 1, 2}},
      {3, {3, 1, 2, 3, 1}}, {4, {2, 3, 1, 2, 3}},  {-4, {1, 2, 3, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(SlideLineCodes({9, 1, 2, 3, 9}, c.step), c.expected) << c.step;
  // Two codes are ends without dots between them, so there is nothing to rotate or to copy
  // outwards.
  EXPECT_EQ(SlideLineCodes({4, 5}, 1), (std::vector<int>{4, 5}));
}

// A positive step moves right on a row and on both diagonals, and down on a column. A dot at (row,
// column) has level index (row - 1) * columns + column - 1, so (3,1) is 6. On the rising diagonal
// the codes 7, 5, 6 of cells 6, 4, 5 become 6, 7, 5.
TEST(SlideBoard, SlidesRowsColumnsAndDiagonalsOnTheirLoop) {
  const BoardGrid linear(3, 3, false);
  const BoardGrid diagonal(3, 3, true);
  struct Case {
    const char* name;
    const BoardGrid* grid;
    GridCell touched;
    MoveDirection direction;
    int step;
    std::vector<int> expected;
  } cases[] = {
      // The right-most dot's colour enters at the left.
      {"row right", &linear, {2, 2}, MoveDirection::X, 1, {1, 2, 3, 6, 4, 5, 7, 8, 9}},
      {"row left", &linear, {2, 1}, MoveDirection::X, -1, {1, 2, 3, 5, 6, 4, 7, 8, 9}},
      {"column down", &linear, {1, 1}, MoveDirection::Y, 1, {7, 2, 3, 1, 5, 6, 4, 8, 9}},
      {"column up", &linear, {3, 3}, MoveDirection::Y, -1, {1, 2, 6, 4, 5, 9, 7, 8, 3}},
      // Up the rising diagonal: level cells 6, 4, 5 from lower left to upper right.
      {"rising diagonal", &diagonal, {3, 1}, MoveDirection::XY_RIGHT, 1, {1, 2, 3, 4, 7, 5, 6, 8, 9}},
      // Down the falling diagonal: level cells 0, 1, 5.
      {"falling diagonal", &diagonal, {1, 1}, MoveDirection::XY_LEFT, 1, {6, 1, 3, 4, 5, 2, 7, 8, 9}},
      {"corner alone does not move", &diagonal, {3, 1}, MoveDirection::XY_LEFT, 1, Numbered(9)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SlideBoard(*c.grid, Numbered(9), c.touched, c.direction, c.step), c.expected) << c.name;
  // Codes that do not fit the board are left alone.
  EXPECT_EQ(SlideBoard(linear, {1, 2, 3}, {1, 1}, MoveDirection::X, 1), (std::vector<int>{1, 2, 3}));
}

TEST(SlideBoard, AStepAndBackOrAWholeTurnRestoresTheBoard) {
  // Four rows by five columns, so the held-aside cells are in the last row at columns 2 and 4:
  // level indexes 15 + 1 = 16 and 15 + 3 = 18.
  const BoardGrid grid(4, 5, true);
  const std::vector<int> codes = Numbered(20);
  for (int k = 0; k < grid.CellCount(); ++k) {
    const GridCell touched = grid.CellAt(k);
    for (MoveDirection direction : {MoveDirection::Y, MoveDirection::XY_LEFT, MoveDirection::XY_RIGHT}) {
      const Line line = PickLine(grid, touched, direction);
      if (line.empty()) continue;
      const int innerDots = static_cast<int>(line.size()) - 2;
      const std::vector<int> once = SlideBoard(grid, codes, touched, direction, 1);
      // Holds because the codes are all different and a line has at least two dots.
      EXPECT_NE(once, codes);
      EXPECT_EQ(SlideBoard(grid, once, touched, direction, -1), codes);
      std::vector<int> turned = codes;
      // As many single steps as the line has dots bring each colour round to its own cell.
      for (int s = 0; s < innerDots; ++s) turned = SlideBoard(grid, turned, touched, direction, 1);
      EXPECT_EQ(turned, codes);
      for (int heldAside : {16, 18}) EXPECT_EQ(once[heldAside], codes[heldAside]);
    }
  }
}

// The ratio is the line's net shift since it was picked up, and 0 means that it stands where it
// began. The remainder keeps its sign: 0 - 1 on three dots stays -1, while -2 - 1 gives -3 and so
// 0. A line of zero dots yields 0 without a division.
TEST(NextMoveRatio, CountsTheNetShiftModuloTheLine) {
  struct Case {
    int moveRatio, step, innerDots, expected;
  } cases[] = {{0, 1, 3, 1}, {2, 1, 3, 0}, {0, -1, 3, -1}, {-2, -1, 3, 0}, {1, -1, 4, 0}, {3, 1, 4, 0}, {0, 1, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(NextMoveRatio(c.moveRatio, c.step, c.innerDots), c.expected)
        << c.moveRatio << " + " << c.step << " on " << c.innerDots;
  // Four steps one way on four dots: no move; five: one.
  int ratio = 0;
  // Runs through 1, 2, 3 and back to 0.
  for (int s = 0; s < 4; ++s) ratio = NextMoveRatio(ratio, 1, 4);
  EXPECT_EQ(ratio, 0);
  EXPECT_NE(NextMoveRatio(ratio, 1, 4), 0);
}

}  // namespace
}  // namespace lumevard
