/*
 * Drives a popup hint frame by frame through fade-in, bobbing, self-close and early stop. The
 * fixture builds the hint hidden, and each test shows it with SetActive and then steps the
 * headless driver, reading progress from the sprite's alpha, the position and the touch area.
 */
#include "board/swap_mini_popup_animator.h"

#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/headless_driver.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace lumevard {
namespace {

// A hint as the screens build one: a sprite, its text as its first child, a touch area.
class MiniPopupTest : public ::testing::Test {
 protected:
  MiniPopupTest() {
    engine::Scene& scene = driver.CreateScene();
    popup = scene.CreateObject("Hint");
    popup->transform().localPosition = {0, 0, -2};
    sprite = popup->AddComponent<engine::SpriteRenderer>();
    text = popup->CreateChild("Text")->AddComponent<engine::TextMesh>();
    area = popup->AddComponent<engine::BoxCollider>();
    animator = popup->AddComponent<SwapMiniPopupAnimator>();
    animator->fromPos = {1, 2, -2};
    animator->toPos = {1, 3, -2};
    // A straight line makes height tell time: half a second into the rise, y is 2.5.
    animator->easing = engine::Curve::Linear(0, 0, 1, 1);
    popup->SetActive(false);
    driver.Step();
  }
  // Steps whole frames at 60 a second. Adding a half rounds to the nearest, so 0.45 gives 27
  // frames even if the float product falls just short.
  void Seconds(float seconds) { driver.Step(static_cast<int>(seconds * 60 + 0.5f)); }

  engine::HeadlessDriver driver;
  engine::Object* popup = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::TextMesh* text = nullptr;
  engine::Collider* area = nullptr;
  SwapMiniPopupAnimator* animator = nullptr;
};

TEST_F(MiniPopupTest, LeftAloneItFadesInBobsAndClosesItselfAfterFiveSeconds) {
  popup->SetActive(true);
  // No frame has run yet, so activation itself must clear the alpha, or the hint would flash up
  // whole.
  EXPECT_EQ(sprite->color.a, 0);
  Seconds(0.25f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.05f);
  EXPECT_NEAR(text->color.a, 0.5f, 0.05f);
  Seconds(0.3f);
  EXPECT_EQ(sprite->color.a, 1);
  EXPECT_TRUE(area->enabled());
  // The bobbing: a second up, a second down, z kept.
  EXPECT_NEAR(popup->transform().localPosition.y, 2.55f, 0.05f);
  Seconds(0.45f);
  EXPECT_NEAR(popup->transform().localPosition.y, 3, 0.05f);
  // Two seconds in all: the rise to y 3 took the first, the way back to 2 the second.
  Seconds(1);
  EXPECT_NEAR(popup->transform().localPosition.y, 2, 0.05f);
  EXPECT_EQ(popup->transform().localPosition.z, -2);

  Seconds(3.1f);  // five seconds after it was shown
  EXPECT_FALSE(area->enabled()) << "its touch area is off while it fades out";
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_LT(sprite->color.a, 1);
  Seconds(0.5f);
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(MiniPopupTest, WithoutCloseDelayItStaysUntilItsOwnerStopsIt) {
  animator->closeDelay = 0;
  popup->SetActive(true);
  Seconds(10);
  EXPECT_TRUE(popup->activeSelf());
  animator->StopAnim();
  // The stop leaves the picture whole at first but turns touches off at once; the fade-out follows
  // over the next frames.
  EXPECT_EQ(sprite->color.a, 1);
  EXPECT_FALSE(area->enabled());
  Seconds(0.6f);
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(MiniPopupTest, AStopDuringTheFadeInFadesOutFromFullAndShowingAgainStartsAfresh) {
  popup->SetActive(true);
  Seconds(0.2f);
  animator->StopAnim();
  EXPECT_EQ(sprite->color.a, 1);
  Seconds(0.6f);
  EXPECT_FALSE(popup->activeSelf());

  // Hidden two seconds in, shown again a second later: a fresh fade-in and a fresh self-close.
  popup->SetActive(true);
  Seconds(2);
  popup->SetActive(false);
  Seconds(1);
  popup->SetActive(true);
  EXPECT_EQ(sprite->color.a, 0);
  // Had the first showing's timer lived on, it would have fired by now: three of its five seconds
  // were left at most when the hint was hidden.
  Seconds(4.5f);
  EXPECT_TRUE(area->enabled()) << "not yet five seconds since it was shown again";
  Seconds(0.6f);
  EXPECT_FALSE(area->enabled());
}

}  // namespace
}  // namespace lumevard
