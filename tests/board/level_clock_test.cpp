/*
 * Checks the level clock's plain functions: seconds to five digits, seconds to spaced text, and
 * the advance by frame time up to a cap.
 */
#include <gtest/gtest.h>

#include <limits>

#include "board/level_clock.h"

namespace lumevard {
namespace {

std::string WithHairSpaces(const char* minutes, const char* seconds, const char* tenths) {
  // U+200A, the hair space, stands on both sides of the colon and of the point.
  const std::string h = "\u200A";
  return std::string(minutes) + h + ":" + h + seconds + h + "." + h + tenths;
}

TEST(LevelClock, WritesMinutesSecondsAndTenths) {
  // 65.37 s is 1 min 5.3 s, digits 01053: hundredths are cut off, not rounded, so 599.95 stays
  // below ten minutes. Negative and NaN input reads as zero.
  struct Case {
    float seconds;
    const char* digits;
    std::string text;
  } cases[] = {
      {0, "00000", WithHairSpaces("00", "00", "0")},
      {65.37f, "01053", WithHairSpaces("01", "05", "3")},
      {599.95f, "09599", WithHairSpaces("09", "59", "9")},
      {3599.999f, "59599", WithHairSpaces("59", "59", "9")},
      {5000, "59599", WithHairSpaces("59", "59", "9")},  // held at the cap
      {-3, "00000", WithHairSpaces("00", "00", "0")},
      {std::numeric_limits<float>::quiet_NaN(), "00000", WithHairSpaces("00", "00", "0")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimerDigits(c.seconds), c.digits) << c.seconds;
    EXPECT_EQ(FormatClockText(c.seconds), c.text) << c.seconds;
  }
}

TEST(LevelClock, AdvancesByFrameTimeUpToTheCap) {
  EXPECT_FLOAT_EQ(AdvanceClock(1.5f, 0.25f), 1.75f);
  // The sum, 3600.49, would pass the cap.
  EXPECT_FLOAT_EQ(AdvanceClock(3599.99f, 0.5f), kMaxTimePassed);
  EXPECT_FLOAT_EQ(AdvanceClock(kMaxTimePassed, 1), kMaxTimePassed);
  EXPECT_FLOAT_EQ(AdvanceClock(2, 0), 2);  // time scale 0: the clock stands still
}

}  // namespace
}  // namespace lumevard
