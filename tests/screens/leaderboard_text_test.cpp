/*
 * Checks two text helpers against tables of inputs: the formatting of a leaderboard time, given as
 * float seconds or as whole milliseconds, and the test for names written right to left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "screens/leaderboard_text.h"
#include "screens/level_manager.h"

namespace lumevard {
namespace {

const std::string kHair = "\xE2\x80\x8A";
std::string Clock(const std::string& m, const std::string& s, const std::string& ms) {
  return m + kHair + ":" + kHair + s + kHair + "." + kHair + ms;
}

TEST(LeaderboardText, TimesShowMinutesSecondsAndMillisecondsOfTheStoredWholeMilliseconds) {
  struct Case {
    float seconds;
    std::string shown;
  };
  // Minutes are not folded into hours, so 6000 s reads as 100 minutes, and a negative time reads
  // as zero. The float is rounded to the nearest millisecond, not truncated.
  const Case cases[] = {
      {75.5f, Clock("01", "15", "500")},
      {12.05f, Clock("00", "12", "050")},
      {0.251f, Clock("00", "00", "251")},  // as read back from 251 ms, a little under: never "250"
      {1.009f, Clock("00", "01", "009")},
      {2.062f, Clock("00", "02", "062")},
      {0.001f, Clock("00", "00", "001")},
      {59.999f, Clock("00", "59", "999")},
      {6000, Clock("100", "00", "000")},
      {3599.999f, Clock("59", "59", "999")},
      {0, Clock("00", "00", "000")},
      {-3, Clock("00", "00", "000")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(FormatLeaderboardSeconds(c.seconds), c.shown);
  }
  // 61 * 60000 + 7 is 3660007 ms, passed as an integer with no float step.
  EXPECT_EQ(FormatLeaderboardTime(std::int64_t{61} * 60000 + 7), Clock("61", "00", "007"));
}

TEST(LeaderboardText, RightToLeftNamesAreThoseWithArabicOrHebrewLetters) {
  struct Case {
    const char* name;
    bool rtl;
  };
  // One right-to-left letter is enough, as in the mixed name, and the Arabic digit U+0660 counts
  // too.
  const Case cases[] = {{"Ada", false},       {"\u674e\u767d", false}, {"\u0645\u062d\u0645\u062f", true},
                        {"\u05d3\u05df", true}, {"Bo \u05d0", true},    {"\u0660", true},
                        {"\u0700", false},    {"", false}};
  for (const Case& c : cases) EXPECT_EQ(LevelManager::IsRtl(c.name), c.rtl) << c.name;
}

}  // namespace
}  // namespace lumevard
