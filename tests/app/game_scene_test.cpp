/*
 * Builds the game scene from the shipped level list and checks that one "Manager" object carries
 * the presets, the level data, the input and the theme components. Control runs from reading the
 * file through AssembleGameScene, and the checks then go through the components' static instances.
 */
#include <gtest/gtest.h>

#include "app/game_scene.h"
#include "board/game_data_manager.h"
#include "board/game_presets.h"
#include "board/level_list_file.h"
#include "engine/assets_path.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "presentation/custom_input_manager.h"
#include "presentation/theme_handler.h"

namespace lumevard {
namespace {

TEST(GameSceneTest, TheManagerObjectCarriesTheShippedLevelsAndThePresets) {
  LevelListReading reading = ReadLevelListFile(LevelListFilePath(engine::AssetsFolder()));
  ASSERT_EQ(reading.error, "");
  // Taken before the list is moved into the scene below. It is a shared pointer, so the later
  // comparison is one of identity and fails if the manager holds copies of equal records.
  const auto firstLevel = reading.levels.front();
  engine::Runtime runtime;
  engine::Object* manager = AssembleGameScene(runtime.CreateScene("Game"), std::move(reading.levels));
  EXPECT_NE(manager->GetComponent<GamePresets>(), nullptr);
  ASSERT_NE(GameDataManager::Instance(), nullptr);
  EXPECT_EQ(GameDataManager::Instance()->object().name, "Manager");
  ASSERT_FALSE(GameDataManager::Instance()->gameData.empty());
  EXPECT_EQ(GameDataManager::Instance()->gameData.front(), firstLevel) << "the records are shared, not copied";
  EXPECT_EQ(&CustomInputManager::Instance()->object(), manager);
  ASSERT_NE(ThemeHandler::Instance(), nullptr);
  EXPECT_EQ(&ThemeHandler::Instance()->object(), manager);
  EXPECT_EQ(ThemeHandler::Instance()->currentTheme->themeId, "TH001");
  // The presets switch the process-wide log off; later tests get it back on.
  engine::Log::SetEnabled(true);
}

}  // namespace
}  // namespace lumevard
