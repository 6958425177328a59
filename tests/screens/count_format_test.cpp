/*
 * Checks how FormatNumber shortens counts for display, with a hair space before the k, M or B.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "screens/count_format.h"

namespace {

// 9,999 is cut to 9,990 and then shown to one decimal as 10, while 999,999 is cut to 999,000 and
// stays 999 k.
TEST(FormatNumber, KeepsThreeSignificantDigitsCutNeverRaised) {
  const std::string h = "\u200A";
  const struct {
    std::int64_t count;
    std::string shown;
  } cases[] = {
      {-5, "0"},  // a count never shows below 0
      {0, "0"},
      {999, "999"},
      {1'000, "1" + h + "k"},
      {1'234, "1.2" + h + "k"},
      {1'999, "2" + h + "k"},  // cut to 1,990, then one decimal to the nearest
      {9'999, "10" + h + "k"},
      {123'456, "123" + h + "k"},
      {999'999, "999" + h + "k"},
      {1'000'000, "1" + h + "M"},
      {2'500'000, "2.5" + h + "M"},
      {987'654'321, "987" + h + "M"},
      {1'234'567'890, "1.23" + h + "B"},
  };
  for (const auto& c : cases) EXPECT_EQ(lumevard::FormatNumber(c.count), c.shown) << c.count;
}

}  // namespace
