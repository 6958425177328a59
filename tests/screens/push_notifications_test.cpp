/*
 * Starts the game scene, lets it reach the home screen and compares the set-up calls recorded by
 * the push service with an expected list in order. It then opens a notification and checks that
 * the home screen stays and the record has not grown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_scene_run.h"
#include "platform/push_service.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using platform::PushService;
using screens_testing::GameSceneRun;

TEST(PushNotifications, TheGameRegistersOnceAndAnOpenedNotificationChangesNothing) {
  // The service is reached through static calls, so the test clears it before the game starts and
  // again at the end.
  PushService::Reset();
  testing_support::TempDir dir;
  GameSceneRun run(dir.path());
  ASSERT_TRUE(run.StepUntilHome());
  run.driver.Step(60);
  const std::vector<std::string> steps = {"start init a4d2c690-5e1b-4f3a-9d08-e62b05fa18d4", "opened handler",
                                          "end init", "in-focus display 2"};
  EXPECT_EQ(PushService::SetUpSteps(), steps);
  EXPECT_EQ(PushService::inFocusDisplay(), PushService::InFocusDisplay::NOTIFICATION)
      << "a notification that comes while the game is in front shows as a system notification";

  ASSERT_TRUE(PushService::Open({"n1", R"({"week": "new"})"}));
  run.driver.Step(60);
  EXPECT_TRUE(run.switcher()->ScreenObject(ScreenType::HOME)->activeSelf());
  EXPECT_FALSE(run.switcher()->IsTransitionRunning());
  // An equal list means that opening the notification repeated no set-up step.
  EXPECT_EQ(PushService::SetUpSteps(), steps);
  PushService::Reset();
}

}  // namespace
}  // namespace lumevard
