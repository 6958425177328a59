#pragma once
#include <string>

#include "engine/camera_view.h"
#include "engine/headless_backend.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/runtime.h"

namespace engine {

// Drives a runtime on the headless backend at a fixed frame time: what tests and benchmarks of
// every folder use to build real scenes, step frames and look at the result.
// Screen points are pixels from the lower left corner, y upwards, as touches report them.
class HeadlessDriver {
 public:
  static constexpr float kFrameTime = 1.f / 60.f;

  // Starts from a clean clock and no input.
  explicit HeadlessDriver(int width = 720, int height = 1280, float frameTime = kFrameTime);
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  Runtime& runtime() { return runtime_; }
  HeadlessBackend& backend() { return *backend_; }
  Scene& CreateScene(std::string name = "Game", bool active = true) { return runtime_.CreateScene(std::move(name), active); }

  // Runs frames of the fixed frame time.
  void Step(int frames = 1);

  // The main camera's view (or the default one) at the backend's size.
  CameraView view() const;
  Vector2 WorldToScreen(Vector2 world) const { return view().WorldToScreen(world); }
  Vector2 ScreenToWorld(Vector2 screen) const { return view().ScreenToWorld(screen); }

  // Touches at world points (through the main camera) or at screen points. Each reaches the
  // game at the next frame; `pointer` 0 is the mouse.
  void TouchDown(Vector2 world, int pointer = 0) { TouchDownScreen(WorldToScreen(world), pointer); }
  void TouchMove(Vector2 world, int pointer = 0) { TouchMoveScreen(WorldToScreen(world), pointer); }
  void TouchUp(Vector2 world, int pointer = 0) { TouchUpScreen(WorldToScreen(world), pointer); }
  void TouchDownScreen(Vector2 screen, int pointer = 0) { Input::PointerDown(pointer, screen); }
  void TouchMoveScreen(Vector2 screen, int pointer = 0) { Input::PointerMove(pointer, screen); }
  void TouchUpScreen(Vector2 screen, int pointer = 0) { Input::PointerUp(pointer, screen); }
  // As when the window loses the focus: every touch in progress is cancelled.
  void CancelTouches() { Input::CancelPointers(); }
  // Down at `from` and a frame; `moveFrames` frames moving evenly to `to`; up there and a frame.
  void Drag(Vector2 from, Vector2 to, int moveFrames = 10);
  // Down, a frame, up, a frame.
  void Tap(Vector2 world);
  // Down and up before the next frame.
  void PressKey(KeyCode key);
  void Type(std::string utf8) { Input::TextTyped(std::move(utf8)); }
  // An input method's composition in progress, as a window reports it before the text is chosen.
  void Compose(std::string utf8) { Input::TextComposed(std::move(utf8)); }

  // The last drawn frame.
  bool SaveScreenshot(const std::string& path) const;
  Color PixelAt(Vector2 screen) const;
  Color PixelAtWorld(Vector2 world) const { return PixelAt(WorldToScreen(world)); }

 private:
  Runtime runtime_;
  HeadlessBackend* backend_;
  float frameTime_;
};

}  // namespace engine
