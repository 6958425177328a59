#pragma once
#include "engine/math.h"

namespace engine {

// What an orthographic camera shows: `orthographicSize` × 2 world units of height around
// `center`, the width following the screen's aspect. Screen points are in pixels from the lower
// left corner, y upwards (where touches are reported); pixel points from the upper left corner,
// y downwards (how frames are stored).
struct CameraView {
  static constexpr float kDefaultOrthographicSize = 5.12f;  // 1024 reference pixels high

  Vector2 center;
  float orthographicSize = kDefaultOrthographicSize;
  int screenWidth = 1;
  int screenHeight = 1;

  float pixelsPerUnit() const { return static_cast<float>(screenHeight) / (2.f * orthographicSize); }
  float worldHeight() const { return 2.f * orthographicSize; }
  float worldWidth() const { return worldHeight() * static_cast<float>(screenWidth) / static_cast<float>(screenHeight); }

  Vector2 WorldToScreen(Vector2 world) const;
  Vector2 ScreenToWorld(Vector2 screen) const;
  Vector2 WorldToPixel(Vector2 world) const;
  Vector2 PixelToWorld(Vector2 pixel) const;
};

}  // namespace engine
