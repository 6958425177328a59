#pragma once
#include "board/game_data.h"

namespace lumevard {

// The rules of the players' editor over the puzzle it edits: its sizes, its hidden cells, its
// lines and the tests the puzzle must pass before it goes on to the game screen.

inline constexpr int kEditorMaxLines = 100;
// Dot colours run 1 to 5: a line's animation step is its first dot's colour code minus 1, and the
// animation has a tone for each of its five steps.
inline constexpr int kEditorDotColors = 5;

// An empty 3 x 3 board of the kind (0 linear, 1 diagonal).
GameData EmptyEditorBoard(int orientation);

// On a diagonal board the last row's odd columns do not exist.
bool IsHiddenEditorCell(const GameData& puzzle, int row, int column);
int DotCount(const GameData& puzzle);

// The row count after one more or one fewer, within 3 to 7.
int NextRowCount(int rows, bool isIncrease);
// The column count after one more or one fewer: 3 to 6 on a linear board, 3 or 5 on a diagonal.
int NextColumnCount(const GameData& puzzle, bool isIncrease);
// Gives the puzzle the new size: dots that fall outside it or onto a hidden cell go with their
// lines; the others keep their numbers and lines.
void ResizeEditedPuzzle(GameData& puzzle, int newRows, int newColumns);

// Adds a line from dot `from` to dot `to` at the end; false (nothing added) for a line from a dot
// to itself, between dots already joined either way, or past the line limit.
bool AddEditorLine(GameData& puzzle, int from, int to);
// Each line's animation step is its first dot's colour code minus 1, within the five steps.
void SetLineSteps(GameData& puzzle);
// The lines in animation order: by step, ascending.
void OrderLinesByStep(GameData& puzzle);

// Every cell that exists holds one and the same colour: no start can differ from the shape.
bool HoldsOneColor(const GameData& puzzle);

}  // namespace lumevard
