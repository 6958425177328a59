#include "board/start_layout.h"

#include <algorithm>

#include "board/board_grid.h"

namespace lumevard {

namespace {

struct CellCode {
  int key;    // the cell's index in the level's codes
  int value;  // its code
};

// One rearrangement: the cells, ordered by code, trade their places from the highest code down
// to the first empty cell, each with a cell drawn from below it. The codes stay in their order;
// only the cells move.
void RearrangeOnce(std::vector<int>& working, const std::vector<int>& takingPart) {
  std::vector<CellCode> cells;
  cells.reserve(takingPart.size());
  for (int key : takingPart) cells.push_back({key, working[key]});
  std::stable_sort(cells.begin(), cells.end(), [](const CellCode& a, const CellCode& b) { return a.value < b.value; });
  for (int i = static_cast<int>(cells.size()) - 1; i >= 0 && cells[i].value > 0; --i) {
    const int j = engine::Random::Range(0, i);
    std::swap(cells[i].key, cells[j].key);
  }
  for (const CellCode& cell : cells) working[cell.key] = cell.value;
}

}  // namespace

StartLayoutSource ChooseStartLayout(const LevelKindFlags& kind, int playmode) {
  if (kind.isWeeklyLevel) return StartLayoutSource::REARRANGED;
  if (kind.NoKindFlag() && !kind.isTutorial && playmode == 1) return StartLayoutSource::REARRANGED;
  return StartLayoutSource::STORED;
}

std::vector<int> RearrangeStartLayout(const std::vector<int>& shapeData, int rows, int columns, bool isDiagonal) {
  std::vector<int> takingPart;
  for (int i = 0; i < static_cast<int>(shapeData.size()); ++i)
    if (!IsHeldAside(rows, columns, isDiagonal, i)) takingPart.push_back(i);

  // Only cells of two different codes can start apart from the target; a level of one code
  // starts as it is, after one pass.
  const bool canDiffer = std::any_of(takingPart.begin(), takingPart.end(),
                                     [&](int key) { return shapeData[key] != shapeData[takingPart.front()]; });
  std::vector<int> working = shapeData;
  do {
    RearrangeOnce(working, takingPart);
  } while (canDiffer && working == shapeData);
  return working;
}

}  // namespace lumevard
