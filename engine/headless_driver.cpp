/*
 * Runs a Runtime on a HeadlessBackend, feeding it through the static Input queue and advancing it
 * by fixed steps. Drag and Tap step after each report, so that every stage of the gesture gets a
 * frame of its own.
 */
#include "engine/headless_driver.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/sdl/png_writer.h"
#include "engine/time.h"

namespace engine {

HeadlessDriver::HeadlessDriver(int width, int height, float frameTime) : frameTime_(frameTime) {
  // Clock and input are static, so what an earlier driver left in them must go first.
  Time::Reset();
  Input::Reset();
  auto backend = std::make_unique<HeadlessBackend>(width, height);
  // Taken before the move below gives the backend away.
  backend_ = backend.get();
  runtime_.SetBackend(std::move(backend));
  runtime_.fixedFrameTime = frameTime;
}

void HeadlessDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) runtime_.Step(frameTime_);
}

void HeadlessDriver::Drag(Vector2 from, Vector2 to, int moveFrames) {
  TouchDown(from);
  Step();
  // Starting at 1 puts the last move exactly on `to`. With the down and up frames, 10 moves take
  // 12 frames.
  for (int i = 1; i <= moveFrames; ++i) {
    TouchMove(mathf::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moveFrames)));
    Step();
  }
  TouchUp(to);
  Step();
}

void HeadlessDriver::Tap(Vector2 world) {
  TouchDown(world);
  Step();
  TouchUp(world);
  Step();
}

void HeadlessDriver::PressKey(KeyCode key) {
  // Once both reports are applied, GetKeyDown is true for that frame while GetKey is already
  // false.
  Input::KeyDown(key);
  Input::KeyUp(key);
}

CameraView HeadlessDriver::view() const {
  CameraView v = Camera::MainView();
  v.screenWidth = backend_->canvas()->width();
  v.screenHeight = backend_->canvas()->height();
  return v;
}

bool HeadlessDriver::SaveScreenshot(const std::string& path) const { return WritePng(*backend_->canvas(), path); }

Color HeadlessDriver::PixelAt(Vector2 screen) const {
  const Canvas& canvas = *backend_->canvas();
  // Screen y counts upwards and canvas rows downwards: at height 1280, y 0 reads row 1279.
  return canvas.GetPixel(static_cast<int>(std::floor(screen.x)),
                         canvas.height() - 1 - static_cast<int>(std::floor(screen.y)));
}

}  // namespace engine
