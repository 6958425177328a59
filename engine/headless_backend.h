#pragma once
#include "engine/backend.h"
#include "engine/canvas.h"
#include "engine/scene_renderer.h"

namespace engine {

// Frames drawn into memory at a fixed size: no display, no audio device. Tests, benchmarks and
// `--headless` runs use it; input comes only from what is injected.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(int width, int height);

  // Takes effect from the next frame, as a resized window would.
  void Resize(int width, int height);

  void PollEvents(Runtime& runtime) override;
  void Draw(const std::vector<Scene*>& scenes) override;
  bool realTime() const override { return false; }
  const Canvas* canvas() const override { return &canvas_; }

 private:
  Canvas canvas_;
  SceneRenderer renderer_;
  int width_, height_;
};

}  // namespace engine
