/*
 * Accepts orientation 0 as linear and 1 as diagonal, the latter with odd column counts alone, and
 * refuses other values.
 */
#include "board/board_size.h"

namespace lumevard {

bool IsSupportedBoardSize(int orientation, int rows, int columns) {
  if (rows < kMinBoardRows || rows > kMaxBoardRows || columns < kMinBoardColumns) return false;
  if (orientation == 1) return columns <= kMaxDiagonalBoardColumns && columns % 2 == 1;
  return orientation == 0 && columns <= kMaxLinearBoardColumns;
}

}  // namespace lumevard
