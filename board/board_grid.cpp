/*
 * Turns the size of a level into a grid with a ghost ring, and that grid into positions, a scale
 * and slide distances for the screen. BoardGrid holds just the level's size and kind, and works
 * out each cell's role from its row and column. ComputeBoardLayout and CellPosition round the dot
 * size in the same way, so both use the same pitch.
 */
#include "board/board_grid.h"

#include <algorithm>
#include <cmath>

namespace lumevard {

namespace {

// Space between neighbouring dots and around the grid, reference pixels.
constexpr int kDotSpacing = 80;
// Part of the grid the screen need not show: the ghost ring stands partly outside.
constexpr int kRingAllowance = 240;
// Height the board may take, reference pixels.
constexpr float kBoardHeightRoom = 800;

int RoundedPixels(float size) { return static_cast<int>(std::lround(std::max(0.f, size))); }

// A limit that cannot bind (a grid narrower than the ring allowance) leaves the scale at 1.
float ScaleLimit(float room, int extent) { return extent > 0 ? room / static_cast<float>(extent) : 1.f; }

}  // namespace

BoardGrid::BoardGrid(int levelRows, int levelColumns, bool isDiagonal)
    : levelRows_(std::max(0, levelRows)), levelColumns_(std::max(0, levelColumns)), isDiagonal_(isDiagonal) {}

bool BoardGrid::Contains(GridCell cell) const {
  return cell.row >= 0 && cell.row < gridRows() && cell.column >= 0 && cell.column < gridColumns();
}

// The hidden bottom cells of a diagonal board also count as ghosts here, because the last row is
// tested first. Ask IsHidden as well to know whether a cell is shown.
bool BoardGrid::IsGhost(GridCell cell) const {
  const int lastRow = gridRows() - 1;
  const int lastColumn = gridColumns() - 1;
  if (cell.row == 0 || cell.column == 0 || cell.row == lastRow || cell.column == lastColumn) return true;
  // Even grid columns are odd level columns. For a 5 x 5 level these are grid cells (5, 2) and (5,
  // 4).
  return isDiagonal_ && cell.column % 2 == 0 && cell.row == lastRow - 1;
}

bool BoardGrid::IsHidden(GridCell cell) const {
  return isDiagonal_ && cell.column % 2 == 0 && cell.row == gridRows() - 1;
}

bool BoardGrid::TakesPart(GridCell cell) const { return Contains(cell) && !IsGhost(cell) && !IsHidden(cell); }

int BoardGrid::ActiveCellCount() const {
  // Counts the even columns from 0 to the last: 7 grid columns hide 4 cells, so a 5 x 5 diagonal
  // level shows 49 - 4 = 45.
  const int hiddenPerRow = isDiagonal_ ? (gridColumns() + 1) / 2 : 0;
  return CellCount() - hiddenPerRow;
}

int BoardGrid::LevelIndex(GridCell cell) const {
  const int a = cell.row - 1;
  const int b = cell.column - 1;
  if (a < 0 || a >= levelRows_ || b < 0 || b >= levelColumns_) return -1;
  return a * levelColumns_ + b;
}

GridCell BoardGrid::CellOfLevelIndex(int levelIndex) const {
  // Avoids dividing by zero; the result is then cell (0, 0), a corner of the ring.
  if (levelColumns_ == 0) return {};
  return {levelIndex / levelColumns_ + 1, levelIndex % levelColumns_ + 1};
}

// Works on level indexes, without the ring: on a 5 x 5 diagonal level, 21 and 23 are held aside.
bool IsHeldAside(int levelRows, int levelColumns, bool isDiagonal, int levelIndex) {
  if (!isDiagonal || levelColumns <= 0 || levelIndex < 0) return false;
  return levelIndex / levelColumns == levelRows - 1 && (levelIndex % levelColumns) % 2 == 1;
}

// A screen of 1080 x 1920 gives 576, the same width as the fallback.
int ReferenceViewWidth(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return static_cast<int>(kReferenceViewHeight * 9 / 16);
  return static_cast<int>(std::lround(static_cast<double>(screenWidth) / screenHeight * kReferenceViewHeight));
}

engine::Vector2 CellPosition(const BoardGrid& grid, GridCell cell, float dotWidth, float dotHeight) {
  const float w = static_cast<float>(RoundedPixels(dotWidth));
  const float h = static_cast<float>(RoundedPixels(dotHeight));
  const float o = w + kDotSpacing;
  const float q = h + kDotSpacing;
  const float columns = static_cast<float>(grid.gridColumns());
  const float rows = static_cast<float>(grid.gridRows());
  const float shift = grid.isDiagonal() && cell.column % 2 == 0 ? -q / 2 : 0.f;
  // The grid's width is one pitch per column plus one closing gap, and half of it is taken off to
  // centre the grid. With dots 100 wide and 7 grid columns, column 3 lands at 180 * 4 - 50 - 670 =
  // 0.
  const float x = o * static_cast<float>(cell.column + 1) - w / 2 - (o * columns + kDotSpacing) / 2;
  const float y = shift - (q * static_cast<float>(cell.row + 1) - h / 2 - (rows * q + kDotSpacing) / 2);
  return {x, y};
}

BoardLayout ComputeBoardLayout(const BoardGrid& grid, float dotWidth, float dotHeight, int viewWidth) {
  BoardLayout layout;
  layout.pitchX = RoundedPixels(dotWidth) + kDotSpacing;
  layout.pitchY = RoundedPixels(dotHeight) + kDotSpacing;
  const int o = layout.pitchX;
  const int q = layout.pitchY;
  // In floating point: the widths are integers, and their quotient must not be cut to 0.
  const float byWidth = ScaleLimit(static_cast<float>(viewWidth), o * grid.gridColumns() - kRingAllowance);
  const float byHeight = ScaleLimit(kBoardHeightRoom, grid.gridRows() * q - kRingAllowance);
  // The tighter limit wins and the board is never enlarged. A pitch of 180 with 7 x 7 cells on a
  // view of 576 gives 576 / 1020, about 0.56, against 800 / 1020 by height.
  layout.scale = engine::mathf::Clamp01(std::min(byWidth, byHeight));

  const float worldPitch = layout.scale * kWorldUnitsPerReferencePixel;
  layout.moveLimitX = static_cast<float>(o) * worldPitch;
  layout.moveLimitY = static_cast<float>(q) * worldPitch;
  layout.levelAreaWidth = static_cast<float>(o * grid.levelColumns()) * kWorldUnitsPerReferencePixel;
  layout.levelAreaHeight = static_cast<float>(q * grid.levelRows()) * kWorldUnitsPerReferencePixel;

  if (grid.isDiagonal()) {
    // Column 0 is lowered and column 1 is not, so this step rises by half a pitch. With both
    // pitches at 180 it is (180, 90) before scaling, an angle of about 26.6 degrees.
    const engine::Vector2 step =
        (CellPosition(grid, {0, 1}, dotWidth, dotHeight) - CellPosition(grid, {0, 0}, dotWidth, dotHeight)) *
        worldPitch;
    layout.moveLimitDiagonal = step.Magnitude();
    layout.moveLimitDiagonalX = std::fabs(step.x);
    layout.moveLimitDiagonalY = std::fabs(step.y);
    layout.directionAngle = std::atan2(step.y, step.x) * engine::mathf::kRadToDeg;
  }
  return layout;
}

}  // namespace lumevard
