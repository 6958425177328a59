/*
 * Checks how a finger's movement becomes the direction a line slides in. The movement's signed
 * angle or larger axis gives a direction, DragDirectionReader delays that decision to the sixth
 * drag frame and makes it once per touch, and TutorialDirection may then replace it. Linear boards
 * answer X or Y; diagonal ones answer Y or one of two slanted axes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/drag_direction.h"

namespace lumevard {
namespace {

using D = MoveDirection;

engine::Vector2 AtAngle(double degrees, double length = 0.5) {
  const double radians = degrees * 3.14159265358979323846 / 180;
  return {static_cast<float>(length * std::cos(radians)), static_cast<float>(length * std::sin(radians))};
}

// The slanted directions name an axis, not a heading: up-right and down-left are both XY_RIGHT.
// The switch to Y lies between 58.28 and 58.29 degrees and is mirrored in each quadrant. 180 and
// -180 are the same heading yet give different axes, so the angle's sign matters.
TEST(DragDirection, DiagonalBoardReadsTheAngle) {
  struct Case {
    float angle;
    D expected;
  } cases[] = {
      {0, D::XY_RIGHT},        {58.28f, D::XY_RIGHT}, {58.29f, D::Y},        {90, D::Y},
      {121.71f, D::Y},         {121.72f, D::XY_LEFT}, {180, D::XY_LEFT},     {-58.28f, D::XY_LEFT},
      {-58.29f, D::Y},         {-90, D::Y},           {-121.71f, D::Y},      {-121.72f, D::XY_RIGHT},
      {-180, D::XY_RIGHT},
  };
  for (const Case& c : cases) EXPECT_EQ(DiagonalDirectionOfAngle(c.angle), c.expected) << c.angle;
}

// The movement is the first argument and the right-hand axis the second, so the normal must point
// along -z for upward movement to come out positive. A zero vector gives 0.
TEST(DragDirection, SignedAngleRunsCounterClockwiseFromTheRight) {
  struct Case {
    engine::Vector2 v;
    float angle;
  } cases[] = {{{1, 0}, 0}, {{0, 2}, 90}, {{-1, 0}, 180}, {{0, -1}, -90}, {{1, 1}, 45}, {{-1, -1}, -135}, {{0, 0}, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(SignedAngleBetween({c.v.x, c.v.y, 0}, {1, 0, 0}, {0, 0, -1}), c.angle, 1e-4) << c.v.x << "," << c.v.y;
}

// The threshold applies to the movement's length: (0.0006, 0.0006) is about 0.00085 long and stays
// undecided, though its parts add up to 0.0012. Only linear boards have a tie, at exactly 45
// degrees.
TEST(DragDirection, MovementDecidesOnceAboveTheThresholdAndOffTheTie) {
  constexpr float kThreshold = 0.001f;
  struct Case {
    const char* name;
    bool diagonal;
    engine::Vector2 movement;
    D expected;
  } cases[] = {
      {"linear, mostly across", false, {0.3f, 0.1f}, D::X},
      {"linear, mostly up and down", false, {0.1f, -0.3f}, D::Y},
      {"linear, exactly 45 degrees", false, {0.2f, 0.2f}, D::NONE},
      {"linear, exactly -45 degrees", false, {-0.2f, 0.2f}, D::NONE},
      {"linear, below the threshold", false, {0.0009f, 0}, D::NONE},
      {"linear, just above it", false, {0.002f, 0}, D::X},
      {"diagonal, right", true, {0.3f, 0}, D::XY_RIGHT},
      {"diagonal, left", true, {-0.3f, 0}, D::XY_LEFT},
      {"diagonal, up", true, {0, 0.3f}, D::Y},
      {"diagonal, down", true, {0, -0.3f}, D::Y},
      {"diagonal, 58.2 degrees", true, AtAngle(58.2), D::XY_RIGHT},
      {"diagonal, 58.4 degrees", true, AtAngle(58.4), D::Y},
      {"diagonal, down-left", true, AtAngle(-150), D::XY_RIGHT},
      {"diagonal, down-right", true, AtAngle(-30), D::XY_LEFT},
      {"diagonal, below the threshold", true, {0.0006f, 0.0006f}, D::NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(DirectionOfMovement(c.diagonal, c.movement, kThreshold), c.expected) << c.name;
}

TEST(DragDirection, NothingIsDecidedBeforeTheSixthDragFrame) {
  DragDirectionReader reader;
  reader.TouchDown();
  for (int frame = 1; frame <= 5; ++frame) EXPECT_EQ(reader.DragFrame(false, {0.5f, 0}), D::NONE) << frame;
  EXPECT_EQ(reader.DragFrame(false, {0.5f, 0}), D::X);
  EXPECT_FALSE(reader.findDirection);
  EXPECT_EQ(reader.DragFrame(false, {0, 0.9f}), D::NONE);  // decided once per drag

  // A tie holds the decision until one axis wins; a new touch starts counting again.
  reader.TouchDown();
  // The sixth frame may decide but the tie gives NONE, which leaves the search open. The seventh
  // frame, with y now larger, settles on Y without a new touch.
  for (int frame = 1; frame <= 6; ++frame) EXPECT_EQ(reader.DragFrame(false, {0.2f, -0.2f}), D::NONE) << frame;
  EXPECT_EQ(reader.DragFrame(false, {0.2f, -0.3f}), D::Y);
  reader.TouchDown();
  EXPECT_EQ(reader.frameCountForMouseBuffer, 0);
  EXPECT_TRUE(reader.findDirection);
  for (int frame = 1; frame <= 5; ++frame) reader.DragFrame(true, {-0.5f, 0});
  EXPECT_EQ(reader.DragFrame(true, {-0.5f, 0}), D::XY_LEFT);
}

// A listed page overrides whatever was decided, so tutorial 0, page 1 turns Y into X. Other pages
// pass the decision through, and NONE stays NONE, so a page cannot start a slide before the drag
// has decided.
TEST(DragDirection, TutorialPagesForceTheirDirection) {
  struct Case {
    int tutorial, page;
    D decided, expected;
  } cases[] = {
      {0, 1, D::Y, D::X},        {0, 2, D::X, D::Y},      {1, 1, D::XY_LEFT, D::Y},
      {1, 2, D::Y, D::XY_RIGHT}, {1, 3, D::Y, D::XY_LEFT}, {0, 3, D::Y, D::Y},
      {1, 0, D::XY_RIGHT, D::XY_RIGHT}, {0, 1, D::NONE, D::NONE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TutorialDirection(c.tutorial, c.page, c.decided), c.expected) << c.tutorial << "/" << c.page;
}

}  // namespace
}  // namespace lumevard
