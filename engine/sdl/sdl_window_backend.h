#pragma once
#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/canvas.h"
#include "engine/scene_renderer.h"

namespace engine {

struct WindowSize {
  int width = 0, height = 0;
  constexpr bool operator==(const WindowSize&) const = default;
};

// The asked size, shrunk (keeping its shape) until it fits in nine tenths of the desktop.
WindowSize FitWindowToDesktop(WindowSize wanted, WindowSize desktop);

// A resizable desktop window on SDL2. Frames are drawn by the engine's own canvas (exactly as
// headless) and shown on the window's own surface, only what changed and only when it did.
class SdlWindowBackend : public Backend {
 public:
  // Null (with a log line) when no window can be opened. With fitToDesktop the size shrinks to
  // fit a small desktop.
  static std::unique_ptr<SdlWindowBackend> Create(const std::string& title, WindowSize size, bool fitToDesktop);
  ~SdlWindowBackend() override;

  void PollEvents(Runtime& runtime) override;
  void Draw(const std::vector<Scene*>& scenes) override;
  bool realTime() const override { return true; }
  const Canvas* canvas() const override { return &canvas_; }

 private:
  void FollowTextInput(int windowWidth, int windowHeight);
  SdlWindowBackend();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Canvas canvas_;
  SceneRenderer renderer_;
};

}  // namespace engine
