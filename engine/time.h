#pragma once
#include <cstdint>

namespace engine {

// Frame time, set by the runtime at the start of every frame.
class Time {
 public:
  static inline float deltaTime = 0;          // scaled by timeScale
  static inline float smoothDeltaTime = 0;    // scaled, smoothed over recent frames
  static inline float unscaledDeltaTime = 0;
  static inline float timeScale = 1;          // 0 freezes scaled waits, animations and delayed calls
  static inline double time = 0;              // scaled seconds since start
  static inline double unscaledTime = 0;
  static inline std::uint64_t frameCount = 0;

  // Advances the clock by one frame of the given real duration.
  static void Advance(float unscaledSeconds);
  static void Reset();

 private:
  static inline float smoothedUnscaled = 0;
};

}  // namespace engine
