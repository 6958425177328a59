/*
 * Decides along which line a drag moves the dots. DragDirectionReader waits some frames after
 * TouchDown, then asks DirectionOfMovement until it gets a direction, and reports that direction
 * once per touch. TutorialDirection can then replace the decision with the one its page asks for.
 */
#include "board/drag_direction.h"

#include <algorithm>
#include <cmath>

#include "board/tutorial_pages.h"

namespace lumevard {

namespace {

// Angles (degrees) that part the rising diagonal, the falling one and the column.
constexpr float kDiagonalReach = 58.28f;
constexpr float kOppositeDiagonalReach = 121.72f;

double Dot(engine::Vector3 a, engine::Vector3 b) {
  return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

}  // namespace

float SignedAngleBetween(engine::Vector3 a, engine::Vector3 b, engine::Vector3 n) {
  const double lengths = std::sqrt(Dot(a, a) * Dot(b, b));
  // A vector of almost no length counts as angle 0, and the clamp keeps rounding errors from
  // taking acos outside its range.
  const double cosine = lengths < 1e-15 ? 1.0 : std::clamp(Dot(a, b) / lengths, -1.0, 1.0);
  const float unsignedAngle = static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
  const engine::Vector3 cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return Dot(n, cross) < 0 ? -unsignedAngle : unsignedAngle;
}

// Opposite drags share a line: 30 and -150 degrees both give XY_RIGHT, -30 and 150 give XY_LEFT,
// and 90 gives Y. Exactly 0 goes to XY_RIGHT, which is tested first.
MoveDirection DiagonalDirectionOfAngle(float f) {
  if ((f >= 0 && f <= kDiagonalReach) || (f >= -180 && f <= -kOppositeDiagonalReach)) return MoveDirection::XY_RIGHT;
  if ((f >= -kDiagonalReach && f <= 0) || (f >= kOppositeDiagonalReach && f <= 180)) return MoveDirection::XY_LEFT;
  return MoveDirection::Y;
}

MoveDirection DirectionOfMovement(bool isDiagonal, engine::Vector2 movement, float dragThreshold) {
  if (isDiagonal) {
    const float length = movement.Magnitude();
    // Written as a negation so that a length that is not a number is refused too, before the
    // division.
    if (!(length > dragThreshold)) return MoveDirection::NONE;
    const engine::Vector3 unit{movement.x / length, movement.y / length, 0};
    // With this normal the angle is positive when the movement has a positive y.
    return DiagonalDirectionOfAngle(SignedAngleBetween(unit, {1, 0, 0}, {0, 0, -1}));
  }
  const float ax = std::fabs(movement.x);
  const float ay = std::fabs(movement.y);
  // Equal distances on both axes decide nothing, so the drag stays open.
  if (ax > ay && ax > dragThreshold) return MoveDirection::X;
  if (ay > ax && ay > dragThreshold) return MoveDirection::Y;
  return MoveDirection::NONE;
}

void DragDirectionReader::TouchDown() {
  findDirection = true;
  mousePosBuffer = 5;
  frameCountForMouseBuffer = 0;
}

MoveDirection DragDirectionReader::DragFrame(bool isDiagonal, engine::Vector2 movementSinceTouchDown) {
  // With a buffer of 5, the first five frames return NONE and the sixth is the first that can
  // decide. The counter then stops at 6.
  if (frameCountForMouseBuffer <= mousePosBuffer) ++frameCountForMouseBuffer;
  if (!findDirection || frameCountForMouseBuffer <= mousePosBuffer) return MoveDirection::NONE;
  const MoveDirection decided = DirectionOfMovement(isDiagonal, movementSinceTouchDown, dragThreshold);
  if (decided != MoveDirection::NONE) findDirection = false;
  return decided;
}

MoveDirection TutorialDirection(int tutorial, int page, MoveDirection decided) {
  const TutorialPage* shown = FindTutorialPage(tutorial, page);
  // The page changes a direction already decided but never starts a move by itself.
  if (decided == MoveDirection::NONE || !shown || shown->direction == MoveDirection::NONE) return decided;
  return shown->direction;
}

}  // namespace lumevard
