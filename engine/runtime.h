#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/event.h"
#include "engine/scene.h"
#include "engine/scene_load_operation.h"

namespace engine {

// Owns the scenes and the frame loop. Frame order, fixed: activation of scenes built in the
// background → poll events and input → touch dispatch → Update → resumed routines and delayed
// calls → LateUpdate → end-of-frame waits and events → main-thread queue → one step of each scene
// being built → draw.
class Runtime {
 public:
  Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // The runtime of this process (the last one made); null when there is none.
  static Runtime* Current();

  Scene& CreateScene(std::string name, bool active = true);
  void UnloadScene(Scene& scene);
  // Builds a scene in the background, a step per frame; a step that throws is logged and
  // skipped. Activation happens at the start of the first frame after the last step in which
  // allowSceneActivation is set.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name, std::vector<SceneBuildStep> steps,
                                                     LoadSceneMode mode = LoadSceneMode::SINGLE);
  std::vector<Scene*> scenes() const;

  void SetBackend(std::unique_ptr<Backend> backend);
  Backend* backend() const { return backend_.get(); }

  // Runs between input polling and Update (the game's touch dispatcher).
  void SetTouchDispatcher(std::function<void()> dispatcher) { touchDispatcher_ = std::move(dispatcher); }
  Event<> onEndOfFrame;

  // One frame of the given real duration.
  void Step(float unscaledSeconds);
  // Frames until Quit: paced to targetFrameRate in real time, or at fixedFrameTime when set.
  void Run();
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  int targetFrameRate = 60;
  float fixedFrameTime = 0;  // > 0: every frame advances by exactly this much
  int maxFrames = 0;         // > 0: Run stops after this many frames

  // How long the last frame took: everything before the draw, and the draw, in real time and in
  // this thread's CPU time (which a busy machine disturbs less).
  struct FrameTimings {
    double updateSeconds = 0;
    double drawSeconds = 0;
    double drawCpuSeconds = 0;
  };
  const FrameTimings& lastFrameTimings() const { return timings_; }

 private:
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Backend> backend_;
  void ActivateBuiltScenes();
  void RunBuildSteps();

  std::function<void()> touchDispatcher_;
  std::vector<std::shared_ptr<SceneLoadOperation>> loading_;
  FrameTimings timings_;
  bool quit_ = false;
};

}  // namespace engine
