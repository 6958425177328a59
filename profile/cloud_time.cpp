#include "profile/cloud_time.h"

#include <cmath>

namespace lumevard {

std::int64_t SecondsToCloudMilliseconds(float seconds) {
  const float milliseconds = seconds * 1000.0f;
  // Beyond this the conversion is undefined; no real time comes near it.
  constexpr float kLargest = 9.2e18f;
  if (!(std::fabs(milliseconds) <= kLargest)) return 0;
  return static_cast<std::int64_t>(std::nearbyint(milliseconds));  // the default mode rounds halves to even
}

float CloudMillisecondsToSeconds(double milliseconds) { return static_cast<float>(milliseconds / 1000.0); }

}  // namespace lumevard
