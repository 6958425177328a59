/*
 * Turns the milliseconds left into one of five display forms, testing the longest span first so
 * that a later test can count on the earlier ones having failed.
 */
#include "screens/weekly_countdown.h"

#include <algorithm>

#include "board/level_clock.h"

namespace lumevard {
namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kHour = 3600 * kSecond;
constexpr std::int64_t kDay = 24 * kHour;

std::string TwoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

CountdownForm WeeklyCountdownForm(std::int64_t millisecondsLeft) {
  // Time already past counts as zero and shows as 00 : 00.
  const std::int64_t left = std::max<std::int64_t>(millisecondsLeft, 0);
  const std::int64_t days = left / kDay;
  const std::int64_t hours = left / kHour % 24;
  // 36 hours fall through to the next line and show as 1 with "dayLeft".
  if (left >= 2 * kDay) return {std::to_string(days), "daysLeft", 0};
  if (left >= kDay) return {std::to_string(days), "dayLeft", 1};
  if (hours >= 2) return {std::to_string(hours), "hoursLeft", 2};
  if (hours == 1) return {std::to_string(hours), "hourLeft", 3};
  const std::string separator = std::string(kHairSpace) + ":" + std::string(kHairSpace);
  // 125000 ms give 02 and 05; part seconds are dropped.
  return {TwoDigits(left / 60000 % 60) + separator + TwoDigits(left / kSecond % 60), "left", 4};
}

}  // namespace lumevard
