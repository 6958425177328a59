/*
 * Follows a written value through both of its forms: NormaliseValue turns parsed JSON into what is
 * stored, and AnswerText turns that into the text sent back, with lists rebuilt where the keys
 * allow.
 */
#include "cloud/tree_value.h"

#include <gtest/gtest.h>

namespace cloud {
namespace {

TEST(TreeValue, AWrittenValueIsStoredAndAnsweredInItsForms) {
  struct Case {
    const char* written;
    const char* stored;
    const char* answered;
  };
  // An integer above the int64 maximum, 9223372036854775807, becomes a double and loses digits;
  // the maximum itself stays exact.
  const Case cases[] = {
      {R"([{"n": "Ann", "t": 1}, null, {"n": "Bo"}])", R"({"0": {"n": "Ann", "t": 1}, "2": {"n": "Bo"}})",
       R"({"0":{"n":"Ann","t":1},"2":{"n":"Bo"}})"},  // a gap: no longer a list
      {R"([[1, 2], {"x": [true]}])", R"({"0": {"0": 1, "1": 2}, "1": {"x": {"0": true}}})",
       R"([[1,2],{"x":[true]}])"},
      {R"({"a": {"b": null}, "c": "é \"q\" \n"})", R"({"c": "é \"q\" \n"})", R"({"c":"é \"q\" \n"})"},
      {R"([null, {}])", "null", "null"},
      {"18446744073709551615", "18446744073709551615.0", "1.8446744073709552e+19"},
      {"9223372036854775807", "9223372036854775807", "9223372036854775807"},
      {R"({"1": "b", "0": "a", "10": "k", "2": "c", "3": 3, "4": 4, "5": 5, "6": 6, "7": 7, "8": 8, "9": 9})",
       R"({"0": "a", "1": "b", "10": "k", "2": "c", "3": 3, "4": 4, "5": 5, "6": 6, "7": 7, "8": 8, "9": 9})",
       R"(["a","b","c",3,4,5,6,7,8,9,"k"])"},  // keys sort as text, the list by number
  };
  for (const Case& c : cases) {
    std::string error;
    const Value stored = NormaliseValue(Value::parse(c.written), &error);
    // Null is also a valid result, as for [null, {}], so only the empty error shows that the value
    // was accepted.
    EXPECT_EQ(error, "") << c.written;
    EXPECT_EQ(stored, Value::parse(c.stored)) << c.written;
    EXPECT_EQ(AnswerText(stored), c.answered) << c.written;
    // The direct text must match the dump of the built answer form byte for byte.
    EXPECT_EQ(AnswerText(stored), ToAnswerForm(stored).dump()) << c.written;
  }
}

TEST(TreeValue, AValueWithABadKeyOrTooDeepIsRefused) {
  std::string error;
  EXPECT_TRUE(NormaliseValue(Value::parse(R"({"ok": {"a.b": 1}})"), &error).is_null());
  EXPECT_NE(error.find("bad key"), std::string::npos) << error;
  Value deep = 1;
  // Counting from 0 through kMaxDepth + 1 wraps the leaf in kMaxDepth + 2 arrays.
  for (int i = 0; i <= kMaxDepth + 1; ++i) deep = Value::array({deep});
  EXPECT_TRUE(NormaliseValue(deep, &error).is_null());
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

}  // namespace
}  // namespace cloud
