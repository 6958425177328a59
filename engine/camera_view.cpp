/*
 * Converts points between world units and the two pixel spaces, with one scale for both axes. The
 * pixel-point methods go through the screen-point ones and flip y about the screen height.
 */
#include "engine/camera_view.h"

namespace engine {

Vector2 CameraView::WorldToScreen(Vector2 world) const {
  const float ppu = pixelsPerUnit();
  // At height 1024 and size 5.12 the scale is 100, so one unit right of the centre lands 100
  // pixels right of the middle.
  return {(world.x - center.x) * ppu + static_cast<float>(screenWidth) * 0.5f,
          (world.y - center.y) * ppu + static_cast<float>(screenHeight) * 0.5f};
}

Vector2 CameraView::ScreenToWorld(Vector2 screen) const {
  const float ppu = pixelsPerUnit();
  return {(screen.x - static_cast<float>(screenWidth) * 0.5f) / ppu + center.x,
          (screen.y - static_cast<float>(screenHeight) * 0.5f) / ppu + center.y};
}

Vector2 CameraView::WorldToPixel(Vector2 world) const {
  const Vector2 s = WorldToScreen(world);
  return {s.x, static_cast<float>(screenHeight) - s.y};
}

Vector2 CameraView::PixelToWorld(Vector2 pixel) const {
  return ScreenToWorld({pixel.x, static_cast<float>(screenHeight) - pixel.y});
}

}  // namespace engine
