#include "engine/time.h"

namespace engine {

void Time::Advance(float unscaledSeconds) {
  if (unscaledSeconds < 0) unscaledSeconds = 0;
  const float scale = timeScale < 0 ? 0 : timeScale;
  unscaledDeltaTime = unscaledSeconds;
  deltaTime = unscaledSeconds * scale;
  // Exponential smoothing of the real frame time, then scaled: a time scale of 0 stops the
  // smoothed time at once too. The first frame takes the raw value so fixed steps stay exact.
  smoothedUnscaled = frameCount == 0 ? unscaledSeconds : smoothedUnscaled * 0.8f + unscaledSeconds * 0.2f;
  smoothDeltaTime = smoothedUnscaled * scale;
  time += deltaTime;
  unscaledTime += unscaledSeconds;
  ++frameCount;
}

void Time::Reset() {
  deltaTime = smoothDeltaTime = unscaledDeltaTime = smoothedUnscaled = 0;
  timeScale = 1;
  time = unscaledTime = 0;
  frameCount = 0;
}

}  // namespace engine
