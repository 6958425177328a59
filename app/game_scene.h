#pragma once
#include <memory>
#include <vector>

#include "board/game_data.h"
#include "engine/scene.h"

namespace lumevard {

// Builds the game scene's manager object, which carries the managers of every subsystem, and
// hands it the built-in levels read from the level list file. Returns the manager object.
engine::Object* AssembleGameScene(engine::Scene& scene, std::vector<std::shared_ptr<GameData>> builtInLevels);

}  // namespace lumevard
