#include "engine/time.h"

namespace engine {

void Time::Advance(float unscaledSeconds) {
  if (unscaledSeconds < 0) unscaledSeconds = 0;
  const float scale = timeScale < 0 ? 0 : timeScale;
  unscaledDeltaTime = unscaledSeconds;
  deltaTime = unscaledSeconds * scale;
  // Exponential smoothing; the first frame takes the raw value so fixed steps stay exact.
  smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime * 0.8f + deltaTime * 0.2f;
  time += deltaTime;
  unscaledTime += unscaledSeconds;
  ++frameCount;
}

void Time::Reset() {
  deltaTime = smoothDeltaTime = unscaledDeltaTime = 0;
  timeScale = 1;
  time = unscaledTime = 0;
  frameCount = 0;
}

}  // namespace engine
