#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "board/game_data.h"
#include "engine/scene.h"
#include "engine/scene_load_operation.h"

namespace lumevard {

// Builds the game scene's manager object, which carries the managers of every subsystem, and
// hands it the built-in levels read from the level list file; with a `dataFolder` also the
// player's profile, kept there. Returns the manager object.
engine::Object* AssembleGameScene(engine::Scene& scene, std::vector<std::shared_ptr<GameData>> builtInLevels,
                                  const std::filesystem::path& dataFolder = {});

// The whole game scene in the steps the loader builds it in, one per frame: the camera and the
// manager object, the sounds, then the screens.
std::vector<engine::SceneBuildStep> GameSceneBuildSteps(std::vector<std::shared_ptr<GameData>> builtInLevels,
                                                        std::filesystem::path dataFolder);

}  // namespace lumevard
