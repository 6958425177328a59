#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/event.h"
#include "engine/scene.h"

namespace engine {

// Owns the scenes and the frame loop. Frame order, fixed: poll events and input → touch dispatch
// → Update → resumed routines and delayed calls → LateUpdate → end-of-frame waits and events →
// main-thread queue → draw.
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

 private:
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Backend> backend_;
  std::function<void()> touchDispatcher_;
  bool quit_ = false;
};

}  // namespace engine
