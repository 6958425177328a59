#pragma once
#include <map>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "board/board_grid.h"
#include "board/game_data.h"
#include "board/move_direction.h"
#include "board/shape_match.h"
#include "board/slide_model.h"

namespace testing_support {

// One move: the line through `cell` (a grid cell) slid by `step` places towards its tail.
struct Slide {
  lumevard::GridCell cell;
  lumevard::MoveDirection direction = lumevard::MoveDirection::NONE;
  int step = 0;
};

// The fewest slides that bring `start` to the level's target, searched breadth first up to
// `maxMoves`, so keep it to small boards.
inline std::optional<std::vector<Slide>> SolvingSlides(const lumevard::GameData& level, const std::vector<int>& start,
                                                       int maxMoves) {
  using lumevard::MoveDirection;
  const lumevard::BoardGrid grid(level.row, level.column, level.orientation == 1);
  const std::vector<MoveDirection> directions =
      grid.isDiagonal() ? std::vector{MoveDirection::Y, MoveDirection::XY_LEFT, MoveDirection::XY_RIGHT}
                        : std::vector{MoveDirection::X, MoveDirection::Y};
  // Each layout seen, with the layout it was reached from and the slide that did it.
  std::map<std::vector<int>, std::pair<std::vector<int>, Slide>> cameFrom{{start, {start, {}}}};
  std::queue<std::pair<std::vector<int>, int>> open;
  open.push({start, 0});
  while (!open.empty()) {
    auto [layout, moves] = open.front();
    open.pop();
    if (lumevard::BoardMatchesShape(grid, layout, level.shapeData)) {
      std::vector<Slide> slides(static_cast<std::size_t>(moves));
      for (auto at = slides.rbegin(); at != slides.rend(); ++at) {
        const auto& [previous, slide] = cameFrom.at(layout);
        *at = slide;
        layout = previous;
      }
      return slides;
    }
    if (moves == maxMoves) continue;
    for (int i = 0; i < grid.CellCount(); ++i) {
      const lumevard::GridCell cell = grid.CellAt(i);
      for (MoveDirection direction : directions) {
        const int places = static_cast<int>(lumevard::PickLine(grid, cell, direction).size()) - 2;
        for (int step = 1; step < places; ++step) {
          std::vector<int> next = lumevard::SlideBoard(grid, layout, cell, direction, step);
          if (cameFrom.try_emplace(next, layout, Slide{cell, direction, step}).second)
            open.push({std::move(next), moves + 1});
        }
      }
    }
  }
  return std::nullopt;
}

// The fewest moves that bring `start` to the level's target, a move being one line slid by any
// number of places.
inline std::optional<int> FewestMoves(const lumevard::GameData& level, const std::vector<int>& start, int maxMoves) {
  const auto slides = SolvingSlides(level, start, maxMoves);
  return slides ? std::optional<int>(static_cast<int>(slides->size())) : std::nullopt;
}

}  // namespace testing_support
