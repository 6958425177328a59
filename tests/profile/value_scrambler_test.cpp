/*
 * Pins down how ValueScrambler turns values into text and back. The fixed outputs settle the
 * stored form: the value's bytes are XORed with the low bytes of the device id's UTF-16 units,
 * repeating, and then written as Base64. Round trips cover each value type, and damaged or
 * out-of-range input has to give the caller's preferred value, or an empty text or false where
 * none is passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log.h"
#include "profile/value_scrambler.h"

namespace {

using lumevard::ValueScrambler;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ValueScramblerTest, GoldenVectors) {
  struct Case {
    const char* deviceId;
    std::string scrambled;
    const char* expected;
    const char* why;
  };
  // In hex, "aaaaa" under "abcd" is 61^61, 61^62, 61^63, 61^64 and again 61^61, so 00 03 02 05 00
  // or "AAMCBQA=". Numbers go in low byte first: the int 3 under "9774" gives 3a 37 37 34.
  const std::vector<Case> cases = {
      {"abc", ValueScrambler("abc").EncryptLong(0), "YWJjYWJjYWI=", "zero bytes show the key, repeating"},
      {"abcd", ValueScrambler("abcd").EncryptString("ab"), "AAA=", "a text equal to the key gives zeros"},
      {"abcd", ValueScrambler("abcd").EncryptString("aaaaa"), "AAMCBQA=", "the fifth byte reuses the first key unit"},
      {"\u0161bcd", ValueScrambler("\u0161bcd").EncryptString("aaaaa"), "AAMCBQA=", "only the low byte of a unit counts"},
      {"\U0001F600", ValueScrambler("\U0001F600").EncryptString("=A"), "AEE=", "a surrogate pair is two key units"},
      {"9774d56d682e549c", ValueScrambler("9774d56d682e549c").EncryptInt(3), "Ojc3NA==", "an int is 4 bytes, 8 characters"},
      {"9774d56d682e549c", ValueScrambler("9774d56d682e549c").EncryptString("TH001"), "bX8HBFU=", "UTF-8 bytes"},
      {"abc", ValueScrambler("abc").EncryptString(""), "", "nothing scrambles to nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.scrambled, c.expected) << c.why;
  // Base64 writes 4 characters for each started group of 3 bytes: 1 byte gives 4, the 8 bytes of a
  // long give 12.
  EXPECT_EQ(ValueScrambler("abc").EncryptBool(true).size(), 4u);
  EXPECT_EQ(ValueScrambler("abc").EncryptLong(-5).size(), 12u);
}

TEST(ValueScramblerTest, EveryValueReadsBackOnTheSameDevice) {
  for (const char* deviceId : {"abc", "a", "9774d56d682e549c", "\u0161\U0001F600x"}) {
    const ValueScrambler s(deviceId);
    for (const char* text : {"", "TH001", "T\u00fcrk\u00e7e \u4e2d\u6587", "a,b,,c", "x'; --"}) {
      EXPECT_EQ(s.DecryptString(s.EncryptString(text)), text) << deviceId;
    }
    for (std::int32_t v : {0, 3, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
      // The fallback 42 is not among the values tried, so a failed read cannot pass for a good
      // one.
      EXPECT_EQ(s.DecryptInt(s.EncryptInt(v), std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max(), 42), v);
    }
    for (std::int64_t v : {std::int64_t{0}, std::int64_t{1700000000123}, std::numeric_limits<std::int64_t>::max(),
                           std::numeric_limits<std::int64_t>::min()}) {
      EXPECT_EQ(s.DecryptLong(s.EncryptLong(v), std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max(), 42), v);
    }
    for (float v : {0.0f, 42.5f, 3599.999f, 0.1f}) EXPECT_EQ(s.DecryptFloat(s.EncryptFloat(v), 0, 3599.999f, -7), v);
    EXPECT_TRUE(s.DecryptBool(s.EncryptBool(true)));
    EXPECT_FALSE(s.DecryptBool(s.EncryptBool(false)));
    const std::vector<std::uint8_t> raw = {0, 1, 0xfe, 0xff, 0x80};
    EXPECT_EQ(s.DecryptContent(s.EncryptContent(raw)), raw);
  }
}

TEST(ValueScramblerTest, DamagedOrOutOfRangeValuesReadAsTheirFallBacks) {
  // Logging is switched for the whole process, so the end of the test turns it on again. EXPECT_
  // checks go on after a failure and reach that line; an ASSERT_ would return before it.
  engine::Log::SetEnabled(false);
  const ValueScrambler s("9774d56d682e549c");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct IntCase {
    std::string stored;
    std::int32_t min, max, preferred, expected;
    const char* why;
  };
  // Out of range means the preferred value, not the nearest bound: 10001 in 0..10000 reads as 0,
  // not 10000. Only the last two rows hold a readable value within range. The long 7 works as an
  // int because its low four bytes come first.
  const std::vector<IntCase> ints = {
      {"not base64!", 0, 10000, 0, 0, "not Base64"},
      {"", 0, 300, 0, 0, "empty"},
      {"YQ=", 0, 300, 0, 0, "cut-off group"},
      {"YQ==YQ==", 0, 300, 0, 0, "padding in the middle"},
      {"Y===", 0, 300, 0, 0, "too much padding"},
      {s.EncryptBool(true), 0, 300, 0, 0, "one byte for an int"},
      {s.EncryptInt(10001), 0, 10000, 0, 0, "jokers above the range"},
      {s.EncryptInt(1001), 0, 1000, 1000, 1000, "moves above the range"},
      {s.EncryptInt(5000), 0, 1000, 1000, 1000, "moves far above"},
      {s.EncryptInt(2), 0, 1, 0, 0, "a board kind that does not exist"},
      {s.EncryptInt(-1), 0, 300, 0, 0, "below the range"},
      {s.EncryptInt(10000), 0, 10000, 0, 10000, "the bounds are inclusive"},
      {s.EncryptLong(7), 0, 300, 0, 7, "extra bytes are ignored"},
  };
  for (const IntCase& c : ints) EXPECT_EQ(s.DecryptInt(c.stored, c.min, c.max, c.preferred), c.expected) << c.why;

  struct FloatCase {
    std::string stored;
    float expected;
    const char* why;
  };
  // The preferred value equals the upper bound, so -1 is the row that rules out clamping, which
  // would give 0. NaN has its own row because ordering comparisons with it are false, so a plain
  // below-or-above test would let it through.
  const std::vector<FloatCase> floats = {
      {s.EncryptFloat(-1), 3599.999f, "a negative time"},
      {s.EncryptFloat(nan), 3599.999f, "not a number"},
      {s.EncryptFloat(inf), 3599.999f, "infinite"},
      {s.EncryptFloat(3600), 3599.999f, "above the cap"},
      {s.EncryptBool(false), 3599.999f, "too short"},
      {"%%%%", 3599.999f, "not Base64"},
  };
  for (const FloatCase& c : floats) EXPECT_EQ(s.DecryptFloat(c.stored, 0, 3599.999f, 3599.999f), c.expected) << c.why;

  EXPECT_EQ(s.DecryptLong(s.EncryptInt(5), 0, std::numeric_limits<std::int64_t>::max(), 0), 0) << "4 bytes for a long";
  EXPECT_EQ(s.DecryptLong(s.EncryptLong(-3), 0, std::numeric_limits<std::int64_t>::max(), 0), 0);
  EXPECT_EQ(s.DecryptString("@@@@"), "");
  EXPECT_EQ(s.DecryptString(s.EncryptContent(std::vector<std::uint8_t>{0xff, 'a', 0xc3})), "\ufffda\ufffd");
  // These three bytes would encode U+D800, which UTF-8 does not allow, so each is replaced on its
  // own.
  EXPECT_EQ(s.DecryptString(s.EncryptContent(Bytes("\xed\xa0\x80"))), "\ufffd\ufffd\ufffd") << "no surrogates";
  EXPECT_FALSE(s.DecryptBool(""));
  EXPECT_FALSE(s.DecryptBool("!!!!"));
  engine::Log::SetEnabled(true);
}

TEST(ValueScramblerTest, AnotherDeviceReadsOtherValues) {
  const ValueScrambler here("9774d56d682e549c");
  const ValueScrambler there("0000aaaa1111bbbb");
  // Another key raises no error here: the first four key bytes differ by 09 07 07 04, so "L001"
  // reads as "E775".
  EXPECT_NE(there.DecryptString(here.EncryptString("L001")), "L001");
  EXPECT_EQ(ValueScrambler("abc").EncryptString("L001"), ValueScrambler("abc").EncryptString("L001"))
      << "the same id always scrambles alike, so rows are found by it";
}

}  // namespace
