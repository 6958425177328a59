#pragma once
#include <vector>

#include "board/board_grid.h"
#include "board/move_direction.h"

namespace lumevard {

// The line a drag in the given direction picks through a dot of the playing field: head ghost,
// the inner dots in order (left to right, or top to bottom for a column), tail ghost. Empty when
// the line holds fewer than two inner dots (it does not slide) or the cell is not in play.
std::vector<GridCell> PickLine(const BoardGrid& grid, GridCell touched, MoveDirection direction);

// A picked line's codes, head ghost to tail ghost, after sliding by step places on its endless
// loop: a positive step moves the colours towards the tail (right, down), a negative one towards
// the head. The ghost ends then show the colours that enter there: the head the last inner dot's,
// the tail the first inner dot's. Step 0 only refreshes the ends.
std::vector<int> SlideLineCodes(std::vector<int> lineCodes, int step);

// The level's codes (row-major, rows x columns) after sliding the line through the touched cell
// by step places. Unchanged when no line slides there.
std::vector<int> SlideBoard(const BoardGrid& grid, std::vector<int> levelCodes, GridCell touched,
                            MoveDirection direction, int step);

// A drag's net shift in steps after one more step, kept inside (-innerDots, innerDots): a whole
// turn of the line is no move.
int NextMoveRatio(int moveRatio, int step, int innerDots);

}  // namespace lumevard
