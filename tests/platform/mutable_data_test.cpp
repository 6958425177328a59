/*
 * Exercises MutableData as an editable view of one JSON tree: Child follows a slash-separated
 * path, and SetValue on the result changes the tree that root() of the starting object returns.
 * The tests cover reads past the existing data, writes that create the levels in between, null as
 * removal, and the changes of shape that a write forces on leaves and lists.
 */
#include <gtest/gtest.h>

#include "platform/cloud/mutable_data.h"

namespace {

using platform::CloudValue;
using platform::MutableData;

TEST(MutableData, ChildrenReadAndWriteIntoTheOneNode) {
  MutableData data("Weekly", CloudValue::parse(R"({"s":[{"id":"a","t":30000}],"w":{"id":"a","t":30000}})"));
  EXPECT_EQ(data.key(), "Weekly");
  EXPECT_TRUE(data.HasChild("s"));
  EXPECT_EQ(data.Child("s").childrenCount(), 1u);
  EXPECT_EQ(data.Child("w/t").value(), 30000);
  EXPECT_EQ(data.Child("s/0/id").value(), "a");
  EXPECT_EQ(data.Child("s/0/id").key(), "id");
  // A path that leaves the existing data reads as null instead of failing.
  EXPECT_TRUE(data.Child("w/nothing/deeper").value().is_null());

  // push_back changes only this local list; the SetValue that follows puts it into the tree.
  CloudValue list = data.Child("s").value();
  list.push_back({{"id", "b"}, {"t", 29999}});
  data.Child("s").SetValue(list);
  data.Child("w").SetValue({{"id", "b"}, {"t", 29999}, {"r", "TH003"}});
  data.Child("new/deep/leaf").SetValue(1);
  EXPECT_EQ(data.root(), CloudValue::parse(R"({"s":[{"id":"a","t":30000},{"id":"b","t":29999}],
      "w":{"id":"b","t":29999,"r":"TH003"},"new":{"deep":{"leaf":1}}})"));
}

TEST(MutableData, SettingNullRemovesAndEmptiedParentsDisappear) {
  MutableData data("n", CloudValue::parse(R"({"a":{"b":1},"c":2})"));
  // Removing b leaves a with no children, so a goes as well and only c remains.
  data.Child("a/b").SetValue(nullptr);
  EXPECT_EQ(data.root(), CloudValue::parse(R"({"c":2})"));
  data.Child("x/y").SetValue(nullptr);  // nothing there to remove
  EXPECT_EQ(data.root(), CloudValue::parse(R"({"c":2})"));
  data.SetValue(nullptr);
  EXPECT_TRUE(data.value().is_null());
}

TEST(MutableData, AbsentNodeAndLeafBecomeWhatIsWritten) {
  MutableData absent("Sc", CloudValue());
  EXPECT_FALSE(absent.HasChildren());
  absent.SetValue(1);
  EXPECT_EQ(absent.root(), 1);

  MutableData leaf("n", CloudValue(5));
  leaf.Child("a").SetValue("x");  // a leaf in the way gives way to an object
  EXPECT_EQ(leaf.root(), CloudValue::parse(R"({"a":"x"})"));
}

TEST(MutableData, AListTakesElementsByIndexAndBecomesAnObjectForOtherKeys) {
  MutableData data("m", CloudValue::parse(R"([{"id":"a"},{"id":"b"}])"));
  ASSERT_EQ(data.Children().size(), 2u);
  EXPECT_EQ(data.Children()[1].key(), "1");
  data.Child("1/id").SetValue("c");
  EXPECT_EQ(data.root(), CloudValue::parse(R"([{"id":"a"},{"id":"c"}])"));
  // "x" is no index, so the list turns into an object whose old elements keep their positions as
  // the keys "0" and "1".
  data.Child("x").SetValue(true);
  EXPECT_EQ(data.root(), CloudValue::parse(R"({"0":{"id":"a"},"1":{"id":"c"},"x":true})"));
}

}  // namespace
