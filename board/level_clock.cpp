/*
 * Keeps a level's time inside its bounds and writes it as text. Both writers take their parts from
 * Split, so the board clock and the written-out times cut a time the same way.
 */
#include "board/level_clock.h"

#include <cmath>
#include <cstdio>

namespace lumevard {

namespace {

float Bounded(float seconds) {
  if (!(seconds > 0)) return 0;  // also a time that is not a number
  return seconds > kMaxTimePassed ? kMaxTimePassed : seconds;
}

struct ClockParts {
  int minutes, seconds, tenths;
};

ClockParts Split(float timePassed) {
  const float t = Bounded(timePassed);
  // Parts are cut, not rounded: 65.37 gives 1, 5 and 3, as fmod(653.7, 10) is 3.7.
  return {static_cast<int>(std::floor(t / 60)), static_cast<int>(std::floor(t)) % 60,
          static_cast<int>(std::floor(std::fmod(10 * t, 10.f)))};
}

}  // namespace

float AdvanceClock(float timePassed, float frameTime) { return Bounded(timePassed + frameTime); }

std::string TimerDigits(float timePassed) {
  const ClockParts p = Split(timePassed);
  // Bounded keeps the minutes at 59 or less, so five digits and the closing zero fit.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d%02d%d", p.minutes, p.seconds, p.tenths);
  return digits;
}

std::string FormatClockText(float timePassed) {
  const ClockParts p = Split(timePassed);
  char part[8];
  std::string text;
  std::snprintf(part, sizeof part, "%02d", p.minutes);
  text.append(part).append(kHairSpace).append(":").append(kHairSpace);
  std::snprintf(part, sizeof part, "%02d", p.seconds);
  text.append(part).append(kHairSpace).append(".").append(kHairSpace);
  text.append(std::to_string(p.tenths));
  return text;
}

}  // namespace lumevard
