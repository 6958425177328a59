/*
 * Checks the lifetime of the single GameDataManager and the process-wide settings GamePresets
 * applies. The fixture's scene is active, so a component takes effect as soon as it is added; in
 * an inactive scene that waits until the scene starts.
 */
#include <gtest/gtest.h>

#include "board/game_data_manager.h"
#include "board/game_presets.h"
#include "engine/application.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace lumevard {
namespace {

class GameDataManagerTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;
  engine::Scene& scene = runtime.CreateScene("Game");
};

// The later instance gives way and takes its object and children with it, so refCount stays at 1.
// Destroying the first clears both the instance and the count, which leaves room for a new
// manager.
TEST_F(GameDataManagerTest, ASecondInstanceDestroysItsObjectAndTheFirstStays) {
  engine::Object* first = scene.CreateObject("Manager");
  auto* manager = first->AddComponent<GameDataManager>();
  EXPECT_EQ(GameDataManager::Instance(), manager);

  engine::Object* second = scene.CreateObject("Second manager");
  engine::Object* child = second->CreateChild("child");
  second->AddComponent<GameDataManager>();
  EXPECT_TRUE(second->destroyed());
  EXPECT_TRUE(child->destroyed()) << "the whole object goes";
  EXPECT_EQ(scene.rootCount(), 1);
  EXPECT_EQ(GameDataManager::Instance(), manager);
  EXPECT_EQ(GameDataManager::refCount, 1);

  first->Destroy();
  EXPECT_EQ(GameDataManager::Instance(), nullptr);
  EXPECT_EQ(GameDataManager::refCount, 0);
}

// This delay lets a loading scene be assembled without claiming the instance early. Unloading the
// scene releases it again.
TEST_F(GameDataManagerTest, AnInstanceInASceneBeingBuiltCountsOnlyOnceTheSceneStarts) {
  engine::Scene& loading = runtime.CreateScene("Loading", false);
  auto* manager = loading.CreateObject("Manager")->AddComponent<GameDataManager>();
  EXPECT_EQ(GameDataManager::Instance(), nullptr);
  loading.SetActive(true);
  EXPECT_EQ(GameDataManager::Instance(), manager);
  runtime.UnloadScene(loading);
  EXPECT_EQ(GameDataManager::Instance(), nullptr);
}

TEST_F(GameDataManagerTest, GamePresetsSilenceTheLogAllowOneTouchAskForSixtyFramesPerSecondAndKeepTheScreenAwake) {
  // Starts from values other than the expected ones, so the checks show that the presets changed
  // them.
  runtime.targetFrameRate = 30;
  engine::Application::SetKeepScreenAwake(false);
  scene.CreateObject("Manager")->AddComponent<GamePresets>();
  EXPECT_FALSE(engine::Log::enabled());
  EXPECT_EQ(runtime.targetFrameRate, 60);
  EXPECT_TRUE(engine::Application::keepScreenAwake());

  engine::Input::PointerDown(0, {10, 10});
  engine::Input::PointerDown(1, {50, 50});
  // Touches are counted per frame, so both presses are fed in before the frame begins.
  engine::Input::BeginFrame();
  EXPECT_EQ(engine::Input::touchCount(), 1) << "a second finger makes no second touch";

  // These settings are static and outlast the fixture, so they are put back for later tests.
  engine::Input::Reset();
  engine::Application::SetKeepScreenAwake(false);
  engine::Log::SetEnabled(true);
}

}  // namespace
}  // namespace lumevard
