/*
 * Feeds boards of many shapes to UpdatedBoard, which decides whether an offered value may join a
 * board, and checks the answer. Each row of the table gives a stored board, the value offered for
 * the player "me" and the board expected afterwards as short texts. The smaller value is the
 * better one. Order counts in the expected texts: a player who gets in goes last, and the entries
 * that stay keep their places.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "profile/leaderboard_board.h"
#include "support/case_name.h"

namespace {

using lumevard::BoardOffer;
using lumevard::UpdatedBoard;
using platform::CloudValue;

constexpr const char* kMe = "me";

CloudValue Entry(const std::string& id, std::int64_t t) { return CloudValue{{"id", id}, {"n", "Player " + id}, {"t", t}}; }

CloudValue Board(const std::vector<std::pair<std::string, std::int64_t>>& entries) {
  CloudValue board = CloudValue::array();
  for (const auto& [id, t] : entries) board.push_back(Entry(id, t));
  return board;
}

// 25 others: p0..p24 at 10 + i, except p3 and p10, the worst at 40.
std::vector<std::pair<std::string, std::int64_t>> FullEntries() {
  std::vector<std::pair<std::string, std::int64_t>> entries;
  // Two entries share the worst value so that a row can tell which of them goes: p3 stands before
  // p10 and is the one expected to leave.
  for (int i = 0; i < 25; ++i) entries.emplace_back("p" + std::to_string(i), i == 3 || i == 10 ? 40 : 10 + i);
  return entries;
}

// "id:t" for every item of a board, "?" for an item that is no entry.
using Shown = std::vector<std::string>;
Shown Show(const CloudValue& board) {
  Shown shown;
  for (const CloudValue& item : board) {
    shown.push_back(item.is_object() && item.contains("id") && item.contains("t")
                        ? item["id"].get<std::string>() + ":" + std::to_string(item["t"].get<std::int64_t>())
                        : "?");
  }
  return shown;
}
Shown Show(const std::vector<std::pair<std::string, std::int64_t>>& entries) { return Show(Board(entries)); }

// Removes every text equal to the given one and keeps the order of the rest. The id is part of the
// text, so taking out "p3:40" leaves "p10:40" in.
Shown Without(Shown shown, const std::string& gone) {
  std::erase(shown, gone);
  return shown;
}
Shown Plus(Shown shown, const std::string& added) {
  shown.push_back(added);
  return shown;
}

struct Case {
  const char* what;
  CloudValue board;
  std::int64_t offer;
  std::optional<Shown> after;  // none: the board stays as it is
};

class BoardDecisionTest : public ::testing::TestWithParam<Case> {};

TEST_P(BoardDecisionTest, DecidesTheSameWayEveryRun) {
  const Case& c = GetParam();
  const CloudValue stored = c.board;
  const BoardOffer offer{"t", kMe, "Ada", c.offer};
  // The cloud may run the decision again on the same board: each run must come out alike.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    const std::optional<CloudValue> after = UpdatedBoard(stored, offer);
    EXPECT_EQ(stored, c.board) << "the stored board is left untouched";
    // A mismatch ends the test here, since the checks below read both optionals.
    ASSERT_EQ(after.has_value(), c.after.has_value()) << (after ? after->dump() : "aborted");
    if (!after) continue;
    EXPECT_EQ(Show(*after), *c.after);
    EXPECT_LE(after->size(), lumevard::kLeaderboardSize);
    EXPECT_EQ(after->back(), (CloudValue{{"id", kMe}, {"n", "Ada"}, {"t", c.offer}})) << "appended at the end";
  }
}

const Shown kFull = Show(FullEntries());
// Drops p0 so that the board still has 25 entries, then inserts the player at the given position
// of what is left: WithMe(30, 5) reads p1 to p5, me:30, p6 and so on. The position must lie
// between 0 and 24.
auto WithMe(std::int64_t mine, int at) {
  auto entries = FullEntries();
  entries.erase(entries.begin());  // 24 others and the player
  entries.insert(entries.begin() + at, {kMe, mine});
  return entries;
}
std::vector<std::pair<std::string, std::int64_t>> AllZero() {
  std::vector<std::pair<std::string, std::int64_t>> entries;
  for (int i = 0; i < 25; ++i) entries.emplace_back("z" + std::to_string(i), 0);
  return entries;
}

// On a full board the offer must match or beat the worst value: 40 against a worst of 40 gets in,
// 41 does not. A player already listed is measured against their own entry instead, so 25 replaces
// me:30 and p3 stays, although its 40 is worse. A stored value that is no list counts as an empty
// board, while a record in the list without a usable id or value makes the decision abort.
INSTANTIATE_TEST_SUITE_P(
    Boards, BoardDecisionTest,
    ::testing::Values(
        Case{"absent", CloudValue(), 500, Shown{"me:500"}},
        Case{"a record instead of a list", CloudValue{{"id", "x"}, {"t", 1}}, 500, Shown{"me:500"}},
        Case{"a number instead of a list", CloudValue(7), 500, Shown{"me:500"}},
        Case{"an empty list", CloudValue::array(), 500, Shown{"me:500"}},
        Case{"a short board takes a newcomer whatever the value", Board({{"a", 10}, {"b", 20}}), 999,
             Shown{"a:10", "b:20", "me:999"}},
        Case{"full, above the worst", Board(FullEntries()), 41, std::nullopt},
        Case{"full, equal to the worst: the first worst goes", Board(FullEntries()), 40,
             Plus(Without(kFull, "p3:40"), "me:40")},
        Case{"full, below the worst: the first worst goes", Board(FullEntries()), 12,
             Plus(Without(kFull, "p3:40"), "me:12")},
        Case{"full, own entry worse than the offer", Board(WithMe(30, 5)), 25,
             Plus(Without(Show(WithMe(30, 5)), "me:30"), "me:25")},
        Case{"full, own entry better than the offer", Board(WithMe(20, 5)), 25, std::nullopt},
        Case{"short, own entry better than the offer", Board({{"a", 10}, {kMe, 20000}, {"b", 5}}), 25000,
             std::nullopt},
        Case{"short, own entry equal to the offer moves to the end", Board({{kMe, 30}, {"a", 10}}), 30,
             Shown{"a:10", "me:30"}},
        Case{"all zero, an offer of zero enters once", Board(AllZero()), 0,
             Plus(Without(Show(AllZero()), "z0:0"), "me:0")},
        Case{"all zero, a worse offer stays out", Board(AllZero()), 1, std::nullopt},
        Case{"an oversized board is cut back to size", Board([] {
               // These 27 entries and the offer make 28, so three must go to get back to 25: q1 at
               // 50, q2 at 45 and then p3, the first of the two at 40.
               auto entries = FullEntries();
               entries.emplace_back("q1", 50);
               entries.emplace_back("q2", 45);
               return entries;
             }()),
             12, Plus(Without(Without(Without(kFull, "p3:40"), "q1:50"), "q2:45"), "me:12")},
        Case{"an entry without an id", CloudValue::array({Entry("a", 10), CloudValue{{"n", "x"}, {"t", 5}}}), 1,
             std::nullopt},
        Case{"an entry whose value is no integer", CloudValue::array({Entry("a", 10), CloudValue{{"id", "b"}, {"t", "5"}}}),
             1, std::nullopt},
        Case{"items that are no records stay where they are", CloudValue::array({Entry("a", 10), 7, Entry("b", 20)}), 15,
             Shown{"a:10", "?", "b:20", "me:15"}}),
    testing_support::CaseName<Case>);

}  // namespace
