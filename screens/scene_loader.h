#pragma once
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/scene_load_operation.h"

namespace engine {
class TextMesh;
}

namespace lumevard {

// The loader scene's one component: builds the game scene in the background, shows how far it
// has come, and lets it replace the loader scene once it is built.
class SceneLoader : public engine::Behaviour {
 public:
  // Set in the scene.
  engine::TextMesh* progressText = nullptr;
  std::string gameSceneName = "Game";
  std::vector<engine::SceneBuildStep> gameSceneSteps;  // one per frame

  // The label for a load's progress (0..1): a percentage with one decimal.
  static std::string ProgressLabel(float progress);

 protected:
  void Start() override;

 private:
  engine::Routine LoadGameScene();
  void Show(const std::string& label) const;
};

}  // namespace lumevard
