#pragma once
#include <string>
#include <vector>

namespace lumevard {

// One puzzle, whatever its source: a built-in level, a tutorial board, the weekly puzzle, a
// published shape or the level being edited. Shared as std::shared_ptr<GameData>.
struct GameData {
  // One line of the target shape, between two dots numbered 1, 2, ... over the non-empty cells
  // of shapeData in row-major order.
  struct Line {
    int lineFrom = 0;
    int lineTo = 0;
    int stateIndex = 0;  // step of the closing drawing in which the line appears
  };

  std::string id;
  int orientation = 0;  // 0 linear, 1 diagonal
  int level = 0;        // number within its pack, from 1; the level text form leaves it 0
  int row = 0;
  int column = 0;
  std::vector<int> shapeData;    // row × column colour codes, row-major, 0 = empty
  std::vector<Line> lines;
  std::vector<int> startLayout;  // same form as shapeData: where the dots stand at the start
};

}  // namespace lumevard
