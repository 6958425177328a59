#include "screens/scene_loader.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/text_mesh.h"

namespace lumevard {

std::string SceneLoader::ProgressLabel(float progress) {
  char label[32];
  std::snprintf(label, sizeof label, "%.1f%%", static_cast<double>(progress) * 100.0);
  return label;
}

void SceneLoader::Start() { StartRoutine(LoadGameScene()); }

void SceneLoader::Show(const std::string& label) const {
  if (progressText) progressText->text = label;
}

// The engine stops the progress at 0.9 while activation is held back: the game scene takes over
// only after "done" has been shown.
engine::Routine SceneLoader::LoadGameScene() {
  engine::Runtime* runtime = engine::Runtime::Current();
  if (!runtime) {
    engine::Log::Error("Loader: there is no runtime to load the game scene in");
    co_return;
  }
  const auto operation = runtime->LoadSceneAsync(gameSceneName, std::move(gameSceneSteps));
  operation->allowSceneActivation = false;
  while (!operation->isDone()) {
    Show(ProgressLabel(operation->progress()));
    if (operation->progress() >= 0.9f) {
      Show("done");
      co_await engine::EndOfFrame{};
      operation->allowSceneActivation = true;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace lumevard
