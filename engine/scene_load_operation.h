#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Runtime;
class Scene;

// One piece of building a scene (a builder of a screen, a manager object).
using SceneBuildStep = std::function<void(Scene&)>;

enum class LoadSceneMode {
  SINGLE,    // the loaded scene replaces every other scene when it is activated
  ADDITIVE,  // it joins them
};

// A scene built in the background, one step per frame while the other scenes run, then
// activated at the start of a frame. Its objects get no lifecycle calls until then.
class SceneLoadOperation {
 public:
  // Cleared: the built scene waits, inactive, until it is set again.
  bool allowSceneActivation = true;

  // The share of steps run, times 0.9, while building or waiting; 1 once activated.
  float progress() const;
  bool isDone() const { return done_; }
  Scene& scene() const { return *scene_; }

 private:
  friend class Runtime;
  Scene* scene_ = nullptr;
  std::vector<SceneBuildStep> steps_;
  std::size_t stepsRun_ = 0;
  LoadSceneMode mode_ = LoadSceneMode::SINGLE;
  bool done_ = false;
};

}  // namespace engine
