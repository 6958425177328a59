#pragma once

#include "board/board_grid.h"
#include "board/move_direction.h"
#include "engine/math.h"

namespace lumevard {

// How far the held line moves for this frame's finger movement: along its row or column, or the
// movement's share along its diagonal.
engine::Vector2 FollowMovement(MoveDirection direction, engine::Vector2 fingerMovement, float directionAngle);

// One step of the line in world units: +1 towards the tail of the line (right, down, down-right
// on the falling diagonal, up-right on the rising one), -1 back.
engine::Vector2 StepOffset(MoveDirection direction, int step, const BoardLayout& layout);

// A held line that has travelled a whole step wraps: its codes slide by step and it jumps back
// by the whole steps it travelled, so the picture stays put. Step 0 when it has not.
struct LineWrap {
  int step = 0;
  engine::Vector2 offset;
};
LineWrap WrapLine(MoveDirection direction, engine::Vector2 offset, const BoardLayout& layout);

// Where a released line snaps: the step (-1, 0 or +1) nearest to its offset, half a step or more
// completing the step.
int ReleaseStep(MoveDirection direction, engine::Vector2 offset, const BoardLayout& layout);

}  // namespace lumevard
