/*
 * Checks the geometry of a drag: the finger's movement is projected on the line's axis, whole
 * steps are taken off the offset and reported, and on release the rest either completes a step or
 * falls back. The step sign agrees with the slide model's, positive being right or down. World y
 * grows upwards, so a column moving down has a negative offset and a positive step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/slide_motion.h"

namespace lumevard {
namespace {

// One step is 1 across on a row, 2 on a column and (1, 0.5) on a diagonal. The sizes differ, so a
// mix-up of axes changes the results.
BoardLayout Limits() {
  BoardLayout layout;
  layout.moveLimitX = 1.f;
  layout.moveLimitY = 2.f;
  layout.moveLimitDiagonalX = 1.f;
  layout.moveLimitDiagonalY = 0.5f;
  // Degrees, derived from the same diagonal step of 1 by 0.5, about 26.57; an angle that disagreed
  // with the limits would lead the line off its own wrap points.
  layout.directionAngle = static_cast<float>(std::atan2(0.5, 1.0) * 180 / 3.14159265358979);
  return layout;
}

void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
}

// A diagonal takes the finger's projection on its direction. For the falling one, (1, 0) on (1,
// -0.5) gives 1 / 1.25 = 0.8 of that vector, which is (0.8, -0.4). A movement at right angles,
// such as (-0.5, 1) on the rising one, gives nothing.
TEST(SlideMotion, TheLineFollowsTheFingerAlongItsOwnAxis) {
  const float angle = Limits().directionAngle;
  struct Case {
    const char* name;
    MoveDirection direction;
    engine::Vector2 finger, expected;
  } cases[] = {
      {"row", MoveDirection::X, {0.3f, 0.2f}, {0.3f, 0}},
      {"column", MoveDirection::Y, {0.3f, 0.2f}, {0, 0.2f}},
      {"rising, along it", MoveDirection::XY_RIGHT, {1, 0.5f}, {1, 0.5f}},
      {"rising, across it", MoveDirection::XY_RIGHT, {-0.5f, 1}, {0, 0}},
      {"falling, along it", MoveDirection::XY_LEFT, {-1, 0.5f}, {-1, 0.5f}},
      {"falling, straight right", MoveDirection::XY_LEFT, {1, 0}, {0.8f, -0.4f}},
      {"no line", MoveDirection::NONE, {1, 1}, {0, 0}},
  };
  for (const Case& c : cases) ExpectNear(FollowMovement(c.direction, c.finger, angle), c.expected, c.name);
}

// The step tells only the direction, -1, 0 or 1, while all whole steps leave the offset: 2.5 on a
// row gives step 1 and 0.5 left. On a diagonal both coordinates must shrink together. Were they
// wrapped one by one, (1, 0.4999999) would become (0, 0.4999999) and the line would jump off its
// axis.
TEST(SlideMotion, WrapsAfterAWholeStepAndJumpsBackOnTheLine) {
  const BoardLayout layout = Limits();
  struct Case {
    const char* name;
    MoveDirection direction;
    engine::Vector2 offset;
    int step;
    engine::Vector2 after;
  } cases[] = {
      {"row, not yet", MoveDirection::X, {0.99f, 0}, 0, {0.99f, 0}},
      {"row right", MoveDirection::X, {1.25f, 0}, 1, {0.25f, 0}},
      {"row left", MoveDirection::X, {-1.25f, 0}, -1, {-0.25f, 0}},
      {"row, two steps in a frame keep only the rest", MoveDirection::X, {2.5f, 0}, 1, {0.5f, 0}},
      {"column down", MoveDirection::Y, {0, -2.5f}, 1, {0, -0.5f}},
      {"column up", MoveDirection::Y, {0, 2.5f}, -1, {0, 0.5f}},
      {"rising, up-right", MoveDirection::XY_RIGHT, {1.1f, 0.55f}, 1, {0.1f, 0.05f}},
      {"rising, down-left", MoveDirection::XY_RIGHT, {-1.1f, -0.55f}, -1, {-0.1f, -0.05f}},
      {"falling, down-right", MoveDirection::XY_LEFT, {1.1f, -0.55f}, 1, {0.1f, -0.05f}},
      {"falling, up-left", MoveDirection::XY_LEFT, {-1.1f, 0.55f}, -1, {-0.1f, 0.05f}},
      // One coordinate a hair short of its limit: both come back by the same whole step.
      {"rising, y a hair short", MoveDirection::XY_RIGHT, {1.f, 0.4999999f}, 1, {0, 0}},
      {"falling, x a hair short", MoveDirection::XY_LEFT, {0.9999999f, -0.5f}, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    const LineWrap wrap = WrapLine(c.direction, c.offset, layout);
    EXPECT_EQ(wrap.step, c.step) << c.name;
    ExpectNear(wrap.offset, c.after, c.name);
  }
  // A layout whose limits were never set must not wrap the line.
  EXPECT_EQ(WrapLine(MoveDirection::X, {0.5f, 0}, BoardLayout{}).step, 0);
}

// Half a step is enough in either direction, the exact half included. It is measured against the
// line's own limit, so on a column the threshold is 1, and 0.98 is still only 0.49 of a step.
TEST(SlideMotion, ReleaseCompletesAStepFromHalfWay) {
  const BoardLayout layout = Limits();
  struct Case {
    const char* name;
    MoveDirection direction;
    engine::Vector2 offset;
    int step;
  } cases[] = {
      {"row at 0.49", MoveDirection::X, {0.49f, 0}, 0},      {"row at 0.5", MoveDirection::X, {0.5f, 0}, 1},
      {"row back at 0.5", MoveDirection::X, {-0.5f, 0}, -1},  {"column down at 0.5", MoveDirection::Y, {0, -1}, 1},
      {"column up at 0.49", MoveDirection::Y, {0, 0.98f}, 0}, {"column up at 0.5", MoveDirection::Y, {0, 1}, -1},
      {"rising at 0.5", MoveDirection::XY_RIGHT, {0.5f, 0.25f}, 1},
      {"rising back at 0.5", MoveDirection::XY_RIGHT, {-0.5f, -0.25f}, -1},
      {"falling at 0.5", MoveDirection::XY_LEFT, {0.5f, -0.25f}, 1},
      {"falling back at 0.49", MoveDirection::XY_LEFT, {-0.49f, 0.245f}, 0},
      {"no line", MoveDirection::NONE, {3, 3}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReleaseStep(c.direction, c.offset, layout), c.step) << c.name;
  // The snap's target is exactly one step.
  ExpectNear(StepOffset(MoveDirection::Y, 1, layout), {0, -2}, "column step");
  // Backwards on the falling diagonal is left and up, so the two coordinates have opposite signs;
  // on the rising one they share theirs.
  ExpectNear(StepOffset(MoveDirection::XY_LEFT, -1, layout), {-1, 0.5f}, "falling step back");
  ExpectNear(StepOffset(MoveDirection::XY_RIGHT, 1, layout), {1, 0.5f}, "rising step");
}

}  // namespace
}  // namespace lumevard
