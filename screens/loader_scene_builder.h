#pragma once
#include <vector>

#include "engine/scene_load_operation.h"

namespace engine {
class Scene;
}

namespace lumevard {

// The loader scene, the first the game shows: the logo and the progress of building the game
// scene from `gameSceneSteps`, which then replaces it.
void BuildLoaderScene(engine::Scene& scene, std::vector<engine::SceneBuildStep> gameSceneSteps);

}  // namespace lumevard
