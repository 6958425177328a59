/*
 * Plays a guest through the whole game scene on the level screen. Choosing challenge play in the
 * playmode popup brings up the sign-in popup, which then goes away through its close button or a
 * successful sign-in result. All steps share one scene, so each starts from what the step before
 * it left.
 */
#include <gtest/gtest.h>

#include "engine/object.h"
#include "game_scene_run.h"
#include "presentation/settings_manager.h"
#include "screens/level_manager.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using screens_testing::GameSceneRun;

TEST(LevelSignInPopup, AGuestWhoTakesChallengePlayIsAskedToSignInAndOnlyASuccessOrCloseEndsIt) {
  testing_support::TempDir dir;
  GameSceneRun run(dir.path());
  ASSERT_TRUE(run.StepUntilHome());
  GameScreensHandler* sh = run.switcher();
  LevelManager& levels = *sh->levelMan;
  levels.LevelTypeSelected(0);
  sh->ChangeScreen(ScreenType::HOME, ScreenType::LEVEL);
  run.driver.Step(60);
  const auto tap = [&](engine::Object* button) {
    ASSERT_NE(button, nullptr);
    run.driver.Tap(button->transform().position().xy());
    run.driver.Step(5);
  };

  sh->playmodePopup->SetActive(true);
  tap(sh->playmodePopup->FindChild("Panel/Challenge Button"));
  EXPECT_EQ(sh->GetComponent<SettingsManager>()->playmode, 1);
  EXPECT_TRUE(levels.timeAndMovePanels->activeSelf());
  ASSERT_TRUE(levels.levelSignInPopup->activeSelf());
  tap(levels.levelSignInPopup->FindChild("Panel/Close Button"));
  EXPECT_FALSE(levels.levelSignInPopup->activeSelf());

  levels.levelSignInPopup->SetActive(true);
  // The outcome is handed straight to the level manager, so no account is needed. The failure goes
  // first because the success hides the popup.
  levels.SignInCompleted(false);
  EXPECT_TRUE(levels.levelSignInPopup->activeSelf()) << "a failed sign-in leaves the popup for another try";
  levels.SignInCompleted(true);
  EXPECT_FALSE(levels.levelSignInPopup->activeSelf());
}

}  // namespace
}  // namespace lumevard
