/*
 * Checks how the time left in a weekly challenge, in milliseconds, becomes a number, a text id and
 * a location.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/level_clock.h"
#include "screens/weekly_countdown.h"

namespace lumevard {
namespace {

// Clock("01", "05") gives 01:05 with a hair space on each side of the colon.
std::string Clock(const char* minutes, const char* seconds) {
  return std::string(minutes) + std::string(kHairSpace) + ":" + std::string(kHairSpace) + seconds;
}

TEST(WeeklyCountdownTest, TheTimeLeftChoosesItsForm) {
  struct Case {
    std::int64_t left;
    std::string number;
    const char* textId;
    int location;
  };
  // Units round down, and the rows stand on both sides of each border: 172'800'000 is exactly two
  // days, and a second less counts as one. Below an hour the form is a clock, which stays at 00:00
  // for negative times.
  const Case cases[] = {
      {172'801'000, "2", "daysLeft", 0}, {172'800'000, "2", "daysLeft", 0}, {172'799'000, "1", "dayLeft", 1},
      {86'400'000, "1", "dayLeft", 1},   {86'399'000, "23", "hoursLeft", 2}, {7'200'000, "2", "hoursLeft", 2},
      {7'199'000, "1", "hourLeft", 3},   {3'600'000, "1", "hourLeft", 3},   {3'599'999, Clock("59", "59"), "left", 4},
      {65'000, Clock("01", "05"), "left", 4}, {999, Clock("00", "00"), "left", 4}, {-5000, Clock("00", "00"), "left", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    const CountdownForm form = WeeklyCountdownForm(c.left);
    EXPECT_EQ(form.number, c.number);
    EXPECT_STREQ(form.textId, c.textId);
    EXPECT_EQ(form.location, c.location);
  }
}

}  // namespace
}  // namespace lumevard
