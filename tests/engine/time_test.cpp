/*
 * Checks that smoothed frame time follows the time scale while its average keeps running
 * underneath.
 */
#include <gtest/gtest.h>

#include "engine/time.h"

namespace engine {
namespace {

TEST(Time, TheSmoothedFrameTimeStopsAndResumesWithTheTimeScale) {
  Time::Reset();
  for (float frame : {0.1f, 0.1f, 0.3f}) Time::Advance(frame);
  const float smoothed = Time::smoothDeltaTime;
  EXPECT_GT(smoothed, 0.1f);
  Time::timeScale = 0;
  Time::Advance(0.1f);
  EXPECT_EQ(Time::smoothDeltaTime, 0);
  EXPECT_EQ(Time::deltaTime, 0);
  Time::timeScale = 0.5f;
  Time::Advance(0.1f);
  // The frame at scale 0 entered the average too: both 0.1 s frames blend in 0.2 * 0.1 = 0.02, and
  // the scale multiplies just the result.
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime, 0.5f * ((smoothed * 0.8f + 0.02f) * 0.8f + 0.02f));
  Time::Reset();
}

}  // namespace
}  // namespace engine
