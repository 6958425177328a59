#pragma once
#include <cstdint>

namespace lumevard {

// Best times are seconds in memory and in the local store, whole milliseconds in the cloud.
// To the cloud: the single-precision product seconds × 1000, to the nearest integer with halves
// going to the even neighbour (0.0005 s → 0, 0.0015 s → 2); a time that is not a number (or
// beyond any 64-bit count) gives 0.
std::int64_t SecondsToCloudMilliseconds(float seconds);
// From the cloud: divided by 1000 in double precision, narrowed to float seconds.
float CloudMillisecondsToSeconds(double milliseconds);

}  // namespace lumevard
