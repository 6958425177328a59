/*
 * Answers from plain numbers whether a board size is accepted and whether a diagonal board holds a
 * cell aside.
 */
#include "board/board_geometry.h"

namespace lumevard {

bool IsSupportedBoardSize(int orientation, int rows, int columns) {
  if (rows < kMinBoardRows || rows > kMaxBoardRows || columns < kMinBoardColumns) return false;
  if (orientation == 1) return columns <= kMaxDiagonalBoardColumns && columns % 2 == 1;
  return orientation == 0 && columns <= kMaxLinearBoardColumns;
}

// Rows and columns count from 0.
bool IsHeldAsideCell(int orientation, int rows, int row, int column) {
  return orientation == 1 && row == rows - 1 && column % 2 == 1;
}

}  // namespace lumevard
