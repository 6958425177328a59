/*
 * Runs two small board components in a headless scene and reads back what they wrote. The scale
 * updater is judged as soon as its block is switched on, with no frame between; the arrow animator
 * after runs of frames, by the offsets in the AnchorObject beside it.
 */
#include <gtest/gtest.h>

#include "board/block_scale_updater.h"
#include "board/swap_arrow_animator.h"
#include "engine/camera.h"
#include "engine/headless_driver.h"
#include "engine/object.h"
#include "presentation/anchor_object.h"

namespace lumevard {
namespace {

TEST(BlockScaleUpdater, CancelsItsParentsScaleAndKeepsItsOwnUnderAParentOfScaleZero) {
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.CreateScene();
  engine::Object* board = scene.CreateObject("Board");
  engine::Object* block = board->CreateChild("Block");
  block->AddComponent<BlockScaleUpdater>();
  struct Case {
    float parentScale;
    float blockScale;
  } cases[] = {{0.5f, 2}, {1.25f, 0.8f}, {0, 0.8f}, {4, 0.25f}};
  for (const Case& c : cases) {
    // The block is off while the parent changes, and switching it on must bring in the new scale:
    // parent 4 gives 1 / 4 = 0.25. Parent 0 has no inverse and expects the 0.8 left by the case
    // before it, so the order of the cases matters.
    block->SetActive(false);
    board->transform().localScale = {c.parentScale, c.parentScale, 1};
    block->SetActive(true);
    EXPECT_FLOAT_EQ(block->transform().localScale.x, c.blockScale) << c.parentScale;
    EXPECT_FLOAT_EQ(block->transform().localScale.y, c.blockScale) << c.parentScale;
    EXPECT_EQ(block->transform().localScale.z, 1) << c.parentScale;
  }
}

TEST(SwapArrowAnimator, SwingsItsAnchorsOffsetsThereAndBackWhileShown) {
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.CreateScene("Game", false);
  auto* camera = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  engine::Object* arrow = scene.CreateObject("Arrow");
  auto* anchor = arrow->AddComponent<AnchorObject>(camera);
  anchor->viewOnUpdateInGame = true;
  auto* swing = arrow->AddComponent<SwapArrowAnimator>();
  swing->fromPos = {0, 0};
  swing->toPos = {0.5f, -1};
  swing->speed = 2;  // half a second each way
  scene.SetActive(true);
  // A frame lasts 1/60 s, so 30 make one way; the tolerances leave room for about one frame, 0.5 /
  // 30 = 0.017 in x.
  driver.Step(31);
  EXPECT_NEAR(anchor->xTransform, 0.5f, 0.02f);
  EXPECT_NEAR(anchor->yTransform, -1, 0.04f);
  EXPECT_NEAR(arrow->transform().position().x, 0.5f, 0.02f) << "the anchor carries the arrow";
  driver.Step(30);
  EXPECT_NEAR(anchor->xTransform, 0, 0.02f);

  arrow->SetActive(false);
  const float stoppedAt = anchor->xTransform;
  driver.Step(10);
  EXPECT_EQ(anchor->xTransform, stoppedAt);
}

}  // namespace
}  // namespace lumevard
