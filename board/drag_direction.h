#pragma once

#include "board/move_direction.h"
#include "engine/math.h"

namespace lumevard {

// The angle from b to a in degrees, 0 to 180, signed by which side of n the turn lies (a sign of
// 0 counts as +). With b = (1, 0, 0) and n = (0, 0, -1) it is a screen vector's angle
// counter-clockwise from +x, in (-180, 180].
float SignedAngleBetween(engine::Vector3 a, engine::Vector3 b, engine::Vector3 n);

// The diagonal board's reading of a movement's angle: near the rising diagonal (either way),
// near the falling one, or else the column.
MoveDirection DiagonalDirectionOfAngle(float angle);

// The direction a drag's total movement decides, or NONE while it is too small or (on a linear
// board) exactly on the 45-degree line.
MoveDirection DirectionOfMovement(bool isDiagonal, engine::Vector2 movement, float dragThreshold);

// Reads one drag on a dot: the finger has to stay down a few frames before its movement since
// touch-down decides the direction, once.
struct DragDirectionReader {
  int mousePosBuffer = 5;
  int frameCountForMouseBuffer = 0;
  float dragThreshold = 0.001f;
  bool findDirection = false;

  // The finger landed on a dot.
  void TouchDown();
  // A frame of the drag with the finger's movement since touch-down: the direction in the frame
  // it is decided (from the sixth such frame on), NONE in every other frame.
  MoveDirection DragFrame(bool isDiagonal, engine::Vector2 movementSinceTouchDown);
};

// The tutorial page's own direction for a decided drag, or the decided one where the page has none.
MoveDirection TutorialDirection(int tutorial, int page, MoveDirection decided);

}  // namespace lumevard
