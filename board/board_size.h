#pragma once

namespace lumevard {

// The board sizes the layout can show: the playing field has 3 to 7 rows; a linear board 3 to 6
// columns, a diagonal board 3 or 5 (its frame pairs each lowered column with a raised one).
inline constexpr int kMinBoardRows = 3;
inline constexpr int kMaxBoardRows = 7;
inline constexpr int kMinBoardColumns = 3;
inline constexpr int kMaxLinearBoardColumns = 6;
inline constexpr int kMaxDiagonalBoardColumns = 5;

bool IsSupportedBoardSize(int orientation, int rows, int columns);

}  // namespace lumevard
