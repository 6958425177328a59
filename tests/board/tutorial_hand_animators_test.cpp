#include <gtest/gtest.h>

#include "board/tutorial_hand_animators.h"
#include "engine/headless_driver.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"

namespace lumevard {
namespace {

constexpr float kFrame = engine::HeadlessDriver::kFrameTime;

// A hand hint on a scene of its own: the container with the animator, the hand it moves, and the
// picture whose alpha it fades. The curves are straight lines, so the pose tells the progress.
// Built inactive, as a builder's scene is; Start() shows it.
template <class Animator>
class HandScene {
 public:
  HandScene() {
    container = scene.CreateObject("Hand Container");
    engine::Object* hand = container->CreateChild("Hand");
    hand->transform().localPosition = {0, 0, 0.25f};
    hand->transform().localScale = {1, 1, 0.5f};
    animator = container->AddComponent<Animator>();
    animator->animObj = &hand->transform();
    animator->handSR = hand->AddComponent<engine::SpriteRenderer>();
    animator->handSR->color = {0.2f, 0.4f, 0.6f, 1};
    animator->easing = engine::Curve::Linear(0, 0, 1, 1);
    animator->fadeEasing = engine::Curve::Linear(0, 0, 1, 1);
    animator->delay = 0.5f;
    animator->loopDelay = 0.25f;
  }
  void Start() { scene.SetActive(true); }
  engine::Transform& hand() { return *animator->animObj; }
  float alpha() const { return animator->handSR->color.a; }

  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.CreateScene("Hand", false);
  engine::Object* container = nullptr;
  Animator* animator = nullptr;
};

TEST(TutorialHandAnimators, TheMovingHandStartsUnseenAtItsStartWaitsItsDelayThenMovesAndLoops) {
  HandScene<TutorialHandFadeAndPositionAnimator> s;
  s.animator->fromPos = {-1, 2, 9};
  s.animator->toPos = {3, -2, 9};
  s.Start();
  s.driver.Step();
  EXPECT_FLOAT_EQ(s.hand().localPosition.x, -1);
  EXPECT_FLOAT_EQ(s.hand().localPosition.z, 9) << "the start pose is taken whole";
  EXPECT_FLOAT_EQ(s.alpha(), 0);
  EXPECT_FLOAT_EQ(s.animator->handSR->color.r, 0.2f) << "only the alpha fades";

  s.driver.Step(static_cast<int>(0.5f / kFrame) - 2);
  EXPECT_FLOAT_EQ(s.hand().localPosition.x, -1) << "still waiting its delay";
  // Half a second of progress at 2 a second reaches the far end, shown for a frame.
  s.driver.Step(static_cast<int>(0.5f / kFrame) + 2);
  EXPECT_NEAR(s.hand().localPosition.x, 3, 1e-4);
  EXPECT_NEAR(s.hand().localPosition.y, -2, 1e-4);
  EXPECT_NEAR(s.alpha(), 1, 1e-4);
  s.driver.Step(static_cast<int>(0.25f / kFrame) - 2);
  EXPECT_NEAR(s.hand().localPosition.x, 3, 1e-4) << "waiting between two runs";
  s.driver.Step(6);
  EXPECT_LT(s.hand().localPosition.x, 0) << "the next run starts over";
  EXPECT_LT(s.alpha(), 0.3f);
}

TEST(TutorialHandAnimators, TheGrowingHandKeepsItsDepthAndStandsStillWhileTimeIsStopped) {
  HandScene<TutorialHandFadeAndScaleAnimator> s;
  s.animator->fromScale = {2, 2, 3};
  s.animator->toScale = {1, 1, 7};
  s.animator->delay = 0;
  s.Start();
  s.driver.Step(8);
  const float midway = s.hand().localScale.x;
  EXPECT_GT(midway, 1);
  EXPECT_LT(midway, 2);
  EXPECT_FLOAT_EQ(s.hand().localScale.z, 3) << "z is the start pose's and stays";
  engine::Time::timeScale = 0;
  s.driver.Step(30);
  engine::Time::timeScale = 1;
  EXPECT_FLOAT_EQ(s.hand().localScale.x, midway);
}

TEST(TutorialHandAnimators, ShownAgainTheHandStartsOverAndHiddenItStops) {
  HandScene<TutorialHandFadeAndPositionAnimator> s;
  s.animator->fromPos = {0, 0, 0};
  s.animator->toPos = {4, 0, 0};
  s.animator->delay = 0;
  s.Start();
  s.driver.Step(20);
  ASSERT_GT(s.hand().localPosition.x, 1);
  s.container->SetActive(false);
  s.driver.Step(5);
  s.container->SetActive(true);
  // Without a delay the first step is taken at once.
  EXPECT_NEAR(s.hand().localPosition.x, 4 * 2 * kFrame, 1e-4) << "shown again, it starts over";
  EXPECT_NEAR(s.alpha(), 2 * kFrame, 1e-4);
  s.animator->Stop();
  const float stoppedAt = s.hand().localPosition.x;
  s.driver.Step(20);
  EXPECT_FLOAT_EQ(s.hand().localPosition.x, stoppedAt) << "stopped where it stood";
  EXPECT_FLOAT_EQ(s.animator->Lerp(2, 6, 0.25f), 3);
}

}  // namespace
}  // namespace lumevard
