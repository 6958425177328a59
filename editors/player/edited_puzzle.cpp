/*
 * Applies the players' editor rules to a GameData and keeps no state of its own. Cells are stored
 * row by row, a code above 0 is a dot, and dots are numbered from 1 in that order; lines name
 * their ends by these numbers. Resizing therefore removes lost dots through EraseShapeDot before
 * the cell array is replaced.
 */
#include "editors/player/edited_puzzle.h"

#include <algorithm>

#include "board/board_grid.h"
#include "board/board_size.h"
#include "board/shape_edits.h"

namespace lumevard {

GameData EmptyEditorBoard(int orientation) {
  GameData puzzle;
  puzzle.orientation = orientation;
  puzzle.row = kMinBoardRows;
  puzzle.column = kMinBoardColumns;
  puzzle.shapeData.assign(static_cast<std::size_t>(puzzle.row * puzzle.column), 0);
  puzzle.startLayout = puzzle.shapeData;
  return puzzle;
}

bool IsHiddenEditorCell(const GameData& puzzle, int row, int column) {
  return IsHeldAside(puzzle.row, puzzle.column, puzzle.orientation == 1, row * puzzle.column + column);
}

int DotCount(const GameData& puzzle) {
  return static_cast<int>(std::count_if(puzzle.shapeData.begin(), puzzle.shapeData.end(), [](int v) { return v > 0; }));
}

int NextRowCount(int rows, bool isIncrease) {
  if (isIncrease && rows < kMaxBoardRows) return rows + 1;
  if (!isIncrease && rows > kMinBoardRows) return rows - 1;
  return rows;
}

int NextColumnCount(const GameData& puzzle, bool isIncrease) {
  const bool diagonal = puzzle.orientation == 1;
  // Diagonal boards keep an odd column count: 3 goes to 5 and back, not to 4.
  const int step = diagonal ? 2 : 1;
  const int most = diagonal ? kMaxDiagonalBoardColumns : kMaxLinearBoardColumns;
  if (isIncrease && puzzle.column < most) return puzzle.column + step;
  if (!isIncrease && puzzle.column > kMinBoardColumns) return puzzle.column - step;
  return puzzle.column;
}

void ResizeEditedPuzzle(GameData& puzzle, int newRows, int newColumns) {
  const bool diagonal = puzzle.orientation == 1;
  std::vector<int> grid(static_cast<std::size_t>(newRows * newColumns), 0);
  for (int i = 0; i < puzzle.row; ++i) {
    for (int j = 0; j < puzzle.column; ++j) {
      const int cell = i * puzzle.column + j;
      // On a diagonal board cut from 4 rows to 3, cell (2, 1) lies inside the new size but becomes
      // a hidden cell, so its dot is erased.
      const bool survives = i < newRows && j < newColumns && !(diagonal && i >= newRows - 1 && j % 2 == 1);
      if (survives) {
        grid[static_cast<std::size_t>(i * newColumns + j)] = puzzle.shapeData[static_cast<std::size_t>(cell)];
      } else {
        EraseShapeDot(puzzle, cell);
      }
    }
  }
  // The old sizes and cells must stay until the loop is done, as the cell indexes are counted in
  // them.
  puzzle.shapeData = std::move(grid);
  puzzle.startLayout = puzzle.shapeData;
  puzzle.row = newRows;
  puzzle.column = newColumns;
}

bool AddEditorLine(GameData& puzzle, int from, int to) {
  if (static_cast<int>(puzzle.lines.size()) >= kEditorMaxLines || from == to || FindLine(puzzle, from, to)) return false;
  puzzle.lines.push_back({from, to, 0});
  return true;
}

void SetLineSteps(GameData& puzzle) {
  // For example, shapeData {0, 3, 0, 1} gives codes {3, 1}, so a line from dot 1 gets step 2 and
  // one from dot 2 gets step 0. A number that fits no dot counts as code 1.
  std::vector<int> codes;
  for (int code : puzzle.shapeData)
    if (code > 0) codes.push_back(code);
  for (GameData::Line& line : puzzle.lines) {
    const bool known = line.lineFrom >= 1 && line.lineFrom <= static_cast<int>(codes.size());
    const int code = known ? codes[static_cast<std::size_t>(line.lineFrom - 1)] : 1;
    line.stateIndex = std::clamp(code - 1, 0, kEditorDotColors - 1);
  }
}

void OrderLinesByStep(GameData& puzzle) {
  // A stable sort keeps lines of the same step in the order they had.
  std::stable_sort(puzzle.lines.begin(), puzzle.lines.end(),
                   [](const GameData::Line& a, const GameData::Line& b) { return a.stateIndex < b.stateIndex; });
}

bool HoldsOneColor(const GameData& puzzle) {
  // Cell 0 gives the colour to match, so an empty first cell already settles the answer.
  if (puzzle.shapeData.empty() || puzzle.shapeData.front() <= 0) return false;
  for (int i = 0; i < static_cast<int>(puzzle.shapeData.size()); ++i) {
    if (IsHeldAside(puzzle.row, puzzle.column, puzzle.orientation == 1, i)) continue;
    if (puzzle.shapeData[static_cast<std::size_t>(i)] != puzzle.shapeData.front()) return false;
  }
  return true;
}

}  // namespace lumevard
