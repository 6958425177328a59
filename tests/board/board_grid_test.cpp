/*
 * Checks the geometry of the playing field: a level of rows by columns sits inside a grid one cell
 * wider on every side, and BoardGrid tells ring, hidden and playing cells apart. Diagonal boards
 * shift their even grid columns down by half a cell, which takes cells out of play. CellPosition
 * and ComputeBoardLayout then turn the same grid into pixel positions, a scale and drag limits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/board_grid.h"

namespace lumevard {
namespace {

struct GridCounts {
  int ghosts = 0, hidden = 0, takingPart = 0;
};

// Hidden is tested first, so a hidden cell is not also counted as a ghost. Taking part is counted
// separately, so a cell answering to both would push the totals past CellCount.
GridCounts Count(const BoardGrid& grid) {
  GridCounts counts;
  for (int k = 0; k < grid.CellCount(); ++k) {
    const GridCell cell = grid.CellAt(k);
    if (grid.IsHidden(cell)) ++counts.hidden;
    else if (grid.IsGhost(cell)) ++counts.ghosts;
    if (grid.TakesPart(cell)) ++counts.takingPart;
  }
  return counts;
}

// Traced for the diagonal 3x3 board: the grid is 5x5 = 25 cells, and the bottom ring row loses
// columns 0, 2 and 4, leaving 22 active. The ring's other 13 cells plus (3,2) make 14 ghosts, and
// 9 - 1 = 8 cells take part.
TEST(BoardGrid, CountsActiveGhostAndHiddenCells) {
  struct Case {
    bool diagonal;
    int rows, columns;
    int cells, active, ghosts, hidden, takingPart;
  } cases[] = {
      {false, 3, 3, 25, 25, 16, 0, 9},
      {false, 7, 6, 72, 72, 30, 0, 42},
      {false, 1, 1, 9, 9, 8, 0, 1},
      {true, 3, 3, 25, 22, 14, 3, 8},    // (3,0) and (3,4) are ring cells already: only (3,2) adds
      {true, 5, 5, 49, 45, 22, 4, 23},
      {true, 4, 6, 48, 44, 23, 4, 21},
  };
  for (const Case& c : cases) {
    const BoardGrid grid(c.rows, c.columns, c.diagonal);
    const GridCounts counts = Count(grid);
    SCOPED_TRACE(::testing::Message() << (c.diagonal ? "diagonal " : "linear ") << c.rows << "x" << c.columns);
    EXPECT_EQ(grid.CellCount(), c.cells);
    EXPECT_EQ(grid.ActiveCellCount(), c.active);
    EXPECT_EQ(counts.hidden, c.hidden);
    EXPECT_EQ(counts.ghosts, c.ghosts);
    EXPECT_EQ(counts.takingPart, c.takingPart);
    EXPECT_EQ(c.active, c.cells - c.hidden);
  }
}

TEST(BoardGrid, DiagonalBoardShiftsEvenColumnsAndHoldsTheirLastCellAside) {
  const BoardGrid grid(3, 3, true);
  for (int j : {0, 2, 4}) {
    EXPECT_TRUE(grid.IsHidden({4, j})) << j;
    EXPECT_TRUE(grid.IsGhost({3, j})) << j;
  }
  EXPECT_FALSE(grid.IsHidden({4, 1}));
  EXPECT_TRUE(grid.TakesPart({3, 1}));
  EXPECT_TRUE(grid.TakesPart({3, 3}));
  EXPECT_FALSE(grid.TakesPart({3, 2}));  // level cell (2,1)

  // Held aside: the level's last row in odd level columns, and only on diagonal boards.
  struct Case {
    int rows, columns;
    bool diagonal;
    int levelIndex;
    bool heldAside;
  } cases[] = {{3, 3, true, 7, true}, {3, 3, true, 6, false}, {3, 3, true, 8, false}, {3, 3, true, 1, false},
               {3, 3, false, 7, false}, {4, 6, true, 19, true}, {4, 6, true, 23, true}, {4, 6, true, 22, false},
               {3, 3, true, -1, false}};
  // Index 7 on a 3x3 board is row 2, column 1, so it is held aside; 6 and 8 lie in even columns, 1
  // lies in the first row, and -1 is no cell at all.
  for (const Case& c : cases)
    EXPECT_EQ(IsHeldAside(c.rows, c.columns, c.diagonal, c.levelIndex), c.heldAside) << c.levelIndex;
  // The grid agrees: a held-aside level cell is a ghost, every other level cell takes part.
  const BoardGrid wide(4, 6, true);
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(wide.TakesPart(wide.CellOfLevelIndex(i)), !IsHeldAside(4, 6, true, i)) << i;
}

// The two numberings differ in width. Level indexes skip the ring, so (3,4) is 2 * 4 + 3 = 11, and
// a ring cell gives -1; grid indexes count it, so a row is 4 + 2 = 6 cells long.
TEST(BoardGrid, MapsLevelCellsToGridCellsAndBack) {
  const BoardGrid grid(3, 4, false);
  EXPECT_EQ(grid.LevelIndex({1, 1}), 0);
  EXPECT_EQ(grid.LevelIndex({3, 4}), 11);
  EXPECT_EQ(grid.LevelIndex({0, 2}), -1);
  EXPECT_EQ(grid.LevelIndex({2, 5}), -1);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(grid.LevelIndex(grid.CellOfLevelIndex(i)), i);
  EXPECT_EQ(grid.Index({2, 3}), 2 * 6 + 3);
  EXPECT_EQ(grid.CellAt(15), (GridCell{2, 3}));
}

TEST(BoardGrid, CellsAreCentredOnTheContainerWithRowsRunningDown) {
  for (bool diagonal : {false, true}) {
    const BoardGrid grid(5, 4, diagonal);
    float sumX = 0, sumY = 0;
    for (int k = 0; k < grid.CellCount(); ++k) {
      // The unequal sizes of 101 and 99 expose a swap of the axes: the pitch is 80 more than the
      // cell, so 181 across and 179 down.
      const engine::Vector2 p = CellPosition(grid, grid.CellAt(k), 101, 99);
      sumX += p.x;
      sumY += p.y;
    }
    EXPECT_NEAR(sumX, 0, 1e-2) << diagonal;
    // Diagonal: the even columns stand half a cell (90 px) lower, pulling the mean down.
    const float shiftedColumns = diagonal ? 3.f : 0.f;  // columns 0, 2, 4 of 6
    // The diagonal mean is -3/6 * 179/2 = -44.75, as half of the six columns are lowered; on a
    // linear board it is 0.
    EXPECT_NEAR(sumY / grid.CellCount(), -shiftedColumns / 6 * 179 / 2, 1e-2) << diagonal;
  }
  const BoardGrid grid(3, 3, true);
  const engine::Vector2 a = CellPosition(grid, {1, 1}, 100, 100);
  EXPECT_EQ(CellPosition(grid, {1, 2}, 100, 100) - a, (engine::Vector2{180, -90}));
  EXPECT_EQ(CellPosition(grid, {2, 1}, 100, 100) - a, (engine::Vector2{0, -180}));
  EXPECT_EQ(CellPosition(BoardGrid(3, 3, false), {2, 2}, 100, 100), (engine::Vector2{0, 0}));
}

// The reference width is the screen's width scaled to a height of 1024: 720 / 1280 * 1024 = 576.
// An empty screen falls back to 576 instead of dividing by zero.
TEST(BoardLayout, ScalesToTheScreenInFloatingPoint) {
  EXPECT_EQ(ReferenceViewWidth(720, 1280), 576);
  EXPECT_EQ(ReferenceViewWidth(1080, 1920), 576);
  EXPECT_EQ(ReferenceViewWidth(1280, 1280), 1024);
  EXPECT_EQ(ReferenceViewWidth(0, 0), 576);

  struct Case {
    bool diagonal;
    int rows, columns;
    int viewWidth;
    float scale;
  } cases[] = {
      {false, 5, 5, 576, 576.f / 1020},   // narrow screen: the width decides, and is not cut to 0
      {false, 7, 6, 576, 576.f / 1200},
      {false, 5, 5, 2000, 800.f / 1020},  // wide screen: the height decides
      {false, 1, 1, 2000, 1.f},           // never above 1
      {false, 1, 1, 0, 0.f},
  };
  // The scale is the smallest of 1, the view width over the board's width and 800 over its height.
  // With cells of 100, five columns take 5 * 180 + 120 = 1020, so a view of 576 gives about 0.565.
  for (const Case& c : cases) {
    const BoardLayout layout = ComputeBoardLayout(BoardGrid(c.rows, c.columns, c.diagonal), 100, 100, c.viewWidth);
    EXPECT_FLOAT_EQ(layout.scale, c.scale) << c.rows << "x" << c.columns << " on " << c.viewWidth;
    EXPECT_FLOAT_EQ(layout.moveLimitX, 180 * c.scale * 0.01f);
  }
}

// The level area is left unscaled, 5 * 180 * 0.01 = 9, while the move limits carry the scale. A
// cell height of 60 gives a vertical pitch of 140, so a diagonal step goes 180 across and 70 down,
// at about 21.3 degrees.
TEST(BoardLayout, DiagonalStepFollowsTheHalfCellShift) {
  const BoardLayout linear = ComputeBoardLayout(BoardGrid(5, 5, false), 100, 100, 576);
  EXPECT_EQ(linear.moveLimitDiagonal, 0);
  EXPECT_FLOAT_EQ(linear.levelAreaWidth, 9.f);
  EXPECT_FLOAT_EQ(linear.levelAreaHeight, 9.f);

  const BoardLayout layout = ComputeBoardLayout(BoardGrid(5, 5, true), 100, 60, 576);
  const float s = layout.scale * 0.01f;
  EXPECT_EQ(layout.pitchX, 180);
  EXPECT_EQ(layout.pitchY, 140);
  EXPECT_FLOAT_EQ(layout.moveLimitDiagonalX, 180 * s);
  EXPECT_FLOAT_EQ(layout.moveLimitDiagonalY, 70 * s);
  EXPECT_NEAR(layout.moveLimitDiagonal, std::hypot(180.f, 70.f) * s, 1e-6);
  EXPECT_NEAR(layout.directionAngle, std::atan2(70.0, 180.0) * 180 / 3.14159265358979, 1e-4);
}

}  // namespace
}  // namespace lumevard
