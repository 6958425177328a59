/*
 * Edits the dots of a level's shape and renumbers the line ends to match. Dot numbers are not
 * stored but counted by DotNumberAt, so the edits count before they change the cell and then shift
 * the ends in level.lines.
 */
#include "board/shape_edits.h"

#include <algorithm>

namespace lumevard {
namespace {

bool Joins(const GameData::Line& line, int a, int b) {
  return (line.lineFrom == a && line.lineTo == b) || (line.lineFrom == b && line.lineTo == a);
}

}  // namespace

int DotNumberAt(const GameData& level, int cell) {
  // The clamp lets PlaceShapeDot ask about cell -1, which gives 0 dots.
  const int end = std::clamp(cell + 1, 0, static_cast<int>(level.shapeData.size()));
  return static_cast<int>(std::count_if(level.shapeData.begin(), level.shapeData.begin() + end,
                                        [](int code) { return code > 0; }));
}

void PlaceShapeDot(GameData& level, int cell, int code) {
  int& value = level.shapeData[static_cast<std::size_t>(cell)];
  if (value <= 0) {
    // With codes 1, 0, 2 and a line from 1 to 2, filling the middle cell makes that line run from
    // 1 to 3.
    const int before = DotNumberAt(level, cell - 1);
    for (GameData::Line& line : level.lines) {
      if (line.lineFrom > before) ++line.lineFrom;
      if (line.lineTo > before) ++line.lineTo;
    }
  }
  value = code;
}

int EraseShapeDot(GameData& level, int cell) {
  int& value = level.shapeData[static_cast<std::size_t>(cell)];
  if (value <= 0) return 0;
  // The number has to be taken while the cell still counts as a dot.
  const int dot = DotNumberAt(level, cell);
  value = 0;
  const auto kept = std::remove_if(level.lines.begin(), level.lines.end(),
                                   [dot](const GameData::Line& line) { return line.lineFrom == dot || line.lineTo == dot; });
  const int removed = static_cast<int>(level.lines.end() - kept);
  level.lines.erase(kept, level.lines.end());
  // With dot 2 gone, a line from 1 to 3 becomes 1 to 2.
  for (GameData::Line& line : level.lines) {
    if (line.lineFrom > dot) --line.lineFrom;
    if (line.lineTo > dot) --line.lineTo;
  }
  return removed;
}

GameData::Line* FindLine(GameData& level, int a, int b) {
  const auto it = std::find_if(level.lines.begin(), level.lines.end(), [&](const auto& line) { return Joins(line, a, b); });
  return it == level.lines.end() ? nullptr : &*it;
}

bool RemoveLine(GameData& level, int a, int b) {
  const GameData::Line* line = FindLine(level, a, b);
  if (!line) return false;
  level.lines.erase(level.lines.begin() + (line - level.lines.data()));
  return true;
}

}  // namespace lumevard
