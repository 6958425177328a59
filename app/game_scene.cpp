#include "app/game_scene.h"

#include "board/game_data_manager.h"
#include "board/game_presets.h"

namespace lumevard {

engine::Object* AssembleGameScene(engine::Scene& scene, std::vector<std::shared_ptr<GameData>> builtInLevels) {
  engine::Object* manager = scene.CreateObject("Manager");
  manager->AddComponent<GamePresets>();
  manager->AddComponent<GameDataManager>()->gameData = std::move(builtInLevels);
  return manager;
}

}  // namespace lumevard
