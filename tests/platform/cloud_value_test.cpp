/*
 * Parses one JSON value per row and reads it four ways, as text, whole number, double and flag.
 * Text gives a string in every row, while the other three give an empty optional when the value
 * has no such reading. A second test pins the exact JSON of the server timestamp.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/cloud/cloud_value.h"

namespace {

using platform::CloudValue;

struct ConversionCase {
  const char* json;
  // Strings come without quotes but untrimmed: " -42 " keeps its spaces here, yet still reads as
  // the number -42. Null reads as empty text.
  const char* text;
  // Numbers are rounded, so 3.5 gives 4, but the string "12.5" gives nothing. A value past
  // INT64_MAX, such as 1e300, is empty rather than clamped.
  std::optional<int64_t> whole;
  std::optional<double> number;
  std::optional<bool> flag;
};

// What a stored value reads as, for each kind the cloud may hold where the game expects another.
TEST(CloudValue, ReadsEveryKindAsTextNumberAndFlag) {
  const ConversionCase cases[] = {
      {"null", "", std::nullopt, std::nullopt, std::nullopt},
      {"\"12,3\"", "12,3", std::nullopt, std::nullopt, std::nullopt},
      {"\" -42 \"", " -42 ", -42, -42.0, std::nullopt},
      {"\"+7\"", "+7", 7, 7.0, std::nullopt},
      {"\"12.5\"", "12.5", std::nullopt, 12.5, std::nullopt},
      {"\"True\"", "True", std::nullopt, std::nullopt, true},
      {"17", "17", 17, 17.0, true},
      {"0", "0", 0, 0.0, false},
      {"9223372036854775807", "9223372036854775807", INT64_MAX, 9223372036854775807.0, true},
      {"18446744073709551615", "18446744073709551615", std::nullopt, 18446744073709551615.0, true},
      {"2.5", "2.5", 2, 2.5, true},   // halves go to the even neighbour
      {"3.5", "3.5", 4, 3.5, true},
      {"-2.5", "-2.5", -2, -2.5, true},
      {"1e300", "1e+300", std::nullopt, 1e300, true},
      {"true", "true", 1, 1.0, true},
      {"false", "false", 0, 0.0, false},
      {"{\"b\":1,\"a\":2}", "{\"b\":1,\"a\":2}", std::nullopt, std::nullopt, std::nullopt},
      {"[1,2]", "[1,2]", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.json);
    const CloudValue value = CloudValue::parse(c.json);
    EXPECT_EQ(platform::ValueAsText(value), c.text);
    EXPECT_EQ(platform::TryValueAsInt64(value), c.whole);
    EXPECT_EQ(platform::TryValueAsDouble(value), c.number);
    EXPECT_EQ(platform::TryValueAsBool(value), c.flag);
  }
}

TEST(CloudValue, ServerTimestampIsTheProtocolsPlaceholder) {
  EXPECT_EQ(platform::ServerValue::Timestamp().dump(), R"({".sv":"timestamp"})");
}

}  // namespace
