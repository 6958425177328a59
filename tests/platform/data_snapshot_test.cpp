/*
 * Builds snapshots from parsed JSON and walks them by key, by slash-separated path and by list
 * index. A lookup that finds nothing still returns a snapshot, one that does not exist, so lookups
 * chain without checks and the value readers fall back to a default.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cloud/data_snapshot.h"

namespace {

using platform::CloudValue;
using platform::DataSnapshot;

// Keeps the order Children() gives, so the comparisons below check order as well as membership.
std::vector<std::string> KeysOf(const DataSnapshot& snapshot) {
  std::vector<std::string> keys;
  for (const DataSnapshot& child : snapshot.Children()) keys.push_back(child.key());
  return keys;
}

TEST(DataSnapshot, ChildrenByPathWithTheValueReadAsTheGameExpects) {
  const DataSnapshot user("uid1", CloudValue::parse(
                                      R"({"lc":"12,3","j":4,"Levels":{"7":{"lt":1,"m":17,"t":42500}},"Rates":{"7":true}})"));
  EXPECT_TRUE(user.Exists());
  EXPECT_EQ(user.key(), "uid1");
  EXPECT_EQ(user.Child("lc").ValueAsText(), "12,3");
  EXPECT_EQ(user.Child("j").ValueAsInt64(), 4);
  EXPECT_EQ(user.Child("Levels/7/t").ValueAsDouble() / 1000.0, 42.5);
  EXPECT_EQ(user.Child("Levels/7/t").key(), "t");
  EXPECT_TRUE(user.Child("Rates").Child("7").ValueAsBool());
  EXPECT_TRUE(user.HasChild("Levels/7"));
  EXPECT_FALSE(user.HasChild("Weekly"));
  // The argument is the fallback for an absent node; no level of this path exists.
  EXPECT_EQ(user.Child("Weekly/w1/t").ValueAsInt64(-1), -1);
  EXPECT_FALSE(user.Child("bad.key").Exists());
  EXPECT_EQ(user.Child("Levels").childrenCount(), 1u);
}

TEST(DataSnapshot, AbsentNodeHasNothing) {
  const DataSnapshot none;
  EXPECT_FALSE(none.Exists());
  EXPECT_FALSE(none.HasChildren());
  EXPECT_TRUE(none.Children().empty());
  EXPECT_EQ(none.ValueAsText(), "");
}

TEST(DataSnapshot, ListsAreChildrenByIndex) {
  const DataSnapshot board("t", CloudValue::parse(R"([{"id":"a","t":30},{"id":"b","t":20}])"));
  EXPECT_EQ(KeysOf(board), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(board.Child("1/id").ValueAsText(), "b");
  EXPECT_FALSE(board.Child("2").Exists());
  // An index counts only in its plain form; "01" is not another name for "1".
  EXPECT_FALSE(board.Child("01").Exists());
}

TEST(DataSnapshot, ChildrenKeepTheOrderTheyArrivedInAndKeyOrderWhenSorted) {
  CloudValue published = CloudValue::parse(R"({"9":{"d":"x"},"10":{"d":"y"},"b":1,"-3":2,"a":3,"2147483648":4})");
  EXPECT_EQ(KeysOf(DataSnapshot("Sp", published)),
            (std::vector<std::string>{"9", "10", "b", "-3", "a", "2147483648"}));  // a query's order
  // Sorts in place, so the arrival order had to be read first. Keys that fit a 32-bit int come
  // first by value, 9 before 10; 2147483648 is one too large and sorts as text among the rest.
  platform::SortChildrenByKey(published);
  EXPECT_EQ(KeysOf(DataSnapshot("Sp", published)),
            (std::vector<std::string>{"-3", "9", "10", "2147483648", "a", "b"}));  // a plain read's
}

}  // namespace
