/*
 * Holds the geometry of a drag: how far the line follows the finger, when it has gone a full step,
 * and where it comes to rest. CrossedStep is the shared test, used with a whole step by WrapLine
 * and with half a step by ReleaseStep. StepOffset fixes the signs: a positive step goes right,
 * down for a column, and its result is the unit in which WrapLine measures travel.
 */
#include "board/slide_motion.h"

#include <algorithm>
#include <cmath>

namespace lumevard {

namespace {

float Dot(engine::Vector2 a, engine::Vector2 b) { return a.x * b.x + a.y * b.y; }

// Which way the line has crossed the given share of a step, in the order the board tests it.
int CrossedStep(MoveDirection direction, engine::Vector2 p, const BoardLayout& layout, float share) {
  const engine::Vector2 unit = StepOffset(direction, 1, layout);
  if (unit.x == 0 && unit.y == 0) return 0;  // a board without a size never wraps
  const float x = p.x;
  const float y = p.y;
  switch (direction) {
    case MoveDirection::X: {
      const float limit = layout.moveLimitX * share;
      return x >= limit ? 1 : (x <= -limit ? -1 : 0);
    }
    case MoveDirection::Y: {
      const float limit = layout.moveLimitY * share;
      // A positive step moves a column down, where y falls, so the signs are the reverse of the
      // row's.
      return y <= -limit ? 1 : (y >= limit ? -1 : 0);
    }
    case MoveDirection::XY_LEFT: {
      const float lx = layout.moveLimitDiagonalX * share;
      const float ly = layout.moveLimitDiagonalY * share;
      // Either coordinate is enough, and the positive step is tested first, so it wins when both
      // tests hold.
      if (x >= lx || y <= -ly) return 1;
      return x <= -lx || y >= ly ? -1 : 0;
    }
    case MoveDirection::XY_RIGHT: {
      const float lx = layout.moveLimitDiagonalX * share;
      const float ly = layout.moveLimitDiagonalY * share;
      if (x >= lx || y >= ly) return 1;
      return x <= -lx || y <= -ly ? -1 : 0;
    }
    case MoveDirection::NONE:
      break;
  }
  return 0;
}

}  // namespace

engine::Vector2 FollowMovement(MoveDirection direction, engine::Vector2 fingerMovement, float directionAngle) {
  switch (direction) {
    case MoveDirection::X:
      return {fingerMovement.x, 0};
    case MoveDirection::Y:
      return {0, fingerMovement.y};
    case MoveDirection::XY_RIGHT:
    case MoveDirection::XY_LEFT: {
      const float angle = (direction == MoveDirection::XY_RIGHT ? directionAngle : -directionAngle) *
                          engine::mathf::kDegToRad;
      const engine::Vector2 along{std::cos(angle), std::sin(angle)};
      // Keeps the part of the movement that lies along the diagonal: at 45 degrees a finger moving
      // (1, 0) takes the line (0.5, 0.5).
      return along * Dot(fingerMovement, along);
    }
    case MoveDirection::NONE:
      break;
  }
  return {};
}

engine::Vector2 StepOffset(MoveDirection direction, int step, const BoardLayout& layout) {
  const float s = static_cast<float>(step);
  switch (direction) {
    case MoveDirection::X:
      return {s * layout.moveLimitX, 0};
    case MoveDirection::Y:
      return {0, -s * layout.moveLimitY};
    case MoveDirection::XY_RIGHT:
      return {s * layout.moveLimitDiagonalX, s * layout.moveLimitDiagonalY};
    case MoveDirection::XY_LEFT:
      return {s * layout.moveLimitDiagonalX, -s * layout.moveLimitDiagonalY};
    case MoveDirection::NONE:
      break;
  }
  return {};
}

LineWrap WrapLine(MoveDirection direction, engine::Vector2 offset, const BoardLayout& layout) {
  const int step = CrossedStep(direction, offset, layout, 1.f);
  if (step == 0) return {0, offset};
  // Measure the travel in steps along the line and take both coordinates back by the same whole
  // steps: on a diagonal one coordinate may cross its limit a hair before the other.
  const engine::Vector2 unit = StepOffset(direction, step, layout);
  const float unitLength = Dot(unit, unit);
  if (unitLength <= 0) return {0, offset};
  // With a row limit of 10, an offset of 13 is 1.3 steps, so one step is taken back and 3 remains.
  // On a diagonal with unit (4, 3), an offset of (4, 2.9) measures just under one step; the
  // minimum of 1 still takes the whole step back.
  const float travelled = std::max(1.f, std::floor(Dot(offset, unit) / unitLength));
  return {step, offset - unit * travelled};
}

int ReleaseStep(MoveDirection direction, engine::Vector2 offset, const BoardLayout& layout) {
  // With a limit of 10, a line let go at 5 goes on to the next step and one at 4.9 returns.
  return CrossedStep(direction, offset, layout, 0.5f);
}

}  // namespace lumevard
