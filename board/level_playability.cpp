/*
 * Checks a level's numbers before a board is built from them and words the first problem found.
 * FindPlayabilityProblem runs FindTargetProblem, then FindStartLayoutProblem; both send their cell
 * array through FindCellsProblem, so shape and start layout obey the same length, code and
 * held-aside rules. The checks build on each other: sizes come before cell positions, and the dot
 * count before the lines.
 */
#include "board/level_playability.h"

#include <cstddef>
#include <cstdint>

#include "board/board_grid.h"
#include "board/board_size.h"

namespace lumevard {
namespace {

// The level text gives a cell one digit, so 9 is the highest code it can carry.
constexpr int kMaxColorCode = 9;
constexpr int kMaxStateIndex = 4;  // the closing drawing has five steps

// Row and column count from 0: index 7 on a board 3 columns wide is (2, 1). The column count must
// not be 0, which FindCellsProblem makes sure of before it calls this.
std::string CellName(const GameData& level, std::size_t index) {
  const auto column = static_cast<std::size_t>(level.column);
  return "(" + std::to_string(index / column) + ", " + std::to_string(index % column) + ")";
}

// Size, codes and held-aside cells of one cell array; `what` names it in the reason.
std::string FindCellsProblem(const GameData& level, const std::vector<int>& cells, std::string_view what) {
  const std::int64_t expected = std::int64_t{level.row} * level.column;
  // The sign test is needed besides the product: -3 times -3 also gives 9.
  if (level.row <= 0 || level.column <= 0 || static_cast<std::int64_t>(cells.size()) != expected)
    return std::string(what) + " holds " + std::to_string(cells.size()) + " cells, not " + std::to_string(expected);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] < 0 || cells[i] > kMaxColorCode)
      return std::string(what) + " cell " + CellName(level, i) + " holds code " + std::to_string(cells[i]) +
             ", outside 0 to 9";
    if (cells[i] != 0 && IsHeldAside(level.row, level.column, level.orientation == 1, static_cast<int>(i)))
      return std::string(what) + " cell " + CellName(level, i) + " lies outside a diagonal board but holds code " +
             std::to_string(cells[i]);
  }
  return {};
}

}  // namespace

std::string FindTargetProblem(const GameData& level) {
  if (level.orientation != 0 && level.orientation != 1)
    return "orientation " + std::to_string(level.orientation) + " is neither linear (0) nor diagonal (1)";
  if (!IsSupportedBoardSize(level.orientation, level.row, level.column))
    return "a " + std::string(level.orientation == 0 ? "linear" : "diagonal") + " board of " +
           std::to_string(level.row) + "x" + std::to_string(level.column) +
           " cannot be laid out (rows 3 to 7; columns 3 to 6, or 3 or 5 on a diagonal board)";
  if (std::string problem = FindCellsProblem(level, level.shapeData, "the shape"); !problem.empty()) return problem;

  // Dots are the cells with a code above 0, and lines name them by number from 1. Shape 010000101
  // has three dots, so a line may join dots 1 to 3 but not a dot 4.
  int dots = 0;
  for (int code : level.shapeData) dots += code > 0 ? 1 : 0;
  if (dots == 0) return "the shape has no dot";
  if (level.lines.empty()) return "the shape has no line";
  for (std::size_t i = 0; i < level.lines.size(); ++i) {
    const GameData::Line& line = level.lines[i];
    const std::string name = "line " + std::to_string(i + 1);
    if (line.lineFrom < 1 || line.lineFrom > dots || line.lineTo < 1 || line.lineTo > dots)
      return name + " joins dots " + std::to_string(line.lineFrom) + " and " + std::to_string(line.lineTo) +
             " but the shape has dots 1 to " + std::to_string(dots);
    if (line.stateIndex < 0 || line.stateIndex > kMaxStateIndex)
      return name + " is drawn in step " + std::to_string(line.stateIndex) + ", outside 0 to 4";
  }
  return {};
}

std::string FindStartLayoutProblem(const GameData& level) {
  return FindCellsProblem(level, level.startLayout, "the start layout");
}

std::string FindPlayabilityProblem(const GameData& level) {
  if (std::string problem = FindTargetProblem(level); !problem.empty()) return problem;
  return FindStartLayoutProblem(level);
}

std::string PlayabilityRefusalMessage(const GameData& level, std::string_view problem) {
  return "Level >" + level.id + "< refused: " + std::string(problem) + "!";
}

}  // namespace lumevard
