#pragma once
#include <string>
#include <string_view>

namespace lumevard {

// The longest time a level shows and records, in seconds: 59 minutes 59.9.
inline constexpr float kMaxTimePassed = 3599.999f;
// Stands on each side of the separators of a time written out.
inline constexpr std::string_view kHairSpace = "\u200A";

// The level time after one more frame of scaled time, held inside 0..kMaxTimePassed.
float AdvanceClock(float timePassed, float frameTime);

// The board clock's five digits, minutes' tens first, tenths last ("01053" for 65.37 s); the
// board shows them in five texts, reading the string from its end.
std::string TimerDigits(float timePassed);

// A time written out as minutes : seconds . tenths with hair spaces around the separators, as
// level cards and the weekly screen show it.
std::string FormatClockText(float timePassed);

}  // namespace lumevard
