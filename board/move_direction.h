#pragma once

namespace lumevard {

// How a drag moves the board; MainGameManager exposes it as MainGameManager::MoveDirection.
enum class MoveDirection {
  NONE = 0,
  X = 1,         // a row, left or right (linear boards)
  Y = 2,         // a column, up or down
  XY_LEFT = 3,   // the falling diagonal, upper left to lower right (diagonal boards)
  XY_RIGHT = 4,  // the rising diagonal, lower left to upper right (diagonal boards)
};

}  // namespace lumevard
