#pragma once
#include <vector>

#include "board/board_grid.h"

namespace lumevard {

// The solved test: every dot of the playing field carries its target code (row-major, rows x
// columns), empty cells included. A diagonal board's held-aside cells never count. Codes of the
// wrong size never match.
bool BoardMatchesShape(const BoardGrid& grid, const std::vector<int>& levelCodes, const std::vector<int>& shapeData);

}  // namespace lumevard
