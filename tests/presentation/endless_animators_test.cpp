/*
 * Checks two animators that run for as long as their object is shown, a bob and a swing with the
 * same there-and-back course, and a disabler that hides an object after a delay. The scenes are
 * built inactive, so the components are set up before they are enabled, and then stepped in frames
 * of fixed length, which lets the expected values be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/collider.h"
#include "engine/headless_driver.h"
#include "engine/object.h"
#include "engine/time.h"
#include "presentation/additive_local_position_animator.h"
#include "presentation/arc_rotation_animator.h"
#include "presentation/back_and_forth_animator.h"
#include "presentation/delayed_disabler.h"

namespace lumevard {
namespace {

// Quarter-second frames with a speed of 1: the motion's time runs 0.25, 0.5, ... exactly.
constexpr float kFrame = 0.25f;

// The wave has a period of 2: 3.75 is 1.75 into its second round, on the way down, which gives 2 -
// 1.75 = 0.25.
TEST(BackAndForth, RisesFallsAndRepeats) {
  const std::vector<std::pair<float, float>> cases{{0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 0.5f}, {2, 0}, {3.75f, 0.25f}};
  for (auto [t, w] : cases) EXPECT_FLOAT_EQ(BackAndForth(t), w) << "t " << t;
}

// An arrow that bobs between its built place and a far point while it swings.
class ArrowScene {
 public:
  ArrowScene() {
    arrow = scene.CreateObject("Arrow");
    arrow->transform().localPosition = {1, 1, 0};
    bob = arrow->AddComponent<AdditiveLocalPositionAnimator>();
    bob->toPos = {3, 5, 0};
    swing = arrow->AddComponent<ArcRotationAnimator>();
    swing->angle = 40;
    scene.SetActive(true);
  }
  // The time scale is global and outlives the scene, so it is put back for the next test.
  ~ArrowScene() { engine::Time::timeScale = 1; }

  float X() const { return arrow->transform().localPosition.x; }
  float Angle() const { return arrow->transform().localRotation; }

  engine::HeadlessDriver driver{360, 640, kFrame};
  engine::Scene& scene = driver.CreateScene("Game", false);
  engine::Object* arrow = nullptr;
  AdditiveLocalPositionAnimator* bob = nullptr;
  ArcRotationAnimator* swing = nullptr;
};

TEST(EndlessAnimators, BobAndSwingThereAndBackAgain) {
  ArrowScene s;
  std::vector<float> xs{s.X()}, angles{s.Angle()};
  for (int frame = 0; frame < 9; ++frame) {
    s.driver.Step();
    xs.push_back(s.X());
    angles.push_back(s.Angle());
  }
  // After one frame the weight is 0.25, so x is 1 + 0.25 * 2 = 1.5 and the angle 0.25 * 40 = 10.
  // Quarters are exact in binary, which allows a comparison without tolerance.
  EXPECT_EQ(xs, (std::vector<float>{1, 1.5f, 2, 2.5f, 3, 2.5f, 2, 1.5f, 1, 1.5f}));
  EXPECT_EQ(angles, (std::vector<float>{0, 10, 20, 30, 40, 30, 20, 10, 0, 10}));
  EXPECT_FLOAT_EQ(s.arrow->transform().localPosition.y, 2);
}

TEST(EndlessAnimators, TheBobNeverLeavesItsTwoEndsWhateverTheCurve) {
  ArrowScene s;
  // The curve runs from -1 to 3, so without a limit x would go from 1 - 2 = -1 up to 1 + 6 = 7.
  s.bob->easing = engine::Curve::Linear(0, -1, 1, 3);
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_GE(s.X(), 1) << "frame " << frame;
    EXPECT_LE(s.X(), 3) << "frame " << frame;
    s.driver.Step();
  }
}

TEST(EndlessAnimators, StopWhenHiddenAndStartAgainFromTheBuiltPlace) {
  ArrowScene s;
  s.driver.Step(3);
  s.arrow->SetActive(false);
  s.driver.Step(2);
  EXPECT_FLOAT_EQ(s.X(), 2.5f) << "hidden where it stood";
  s.arrow->SetActive(true);
  // No frame has passed since the showing, so the reset belongs to the enabling. The next step
  // gives 1.5 and not 3, so the motion's time starts again from 0 too.
  EXPECT_FLOAT_EQ(s.X(), 1);
  EXPECT_FLOAT_EQ(s.Angle(), 0);
  s.driver.Step();
  EXPECT_FLOAT_EQ(s.X(), 1.5f);
}

TEST(EndlessAnimators, StandStillAtTimeScaleZero) {
  ArrowScene s;
  s.driver.Step(2);
  engine::Time::timeScale = 0;
  s.driver.Step(5);
  EXPECT_FLOAT_EQ(s.X(), 2);
  EXPECT_FLOAT_EQ(s.Angle(), 20);
}

// A hint bubble hidden a while after the player touches its close area.
class BubbleScene {
 public:
  BubbleScene() {
    bubble = scene.CreateObject("Bubble");
    engine::Object* close = bubble->CreateChild("Close Area");
    area = close->AddComponent<engine::BoxCollider>();
    disabler = close->AddComponent<DelayedDisabler>();
    // The disabler sits on a child of the object it hides, so it goes inactive together with it.
    disabler->targetObj = bubble;
    scene.SetActive(true);
    driver.Step();
  }
  engine::HeadlessDriver driver{360, 640, 0.1f};
  engine::Scene& scene = driver.CreateScene("Game", false);
  engine::Object* bubble = nullptr;
  engine::BoxCollider* area = nullptr;
  DelayedDisabler* disabler = nullptr;
};

TEST(DelayedDisabler, ALaterRequestPushesTheHideBack) {
  BubbleScene s;
  s.disabler->StartDelayedDisable();
  s.driver.Step(4);
  s.disabler->StartDelayedDisable();
  s.driver.Step(9);
  // A hide counted from the first request would have come by now. The second request came at 0.4
  // s, so just 0.9 s have passed since then.
  EXPECT_TRUE(s.bubble->activeSelf()) << "1.3 s after the first request";
  s.driver.Step(2);
  EXPECT_FALSE(s.bubble->activeSelf()) << "1.5 s after the first request";
}

TEST(DelayedDisabler, ShowingItAgainSwitchesItsTouchAreaOn) {
  BubbleScene s;
  s.area->SetEnabled(false);
  s.bubble->SetActive(false);
  // Showing the parent enables the disabler on the child as well, and the collider is on again
  // before a frame passes.
  s.bubble->SetActive(true);
  EXPECT_TRUE(s.area->enabled());
}

}  // namespace
}  // namespace lumevard
