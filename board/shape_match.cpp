/*
 * Decides whether the board is solved by comparing codes cell by cell, ending at the first
 * difference.
 */
#include "board/shape_match.h"

#include <cstddef>

namespace lumevard {

bool BoardMatchesShape(const BoardGrid& grid, const std::vector<int>& levelCodes, const std::vector<int>& shapeData) {
  const std::size_t cells = static_cast<std::size_t>(grid.levelRows()) * static_cast<std::size_t>(grid.levelColumns());
  // Checking both sizes first keeps the indexing below within bounds.
  if (levelCodes.size() != cells || shapeData.size() != cells) return false;
  for (std::size_t i = 0; i < cells; ++i) {
    if (IsHeldAside(grid.levelRows(), grid.levelColumns(), grid.isDiagonal(), static_cast<int>(i))) continue;
    if (levelCodes[i] != shapeData[i]) return false;
  }
  return true;
}

}  // namespace lumevard
