/*
 * Checks a page that fades its sprites and texts in when it is enabled and out on Play(false),
 * relative to the alphas they were built with. PageScene keeps the page hidden until a test shows
 * it; the tests then step quarter-second frames and read the alphas, the playing flag and the
 * manager's allowInput. Other transitions use that switch too, so the tests also check when the
 * fade takes it, gives it back or leaves it alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/headless_driver.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "presentation/custom_input_manager.h"
#include "presentation/fade_group_animator.h"
#include "support/log_capture.h"

namespace lumevard {
namespace {

// Quarter-second frames with a speed of 1: the progress runs 0.25, 0.5, 0.75, 1 exactly.
constexpr float kFrame = 0.25f;
constexpr float kSpriteAlpha = 0.6f;

// A page with a half-transparent sprite and a text, hidden until a test shows it; the touch
// dispatcher sits on the manager.
class PageScene {
 public:
  explicit PageScene(float speed = 1) {
    input = scene.CreateObject("Manager")->AddComponent<CustomInputManager>();
    page = scene.CreateObject("Page");
    sprite = page->CreateChild("Back")->AddComponent<engine::SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.8f, kSpriteAlpha};
    text = page->CreateChild("Title")->AddComponent<engine::TextMesh>();
    fade = page->AddComponent<FadeGroupAnimator>(speed);
    fade->spriteRenderers = {sprite};
    fade->textMeshes = {text};
    fade->disableInputDuringAnim = true;
    // Hidden before the scene is activated, so that the fade in does not start until a test shows
    // the page.
    page->SetActive(false);
    scene.SetActive(true);
    driver.Step();
  }
  ~PageScene() { engine::Time::timeScale = 1; }

  engine::HeadlessDriver driver{360, 640, kFrame};
  engine::Scene& scene = driver.CreateScene("Game", false);
  CustomInputManager* input = nullptr;
  engine::Object* page = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::TextMesh* text = nullptr;
  FadeGroupAnimator* fade = nullptr;
};

TEST(FadeGroupAnimator, EnablingFadesInToTheBuiltAlphasAFrameAfterHidingThem) {
  PageScene s;
  s.page->SetActive(true);
  std::vector<float> spriteAlphas{s.sprite->color.a}, textAlphas{s.text->color.a};
  // The full alpha is reached in the fourth frame, yet at the top of the fifth round the fade
  // still plays and holds the input: its last step is shown before it ends.
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_TRUE(s.fade->isPlaying) << "frame " << frame;
    EXPECT_FALSE(s.input->allowInput) << "frame " << frame;
    s.driver.Step();
    spriteAlphas.push_back(s.sprite->color.a);
    textAlphas.push_back(s.text->color.a);
  }
  const float a = kSpriteAlpha;
  EXPECT_EQ(spriteAlphas, (std::vector<float>{0, 0.25f * a, 0.5f * a, 0.75f * a, a, a}));
  EXPECT_EQ(textAlphas, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 1}));
  EXPECT_FLOAT_EQ(s.sprite->color.b, 0.8f) << "only the alpha fades";
  s.driver.Step();
  EXPECT_FALSE(s.fade->isPlaying);
  EXPECT_TRUE(s.input->allowInput);
  EXPECT_TRUE(s.page->activeSelf());
}

TEST(FadeGroupAnimator, AFadeOutRunsFromTheBuiltAlphasAndHidesThePage) {
  PageScene s;
  s.page->SetActive(true);
  s.driver.Step(2);
  s.fade->reverseDelay = 0.5f;
  s.fade->Play(false);
  s.driver.Step(2);
  // The delay of 0.5 s takes both quarter-second frames, and the first fade step falls in the
  // frame that ends it: 1 - 0.25 = 0.75. Starting from the 0.5 that the fade in had reached would
  // give less.
  EXPECT_FLOAT_EQ(s.text->color.a, 0.75f) << "after its delay, from the built alpha";
  s.driver.Step(3);
  EXPECT_FLOAT_EQ(s.sprite->color.a, 0);
  EXPECT_TRUE(s.page->activeSelf()) << "the last step shows for a frame";
  s.driver.Step();
  EXPECT_FALSE(s.page->activeSelf());
  EXPECT_FALSE(s.fade->isPlaying);
  EXPECT_TRUE(s.input->allowInput);
}

TEST(FadeGroupAnimator, WithoutDisableThisObjAFadedOutPageStaysActive) {
  PageScene s;
  s.fade->disableThisObj = false;
  s.page->SetActive(true);
  s.fade->Play(false);
  s.driver.Step(6);
  EXPECT_TRUE(s.page->activeSelf());
  EXPECT_FLOAT_EQ(s.sprite->color.a, 0);
}

TEST(FadeGroupAnimator, StandsStillAtTimeScaleZero) {
  PageScene s;
  s.page->SetActive(true);
  s.driver.Step();
  engine::Time::timeScale = 0;
  s.driver.Step(10);
  EXPECT_FLOAT_EQ(s.text->color.a, 0.25f);
  EXPECT_TRUE(s.fade->isPlaying);
  engine::Time::timeScale = 1;
  s.driver.Step();
  // Carries on from 0.25 by one step, with no jump for the frames that stood still.
  EXPECT_FLOAT_EQ(s.text->color.a, 0.5f);
}

TEST(FadeGroupAnimator, HidingThePageMidFadeGivesTheInputBack) {
  PageScene s;
  s.page->SetActive(true);
  s.driver.Step(2);
  ASSERT_FALSE(s.input->allowInput);
  s.page->SetActive(false);
  // Given back by the hiding itself, before a frame passes; the six frames after it check that
  // nothing left of the fade changes the switch again.
  EXPECT_TRUE(s.input->allowInput);
  EXPECT_FALSE(s.fade->isPlaying);
  s.driver.Step(6);
  EXPECT_TRUE(s.input->allowInput);
}

TEST(FadeGroupAnimator, HidingAPageThatTookNoInputLeavesTheSwitchToItsOwner) {
  PageScene s;
  s.fade->disableInputDuringAnim = false;
  s.page->SetActive(true);
  s.driver.Step();
  s.input->allowInput = false;  // another transition holds it
  s.page->SetActive(false);
  EXPECT_FALSE(s.input->allowInput);
}

TEST(FadeGroupAnimator, ASpeedOfZeroIsRefusedAndItsFadesEndAtOnce) {
  // Must exist before the page, since the error it counts is logged while the page is built.
  testing_support::LogCapture log;
  PageScene s(0);
  EXPECT_EQ(log.Errors().size(), 1u) << "refused as the page is built";
  s.page->SetActive(true);
  // With a speed of 0 the fade in goes straight to its end, so no frame is stepped here or for the
  // fade out below.
  EXPECT_FLOAT_EQ(s.sprite->color.a, kSpriteAlpha);
  EXPECT_FALSE(s.fade->isPlaying);
  EXPECT_TRUE(s.input->allowInput);
  s.fade->Play(false);
  EXPECT_FALSE(s.page->activeSelf());
  EXPECT_TRUE(s.input->allowInput);
}

TEST(FadeGroupAnimator, OnAnInactivePageNothingStarts) {
  PageScene s;
  // The page has not been shown yet, so the request has to leave the alphas and the input switch
  // as they were built.
  s.fade->Play(false);
  EXPECT_FALSE(s.fade->isPlaying);
  EXPECT_TRUE(s.input->allowInput);
  EXPECT_FLOAT_EQ(s.sprite->color.a, kSpriteAlpha);
}

}  // namespace
}  // namespace lumevard
