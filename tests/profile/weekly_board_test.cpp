/*
 * Runs one result of player "me" against different states of a week's board and checks the node
 * that comes back, or that none does. A node holds the list of entries under "s" and the leader
 * under "w"; each row of the case table gives the node before, the offered time and the node
 * after.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "profile/weekly_board.h"

namespace {

using lumevard::BoardOffer;
using lumevard::UpdatedWeeklyNode;
using platform::CloudValue;

CloudValue Entry(const std::string& id, std::int64_t ms) { return CloudValue{{"id", id}, {"n", id}, {"t", ms}}; }
// A leader is an entry that also carries "r", the third argument given to UpdatedWeeklyNode.
CloudValue Leader(const std::string& id, std::int64_t ms) {
  CloudValue leader = Entry(id, ms);
  leader["r"] = "TH003";
  return leader;
}

// 24 entries from 40000 to 40023 and a last one at `worst` make 25, which the table treats as
// full: 95000 against a worst of 90000 changes nothing.
CloudValue FullBoardWorst(std::int64_t worst) {
  CloudValue list = CloudValue::array();
  for (int i = 0; i < 24; ++i) list.push_back(Entry("p" + std::to_string(i), 40000 + i));
  list.push_back(Entry("slow", worst));
  return list;
}

struct Case {
  const char* name;
  CloudValue node;
  std::int64_t offer;                 // from player "me"
  std::optional<CloudValue> expected;  // none: the node stays as it is
};

TEST(WeeklyBoardTest, TheWeeksBoardAndLeaderFollowTheResults) {
  const Case cases[] = {
      {"first result", CloudValue(), 30000,
       CloudValue{{"s", CloudValue::array({Entry("me", 30000)})}, {"w", Leader("me", 30000)}}},
      {"strictly faster than the leader", CloudValue{{"s", CloudValue::array({Entry("a", 30000)})}, {"w", Leader("a", 30000)}},
       29999, CloudValue{{"s", CloudValue::array({Entry("a", 30000), Entry("me", 29999)})}, {"w", Leader("me", 29999)}}},
      {"as fast as the leader", CloudValue{{"s", CloudValue::array({Entry("a", 30000)})}, {"w", Leader("a", 30000)}}, 30000,
       CloudValue{{"s", CloudValue::array({Entry("a", 30000), Entry("me", 30000)})}, {"w", Leader("a", 30000)}}},
      {"a list without a leader keeps none", CloudValue{{"s", CloudValue::array({Entry("a", 30000)})}}, 10,
       CloudValue{{"s", CloudValue::array({Entry("a", 30000), Entry("me", 10)})}}},
      {"a leader without a list gives way even to a slower one", CloudValue{{"w", Leader("a", 30000)}}, 50000,
       CloudValue{{"s", CloudValue::array({Entry("me", 50000)})}, {"w", Leader("me", 50000)}}},
      {"too slow for a full board", CloudValue{{"s", FullBoardWorst(90000)}, {"w", Leader("p0", 40000)}}, 95000,
       std::nullopt},
      {"worse than the own entry", CloudValue{{"s", CloudValue::array({Entry("me", 20000)})}, {"w", Leader("me", 20000)}},
       25000, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CloudValue> updated = UpdatedWeeklyNode(c.node, BoardOffer{"t", "me", "me", c.offer}, "TH003");
    // Stops the test on a mismatch, since the comparison below reads both optionals.
    ASSERT_EQ(updated.has_value(), c.expected.has_value());
    // Key order aside, as the service keeps its children sorted.
    if (updated) {
      // nlohmann::json sorts object keys but leaves arrays in order, so this also checks that "me"
      // is added at the end of "s".
      EXPECT_EQ(nlohmann::json::parse(updated->dump()), nlohmann::json::parse(c.expected->dump()));
    }
  }
}

}  // namespace
