/*
 * Plays a PositionAnimator on a knob and checks its path frame by frame. KnobScene sets up a move
 * from x 0 to 4 in quarter steps, so a frame normally moves x by 1. Without a delay Play takes its
 * first step within the call, and the last position stays visible for one frame before the knob is
 * hidden. Further tests vary the curve, the axes, the space, the time scale and how a play starts
 * or is cut off.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/headless_driver.h"
#include "engine/object.h"
#include "engine/time.h"
#include "presentation/position_animator.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

using engine::Vector3;

// Quarter-second frames with a speed of 1: the progress runs 0.25, 0.5, 0.75, 1 exactly.
constexpr float kFrame = 0.25f;

// A knob on a panel that sits away from the origin, so local and world positions differ.
class KnobScene {
 public:
  KnobScene() {
    engine::Object* panel = scene.CreateObject("Panel");
    panel->transform().localPosition = {10, 20, 0};
    knob = panel->CreateChild("Knob");
    // A z of 7 is neither end of the path (1 and 3), so a z that is kept shows.
    knob->transform().localPosition = {0, 0, 7};
    animator = knob->AddComponent<PositionAnimator>();
    animator->animObj = &knob->transform();
    animator->fromPos = {0, 0, 1};
    animator->toPos = {4, 8, 3};
    animator->animSpeed = 1;
    animator->disableAfterForwardPlay = animator->disableAfterReversePlay = true;
    scene.SetActive(true);
    driver.Step();
  }
  // The time scale is shared by all scenes, so it is put back for the next test.
  ~KnobScene() { engine::Time::timeScale = 1; }

  Vector3 At() const { return knob->transform().localPosition; }

  // `driver` must stay above `scene`, whose initializer uses it; members are made in the order
  // they are declared.
  engine::HeadlessDriver driver{360, 640, kFrame};
  engine::Scene& scene = driver.CreateScene("Game", false);
  engine::Object* knob = nullptr;
  PositionAnimator* animator = nullptr;
};

struct PlayCase {
  const char* what;
  bool forward;
  float delay;         // the delay of the played direction
  std::vector<float> x;  // the knob's x right after Play, then after each frame
  int framesToHide;    // frames after Play until the end hides the knob
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.what; }

class PositionAnimatorPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PositionAnimatorPlay, SnapsWaitsStepsAndShowsTheLastStepForOneFrame) {
  const PlayCase& c = GetParam();
  KnobScene s;
  (c.forward ? s.animator->delay : s.animator->reverseDelay) = c.delay;
  // With a delay of 0.5 the first two values of x are 0 and the third is 1; without one x is
  // already 1 after this call.
  s.animator->Play(c.forward);
  for (std::size_t frame = 0; frame < c.x.size(); ++frame) {
    EXPECT_FLOAT_EQ(s.At().x, c.x[frame]) << "frame " << frame;
    EXPECT_FLOAT_EQ(s.At().y, c.x[frame] * 2) << "frame " << frame;
    EXPECT_FLOAT_EQ(s.At().z, 7) << "z is kept";
    EXPECT_TRUE(s.knob->activeSelf()) << "frame " << frame;
    s.driver.Step();
  }
  s.driver.Step(c.framesToHide - static_cast<int>(c.x.size()));
  EXPECT_FALSE(s.knob->activeSelf());
  EXPECT_EQ(s.animator->isForward, c.forward);
}

INSTANTIATE_TEST_SUITE_P(
    Plays, PositionAnimatorPlay,
    ::testing::Values(PlayCase{"forward_first_step_in_the_call", true, 0, {1, 2, 3, 4}, 4},
                      PlayCase{"forward_after_its_delay", true, 0.5f, {0, 0, 1, 2, 3, 4}, 6},
                      PlayCase{"reverse_from_the_far_end", false, 0, {3, 2, 1, 0}, 4},
                      PlayCase{"reverse_after_its_own_delay", false, 0.25f, {4, 3, 2, 1, 0}, 5}),
    testing_support::CaseName<PlayCase>);

TEST(PositionAnimator, AReversePlayReadsTheCurveFromItsEnd) {
  KnobScene s;
  s.animator->easing = engine::Curve({{0, 0, 0, 0}, {0.25f, 0.1f, 0, 0}, {1, 1, 0, 0}});
  s.animator->Play(false);
  // The reverse play's first step reads the curve at 0.75, and two frames later it stands at 0.25,
  // where the key gives 0.1 and x is 0.4. The lopsided curve tells this from a reading that starts
  // at 0.
  EXPECT_FLOAT_EQ(s.At().x, 4 * s.animator->easing.Evaluate(0.75f));
  s.driver.Step(2);
  EXPECT_FLOAT_EQ(s.At().x, 4 * 0.1f);
}

TEST(PositionAnimator, WithoutSkipZaxisZMovesToo) {
  KnobScene s;
  s.animator->skipZaxis = false;
  s.animator->Play(true);
  EXPECT_FLOAT_EQ(s.At().z, 1.5f);
  s.driver.Step(3);
  EXPECT_FLOAT_EQ(s.At().z, 3);
}

TEST(PositionAnimator, WorldPositionsIgnoreTheParent) {
  KnobScene s;
  s.animator->isLocal = false;
  s.animator->fromPos = {10, 20, 0};
  s.animator->toPos = {14, 20, 0};
  s.animator->Play(true);
  s.driver.Step(3);
  EXPECT_FLOAT_EQ(s.knob->transform().position().x, 14);
  // The panel sits at x 10, so world 14 is local 4.
  EXPECT_FLOAT_EQ(s.At().x, 4);
}

TEST(PositionAnimator, StandsStillAtTimeScaleZero) {
  KnobScene s;
  s.animator->Play(true);
  engine::Time::timeScale = 0;
  s.driver.Step(10);
  EXPECT_FLOAT_EQ(s.At().x, 1);
  engine::Time::timeScale = 1;
  s.driver.Step();
  EXPECT_FLOAT_EQ(s.At().x, 2);
}

TEST(PositionAnimator, StopLeavesTheKnobMidwayAndShown) {
  KnobScene s;
  s.animator->Play(true);
  s.driver.Step();
  s.animator->Stop();
  s.driver.Step(8);
  EXPECT_FLOAT_EQ(s.At().x, 2);
  EXPECT_TRUE(s.knob->activeSelf());
}

TEST(PositionAnimator, APlayMidwayRestartsFromTheNewDirectionsStart) {
  KnobScene s;
  s.animator->disableAfterForwardPlay = false;
  s.animator->Play(true);
  s.driver.Step();
  s.animator->Play(false);
  // The new play starts from its own end at 4, not from the 2 reached so far, and its first step
  // gives 3; three frames bring it to 0 and the fourth hides the knob.
  EXPECT_FLOAT_EQ(s.At().x, 3);
  s.driver.Step(4);
  EXPECT_FLOAT_EQ(s.At().x, 0);
  EXPECT_FALSE(s.knob->activeSelf()) << "only the reverse play's end hides it";
}

TEST(PositionAnimator, OnAnInactiveObjectOnlyTheDirectionIsKept) {
  KnobScene s;
  // 9 lies off the path, so a play that took hold would move the knob away from it.
  s.knob->transform().localPosition.x = 9;
  s.knob->SetActive(false);
  s.animator->Play(false);
  EXPECT_FALSE(s.animator->isForward);
  s.knob->SetActive(true);
  s.driver.Step(6);
  EXPECT_FLOAT_EQ(s.At().x, 9);
}

TEST(PositionAnimator, PlayOnEnablePlaysForwardsEachTime) {
  KnobScene s;
  s.animator->playOnEnable = true;
  s.animator->disableAfterForwardPlay = false;
  for (int enabling = 0; enabling < 2; ++enabling) {
    s.knob->SetActive(false);
    s.knob->SetActive(true);
    EXPECT_FLOAT_EQ(s.At().x, 1);
    s.driver.Step(4);
    EXPECT_FLOAT_EQ(s.At().x, 4);
  }
}

TEST(PositionAnimator, TheSetPositionCallsPutAllThreeCoordinates) {
  KnobScene s;
  // Unlike a play with skipZaxis on, these calls set z as well: 3 and then 1 in place of 7.
  s.animator->SetPositionTo_To();
  EXPECT_EQ(s.At(), (Vector3{4, 8, 3}));
  s.animator->SetPositionTo_From();
  EXPECT_EQ(s.At(), (Vector3{0, 0, 1}));
}

}  // namespace
}  // namespace lumevard
