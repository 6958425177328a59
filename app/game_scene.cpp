#include "app/game_scene.h"

#include "board/board_grid.h"
#include "board/game_data_manager.h"
#include "board/game_presets.h"
#include "board/game_screen_builder.h"
#include "board/main_game_manager.h"
#include "engine/screen.h"
#include "presentation/custom_input_manager.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_presets.h"
#include "screens/game_screens_handler.h"

namespace lumevard {

engine::Object* AssembleGameScene(engine::Scene& scene, std::vector<std::shared_ptr<GameData>> builtInLevels) {
  engine::Object* manager = scene.CreateObject("Manager");
  // The managers find each other and their scene objects when they wake: only once all is set.
  manager->SetActive(false);
  manager->AddComponent<GamePresets>();
  manager->AddComponent<GameDataManager>()->gameData = std::move(builtInLevels);
  manager->AddComponent<CustomInputManager>();
  // The themes before their handler, which takes the first one when it is created.
  manager->AddComponent<ThemeContainer>(BuiltInThemePresets());
  manager->AddComponent<ThemeHandler>();
  auto* screens = manager->AddComponent<GameScreensHandler>();
  auto* board = manager->AddComponent<MainGameManager>();
  screens->gameScreen =
      BuildGameScreen(scene, *board, ReferenceViewWidth(engine::Screen::width, engine::Screen::height));
  manager->SetActive(true);
  return manager;
}

}  // namespace lumevard
