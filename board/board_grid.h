#pragma once
#include <vector>

#include "engine/math.h"

namespace lumevard {

// A cell of the board grid: grid row 0 and the last grid row, grid column 0 and the last grid
// column form the ghost ring; level cell (a, b) is grid cell (a + 1, b + 1).
struct GridCell {
  int row = 0;
  int column = 0;
  constexpr bool operator==(const GridCell&) const = default;
};

// The grid of a level of rows x columns: (rows + 2) x (columns + 2) cells, row-major. The ring
// shows the wrapping dots and cannot be touched. On a diagonal board the even grid columns stand
// half a cell lower: their cell in the level's last grid row is a ghost too (the level cell there
// is held aside) and their cell in the bottom grid row is hidden.
class BoardGrid {
 public:
  BoardGrid(int levelRows, int levelColumns, bool isDiagonal);

  int levelRows() const { return levelRows_; }
  int levelColumns() const { return levelColumns_; }
  bool isDiagonal() const { return isDiagonal_; }
  int gridRows() const { return levelRows_ + 2; }
  int gridColumns() const { return levelColumns_ + 2; }
  int CellCount() const { return gridRows() * gridColumns(); }

  bool Contains(GridCell cell) const;
  int Index(GridCell cell) const { return cell.row * gridColumns() + cell.column; }
  GridCell CellAt(int index) const { return {index / gridColumns(), index % gridColumns()}; }

  // Shown but untouchable: the ring, and on a diagonal board the shifted columns' last level row.
  bool IsGhost(GridCell cell) const;
  // Switched off: on a diagonal board the shifted columns' bottom grid cell.
  bool IsHidden(GridCell cell) const;
  // A dot of the playing field: shown, not a ghost; its collider is on.
  bool TakesPart(GridCell cell) const;
  // Shown cells, ghosts included.
  int ActiveCellCount() const;

  // The level cell's index in the level's codes (row-major, rows x columns), or -1 on the ring.
  int LevelIndex(GridCell cell) const;
  GridCell CellOfLevelIndex(int levelIndex) const;

 private:
  int levelRows_;
  int levelColumns_;
  bool isDiagonal_;
};

// A level cell that a diagonal board holds aside: its last row in odd level columns. It is shown
// as a ghost, never moves and never counts for the solved test.
bool IsHeldAside(int levelRows, int levelColumns, bool isDiagonal, int levelIndex);

// Sizes of the board on the screen. Geometry is in reference pixels (0.01 world units) for a view
// 1024 reference pixels high; the distances a line slides are in world units of the board on the
// screen, for a board container whose parent is unscaled.
struct BoardLayout {
  int pitchX = 0;  // o: dot width + 80, reference pixels
  int pitchY = 0;  // q: dot height + 80, reference pixels
  float scale = 1;  // S: the board container's local scale, 0..1
  float moveLimitX = 0;
  float moveLimitY = 0;
  float moveLimitDiagonal = 0;
  float moveLimitDiagonalX = 0;
  float moveLimitDiagonalY = 0;
  float directionAngle = 0;  // degrees: the rising diagonal on the screen
  float levelAreaWidth = 0;   // K: the level's area without the ring, unscaled world units
  float levelAreaHeight = 0;  // M
};

inline constexpr float kReferenceViewHeight = 1024;
inline constexpr float kWorldUnitsPerReferencePixel = 0.01f;

// The view's width in reference pixels for a screen of the given size (d); a screen without a
// size counts as 9:16.
int ReferenceViewWidth(int screenWidth, int screenHeight);

// The layout of a grid whose empty-dot sprite measures dotWidth x dotHeight pixels, on a view
// viewWidth reference pixels wide.
BoardLayout ComputeBoardLayout(const BoardGrid& grid, float dotWidth, float dotHeight, int viewWidth);

// The cell's place in the board container, in reference pixels: the grid is centred on the
// container's origin, rows running downwards.
engine::Vector2 CellPosition(const BoardGrid& grid, GridCell cell, float dotWidth, float dotHeight);

}  // namespace lumevard
