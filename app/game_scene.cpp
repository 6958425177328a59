#include "app/game_scene.h"

#include "board/game_data_manager.h"
#include "board/game_presets.h"
#include "presentation/custom_input_manager.h"
#include "presentation/theme_handler.h"
#include "presentation/theme_presets.h"

namespace lumevard {

engine::Object* AssembleGameScene(engine::Scene& scene, std::vector<std::shared_ptr<GameData>> builtInLevels) {
  engine::Object* manager = scene.CreateObject("Manager");
  manager->AddComponent<GamePresets>();
  manager->AddComponent<GameDataManager>()->gameData = std::move(builtInLevels);
  manager->AddComponent<CustomInputManager>();
  // The themes before their handler, which takes the first one when it is created.
  manager->AddComponent<ThemeContainer>(BuiltInThemePresets());
  manager->AddComponent<ThemeHandler>();
  return manager;
}

}  // namespace lumevard
