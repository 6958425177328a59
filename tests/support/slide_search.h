#pragma once
#include <optional>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "board/board_grid.h"
#include "board/game_data.h"
#include "board/move_direction.h"
#include "board/shape_match.h"
#include "board/slide_model.h"

namespace testing_support {

// The fewest moves that bring `start` to the level's target, a move being one line slid by any
// number of places; searched breadth first up to `maxMoves`, so keep it to small boards.
inline std::optional<int> FewestMoves(const lumevard::GameData& level, const std::vector<int>& start, int maxMoves) {
  using lumevard::MoveDirection;
  const lumevard::BoardGrid grid(level.row, level.column, level.orientation == 1);
  const std::vector<MoveDirection> directions =
      grid.isDiagonal() ? std::vector{MoveDirection::Y, MoveDirection::XY_LEFT, MoveDirection::XY_RIGHT}
                        : std::vector{MoveDirection::X, MoveDirection::Y};
  std::set<std::vector<int>> seen{start};
  std::queue<std::pair<std::vector<int>, int>> open;
  open.push({start, 0});
  while (!open.empty()) {
    auto [layout, moves] = open.front();
    open.pop();
    if (lumevard::BoardMatchesShape(grid, layout, level.shapeData)) return moves;
    if (moves == maxMoves) continue;
    for (int i = 0; i < grid.CellCount(); ++i) {
      const lumevard::GridCell cell = grid.CellAt(i);
      for (MoveDirection direction : directions) {
        const int places = static_cast<int>(lumevard::PickLine(grid, cell, direction).size()) - 2;
        for (int step = 1; step < places; ++step) {
          std::vector<int> next = lumevard::SlideBoard(grid, layout, cell, direction, step);
          if (seen.insert(next).second) open.push({std::move(next), moves + 1});
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace testing_support
