#pragma once
#include "board/game_data.h"

namespace lumevard {

// Edits of a level's target shape that keep its lines on their dots. Lines name dots by number:
// the k-th cell (row-major) holding a positive code is dot k, so a dot placed or taken away
// renumbers the line ends behind it.

// The number of dots in cells 0 to `cell`, the cell itself included: its dot number when it
// holds one.
int DotNumberAt(const GameData& level, int cell);

// Puts a dot of `code` in the cell: a recolouring when it holds one already, else a new dot
// whose number the line ends at and behind it make way for.
void PlaceShapeDot(GameData& level, int cell, int code);

// Takes the cell's dot away with every line at it; the line ends behind it move down by one.
// Returns the number of lines taken; nothing changes (0) when the cell holds no dot.
int EraseShapeDot(GameData& level, int cell);

// The first line joining dots a and b, either way round; null when none does.
GameData::Line* FindLine(GameData& level, int a, int b);
// Takes away the first line joining dots a and b, either way round; false when none does.
bool RemoveLine(GameData& level, int a, int b);

}  // namespace lumevard
