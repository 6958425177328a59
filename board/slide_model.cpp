/*
 * Works out which cells form a sliding line and how their colour codes move, without touching any
 * board objects. PickLine yields the cells from head ghost to tail ghost, SlideLineCodes rotates
 * the codes between those ends, and SlideBoard joins the two for a whole level. The game manager
 * uses the same functions for the line under the finger.
 */
#include "board/slide_model.h"

#include <algorithm>
#include <utility>

namespace lumevard {

namespace {

// Walks a diagonal: a ghost before any inner dot is the head (a later one replaces it), inner
// dots follow, the first ghost after them is the tail and ends the line.
class DiagonalCollector {
 public:
  // The grid is kept by reference and has to outlive the collector.
  explicit DiagonalCollector(const BoardGrid& grid) : grid_(grid) {}

  // False once the tail is taken.
  bool Visit(GridCell cell) {
    // Cells outside the board or hidden are stepped over without ending the walk, so a diagonal
    // may start beyond the edge.
    if (!grid_.Contains(cell) || grid_.IsHidden(cell)) return true;
    if (!grid_.IsGhost(cell)) {
      line_.push_back(cell);
      ++innerDots_;
      return true;
    }
    if (innerDots_ == 0) {
      line_.assign(1, cell);
      hasHead_ = true;
      return true;
    }
    line_.push_back(cell);
    hasTail_ = true;
    return false;
  }

  std::vector<GridCell> Line() const {
    // A walk that runs out of columns before its tail gives no line.
    if (!hasHead_ || !hasTail_) return {};
    return line_;
  }

 private:
  const BoardGrid& grid_;
  std::vector<GridCell> line_;
  int innerDots_ = 0;
  bool hasHead_ = false;
  bool hasTail_ = false;
};

std::vector<GridCell> PickRising(const BoardGrid& grid, GridCell touched) {
  DiagonalCollector collector(grid);
  // The row where the diagonal meets column 0. Neighbouring columns are staggered, so the row
  // changes at every second column: from touched (2, 3) the walk starts at row 3 and visits (3,
  // 0), (3, 1), (2, 2), (2, 3).
  int a = touched.row + touched.column / 2;
  for (int i = 0; i < grid.gridColumns() && a >= 0; ++i) {
    if (!collector.Visit({a, i})) break;
    if (i % 2 == 1) --a;
  }
  return collector.Line();
}

std::vector<GridCell> PickFalling(const BoardGrid& grid, GridCell touched) {
  DiagonalCollector collector(grid);
  // The mirrored walk: touched (2, 3) starts at row 0 and visits (0, 0), (1, 1), (1, 2), (2, 3).
  // The start may be negative, since b grows along the way.
  int b = touched.row - (touched.column + touched.column % 2) / 2;
  for (int j = 0; j < grid.gridColumns() && b < grid.gridRows(); ++j) {
    if (!collector.Visit({b, j})) break;
    if (j % 2 == 0) ++b;
  }
  return collector.Line();
}

}  // namespace

std::vector<GridCell> PickLine(const BoardGrid& grid, GridCell touched, MoveDirection direction) {
  if (!grid.TakesPart(touched)) return {};
  std::vector<GridCell> line;
  switch (direction) {
    case MoveDirection::X:
      for (int c = 0; c < grid.gridColumns(); ++c) line.push_back({touched.row, c});
      break;
    case MoveDirection::Y: {
      // On a diagonal board the even columns are one cell shorter.
      const bool shifted = grid.isDiagonal() && touched.column % 2 == 0;
      const int rows = shifted ? grid.gridRows() - 1 : grid.gridRows();
      for (int r = 0; r < rows; ++r) line.push_back({r, touched.column});
      break;
    }
    case MoveDirection::XY_RIGHT:
      line = PickRising(grid, touched);
      break;
    case MoveDirection::XY_LEFT:
      line = PickFalling(grid, touched);
      break;
    case MoveDirection::NONE:
      break;
  }
  if (line.size() <= 3) return {};
  return line;
}

std::vector<int> SlideLineCodes(std::vector<int> lineCodes, int step) {
  const int n = static_cast<int>(lineCodes.size());
  if (n < 3) return lineCodes;
  const int innerDots = n - 2;
  // Brings any step into 0 to innerDots - 1, as % keeps the sign: with four inner dots, step -1
  // becomes 3 places towards the tail.
  const int places = ((step % innerDots) + innerDots) % innerDots;
  const auto first = lineCodes.begin() + 1;
  const auto last = lineCodes.end() - 1;
  std::rotate(first, last - places, last);
  // Taken after the rotation: inner codes 1, 2, 3, 4 slid by 1 become 4, 1, 2, 3, with 3 at the
  // head and 4 at the tail.
  lineCodes.front() = lineCodes[n - 2];
  lineCodes.back() = lineCodes[1];
  return lineCodes;
}

std::vector<int> SlideBoard(const BoardGrid& grid, std::vector<int> levelCodes, GridCell touched,
                            MoveDirection direction, int step) {
  const std::vector<GridCell> line = PickLine(grid, touched, direction);
  if (line.empty() || levelCodes.size() != static_cast<std::size_t>(grid.levelRows() * grid.levelColumns()))
    return levelCodes;
  std::vector<int> lineCodes;
  lineCodes.reserve(line.size());
  for (std::size_t k = 0; k < line.size(); ++k) {
    const int index = grid.LevelIndex(line[k]);
    // The ghost ends carry no level code of their own.
    lineCodes.push_back(index < 0 || k == 0 || k + 1 == line.size() ? 0 : levelCodes[index]);
  }
  lineCodes = SlideLineCodes(std::move(lineCodes), step);
  for (std::size_t k = 1; k + 1 < line.size(); ++k) levelCodes[grid.LevelIndex(line[k])] = lineCodes[k];
  return levelCodes;
}

int NextMoveRatio(int moveRatio, int step, int innerDots) {
  // Guards the remainder below against a zero divisor.
  if (innerDots <= 0) return 0;
  return (moveRatio + step) % innerDots;
}

}  // namespace lumevard
