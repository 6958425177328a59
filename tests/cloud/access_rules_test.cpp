/*
 * Tests who may write and read what in the cloud database. The first tests call the rule functions
 * directly with before and after values; the fixture tests then send whole requests with different
 * tokens and check the status and the stored data. Those run once for each store kind, on data
 * that SetUp writes anew, and take their time from the fixture's clock.
 */
#include "cloud/access_rules.h"

#include <gtest/gtest.h>

#include "cloud_fixture.h"

namespace cloud {
namespace {

Value Entry(const std::string& id, int64_t t) { return {{"id", id}, {"n", "name of " + id}, {"t", t}}; }

// A stored time board: entries "p0".."p{n-1}" with 1000, 2000, ... ms, then the given extra ones.
Value Board(int count, std::vector<Value> extra = {}) {
  // Keys are the positions as text, the form in which a list is written as an object. Entry i gets
  // 1000 * (i + 1), so in a board of 25 the worst is p24 with 25000.
  Value list = Value::object();
  int i = 0;
  for (; i < count; ++i) list[std::to_string(i)] = Entry("p" + std::to_string(i), 1000 * (i + 1));
  for (Value& entry : extra) list[std::to_string(i++)] = std::move(entry);
  return list;
}

// The board without entry `index`, renumbered, with the appended entries.
Value Without(const Value& board, int index, std::vector<Value> appended = {}) {
  // An index of -1 matches no position, so nothing is dropped and the call only appends. The
  // renumbering closes the gap: dropping 1 from keys 0, 1, 2 leaves 0 and 1. Entries are looked up
  // by text key, so the board must be an object, not an array.
  Value list = Value::object();
  int next = 0;
  for (size_t i = 0; i < board.size(); ++i) {
    if (static_cast<int>(i) != index) list[std::to_string(next++)] = board[std::to_string(i)];
  }
  for (Value& entry : appended) list[std::to_string(next++)] = std::move(entry);
  return list;
}

TEST(BoardRule, OnlyTheWritersOwnEntryMayChange) {
  const Value small = Board(3);
  const Value full = Board(25);
  Value swapped = small;
  // Same entries, other order: the rule must compare positions, not just contents.
  std::swap(swapped["0"], swapped["1"]);
  Value othersChanged = Without(small, -1, {Entry("me", 500)});
  // The added entry is fine by itself; the change to p1 beside it must sink the whole write.
  othersChanged["1"]["t"] = 1;
  // The writer's entry sits at position 3 here, so dropping 3 and appending replaces it.
  Value withOwn = Board(3, {Entry("me", 30000)});
  Value zeros = Value::object();
  // With every time at 0, no entry is worse than another, which leaves the limit of 25 as the
  // reason to refuse one more.
  for (int i = 0; i < 25; ++i) zeros[std::to_string(i)] = Entry("z" + std::to_string(i), 0);
  Value extraField = Entry("me", 10);
  extraField["x"] = 1;
  struct Case {
    const char* name;
    Value before;
    Value after;
    bool allowed;
  };
  // On the full board the writer may push out only the last entry, and only with a time no worse
  // than its 25000: 25000 itself passes, 25001 does not. Below 25 entries nobody has to give way,
  // so dropping one is refused. The writer's own entry may go from 30000 to 40000.
  const Case cases[] = {
      {"first entry of an absent board", Value(), Board(0, {Entry("me", 10)}), true},
      {"a board that held a record instead", Value{{"id", "x"}}, Board(0, {Entry("me", 10)}), true},
      {"appended below 25", small, Without(small, -1, {Entry("me", 10)}), true},
      {"own entry replaced, also by a worse one", withOwn, Without(withOwn, 3, {Entry("me", 40000)}), true},
      {"full board: the worst gives way", full, Without(full, 24, {Entry("me", 12)}), true},
      {"full board: the worst gives way to an equal", full, Without(full, 24, {Entry("me", 25000)}), true},
      {"full board: a result worse than all", full, Without(full, 24, {Entry("me", 25001)}), false},
      {"full board: a better entry dropped", full, Without(full, 3, {Entry("me", 10)}), false},
      {"a 26th entry", full, Without(full, -1, {Entry("me", 10)}), false},
      {"an all-zero full board cannot grow", zeros, Without(zeros, -1, {Entry("me", 0)}), false},
      {"an entry dropped below 25", small, Without(small, 0, {Entry("me", 10)}), false},
      {"someone else's entry changed", small, othersChanged, false},
      {"others reordered", small, Without(swapped, -1, {Entry("me", 10)}), false},
      {"no own entry written", small, Without(small, 0), false},
      {"two entries of one id", small, Without(small, -1, {Entry("me", 10), Entry("me", 20)}), false},
      {"an entry for someone else", small, Without(small, -1, {Entry("p9", 10)}), false},
      {"an entry with more fields", small, Without(small, -1, {extraField}), false},
      {"a time that is no integer", small, Without(small, -1, {{{"id", "me"}, {"n", "m"}, {"t", 1.5}}}), false},
      {"the board deleted", small, Value(), false},
      {"not a list", small, Value{{"me", Entry("me", 10)}}, false},
  };
  // The last argument names the field that holds the result to compare; the one before it is the
  // writer's id.
  for (const Case& c : cases) EXPECT_EQ(BoardChangeAllowed(c.before, c.after, "me", "t"), c.allowed) << c.name;
  // The same change passes for "me" in the table's first row, so the empty id alone causes the
  // refusal.
  EXPECT_FALSE(BoardChangeAllowed(Value(), Board(0, {Entry("me", 10)}), "", "t")) << "nobody signed in";
}

// CounterRaiseAllowed accepts only one step up, while CountStepAllowed also accepts one step down,
// but not below 0. Both treat an absent value as 0, so a first write must be 1.
TEST(CountRules, StepsOfExactlyOne) {
  EXPECT_TRUE(CounterRaiseAllowed(Value(), 1));
  EXPECT_TRUE(CounterRaiseAllowed(7, 8));
  EXPECT_FALSE(CounterRaiseAllowed(7, 9));
  EXPECT_FALSE(CounterRaiseAllowed(7, 6));
  EXPECT_FALSE(CounterRaiseAllowed(Value(), 2));
  // Adding 1 to the largest value would overflow, and a wrapped sum would equal the smallest one,
  // so the check must hold without relying on that addition.
  EXPECT_FALSE(CounterRaiseAllowed(std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()));
  EXPECT_TRUE(CountStepAllowed(3, 4));
  EXPECT_TRUE(CountStepAllowed(3, 2));
  EXPECT_TRUE(CountStepAllowed(Value(), 1));  // a counter written after its puzzle was deleted
  EXPECT_FALSE(CountStepAllowed(0, -1));
  EXPECT_FALSE(CountStepAllowed(3, 5));
  // The text "3" is not taken as the number 3, and the next line shows that a count cannot be
  // deleted either.
  EXPECT_FALSE(CountStepAllowed("3", 4));
  EXPECT_FALSE(CountStepAllowed(3, Value()));
}

// The rules as the service applies them to whole requests.
class AccessRulesTest : public BothStoresFixture {
 protected:
  void SetUp() override {
    CloudFixture::SetUp();
    // A skip in the base SetUp only leaves that function, so this one has to return too, or it
    // would go on using a store that is not set up.
    if (IsSkipped()) return;
    me = SignIn("me@example.com", "Me");
    other = SignIn("other@example.com", "Other");
    const std::string admin = Admin();
    ASSERT_EQ(Put("Users/" + other.uid + "/j", "3", other.idToken).status, 200);
    // Stored by the administrator, because an account's own token could not write 25 entries of
    // other ids.
    ASSERT_EQ(Put("Leaderboards/L1/t", Board(25).dump(), admin).status, 200);
    ASSERT_EQ(Put("Leaderboards/L2/m", Value{{"0", {{"id", other.uid}, {"n", "Other"}, {"m", 40}}}}.dump(), admin).status, 200);
    // The two weeks differ in their end time. The clock stands at kStartMs, so "open" has a minute
    // left, while "over" ends exactly now and already counts as over.
    ASSERT_EQ(Put("Weekly/Sp/open", Value{{"d", "x"}, {"r", "TH003"}, {"ts", kStartMs + 60000}}.dump(), admin).status, 200);
    ASSERT_EQ(Put("Weekly/Sp/over", Value{{"d", "x"}, {"r", "TH004"}, {"ts", kStartMs}}.dump(), admin).status, 200);
    // At 3 this lets the table try a raise to 4 and to 5, and a shape number of 9 that lies above
    // it.
    ASSERT_EQ(Put("UserLevels/Sc", "3", admin).status, 200);
    // The counts start at 0 and 5, so -1 tests the floor and 6 is a plain step up.
    ASSERT_EQ(Put("UserLevels/Users/" + other.uid + "/Sp/2",
                  Value{{"d", "x"}, {"s", {{"lc", 0}, {"pc", 5}}}}.dump(), admin).status, 200);
    // The public entry for the same number 2. Its ci names the other account, which is what makes
    // it someone else's in the tests.
    ASSERT_EQ(Put("UserLevels/Sp/2", Value{{"d", "x"}, {"ci", other.uid}}.dump(), admin).status, 200);
  }

  Session me;
  Session other;
};

TEST_P(AccessRulesTest, RefusedAndAllowedWritesByTable) {
  const std::string mine = "Users/" + me.uid;
  const Value board = Get("Leaderboards/L1/t").body;
  ASSERT_TRUE(board.is_array());
  Value storedBoard = Value::object();
  // The board was written with keys "0" to "24" but reads back as an array. Without() looks up
  // text keys, so the object form is rebuilt here.
  for (size_t i = 0; i < board.size(); ++i) storedBoard[std::to_string(i)] = board[i];
  // A valid entry of the writer's own in place of the worst, spoiled by a new name on the first
  // entry.
  Value changedOther = Without(storedBoard, 24, {Entry(me.uid, 500)});
  changedOther["0"]["n"] = "renamed";
  const Value myEntry = {{"id", me.uid}, {"n", "Me"}, {"t", 20000}};
  const Value weekWithMe = {{"s", {myEntry}}, {"w", {{"id", me.uid}, {"n", "Me"}, {"t", 20000}, {"r", "TH003"}}}};
  // Differs from weekWithMe only in r: the schedule of "open" says TH003, so TH008 must be
  // refused.
  const Value weekWrongPrize = {{"s", {myEntry}}, {"w", {{"id", me.uid}, {"n", "Me"}, {"t", 20000}, {"r", "TH008"}}}};
  const Value shape = {{"d", "0|1x1|1|1_1:0|1"}, {"ci", me.uid}, {"cn", "Me"}};
  std::string forged = me.idToken;
  forged.back() = forged.back() == 'A' ? 'B' : 'A';

  struct Case {
    const char* name;
    std::string token;
    std::string path;
    std::string body;
    int status;
  };
  // The refused rows come first and must leave their nodes as they were, so the allowed rows after
  // them still start from SetUp's data and from storedBoard. The allowed rows build on each other:
  // the counter goes to 4 before shape 3 is written. An account's record answers 401 without a
  // valid token and 403 to the wrong account. The counts are open to guests, so a guest's bad step
  // there gets 403.
  const Case cases[] = {
      {"another account's record", me.idToken, "Users/" + other.uid + "/j", "99", 403},
      {"another account's record as it is", me.idToken, "Users/" + other.uid + "/j", "3", 403},
      {"nobody signed in, another's record as it is", "", "Users/" + other.uid + "/j", "3", 401},
      {"every account, the others' as they are", me.idToken, "Users",
       Value{{other.uid, {{"j", 3}}}, {me.uid, {{"j", 1}}}}.dump(), 403},
      {"a list that changes someone else's entry", me.idToken, "Leaderboards/L1/t", changedOther.dump(), 403},
      {"a 26th entry", me.idToken, "Leaderboards/L1/t", Without(storedBoard, -1, {Entry(me.uid, 500)}).dump(), 403},
      {"a counter raised by 2", me.idToken, "UserLevels/Sc", "5", 403},
      {"the remote settings", me.idToken, "GlobalSettings/as", "\"1,1,1,1,1,1,1\"", 403},
      {"the weekly schedule", me.idToken, "Weekly/Sp/open/ts", "1", 403},
      {"a path no rule covers", me.idToken, "Leaderboards/L1/x", "1", 403},
      {"a week that is over", me.idToken, "Weekly/Leaderboards/over", weekWithMe.dump(), 403},
      {"a leader with another prize", me.idToken, "Weekly/Leaderboards/open", weekWrongPrize.dump(), 403},
      {"someone else's published shape", me.idToken, "UserLevels/Sp/2", "null", 403},
      {"a shape number above the counter", me.idToken, "UserLevels/Sp/9", shape.dump(), 403},
      {"a like count raised by 2", "", "UserLevels/Users/" + other.uid + "/Sp/2/s/lc", "2", 403},
      {"someone else's puzzle text blanked", me.idToken, "UserLevels/Users/" + other.uid + "/Sp/2/d", "\"\"", 403},
      {"someone else's public text replaced", me.idToken, "UserLevels/Sp/2/d", "\"0|1x1|1|1_1:0|1\"", 403},
      {"own entry over someone else's number", me.idToken, "UserLevels/Sp/2", shape.dump(), 403},
      {"a public entry in someone else's name", me.idToken, "UserLevels/Sp/3",
       Value{{"d", "x"}, {"ci", other.uid}, {"cn", "Other"}}.dump(), 403},
      {"someone else's favourites", me.idToken, "UserLevels/Users/" + other.uid + "/St/Fv/2", R"({"ci": "x", "da": 1})", 403},
      {"a like count taken below 0", "", "UserLevels/Users/" + other.uid + "/Sp/2/s/lc", "-1", 403},
      {"a count brought back to a deleted puzzle", "", "UserLevels/Users/" + other.uid + "/Sp/1/s/pc", "1", 403},
      {"nobody signed in, own record", "", mine + "/j", "1", 401},
      {"a forged token", forged, mine + "/j", "1", 401},
      {"the root", me.idToken, "", "{}", 403},
      {"every account at once", me.idToken, "Users", Value{{me.uid, {{"j", 1}}}}.dump(), 403},
      {"above the rows, a leaf that no row covers", me.idToken, "Leaderboards/L8",
       Value{{"t", {Entry(me.uid, 500)}}, {"x", 1}}.dump(), 403},
      {"above the rows, each row checked", me.idToken, "Leaderboards/L9",
       Value{{"t", {Entry(me.uid, 500)}}, {"m", {{{"id", me.uid}, {"n", "Me"}, {"m", 9}}}}}.dump(), 200},
      {"own store from the creator's folder", me.idToken, "UserLevels/Users/" + me.uid,
       Value{{"St", {{"R", {{"2", true}}}}}}.dump(), 200},
      {"own record", me.idToken, mine + "/j", "4", 200},
      {"own favourites", me.idToken, "UserLevels/Users/" + me.uid + "/St/Fv/2", R"({"ci": "x", "da": 1})", 200},
      {"own entry on a full board, the worst gives way", me.idToken, "Leaderboards/L1/t",
       Without(storedBoard, 24, {Entry(me.uid, 500)}).dump(), 200},
      {"own entry on a short board", me.idToken, "Leaderboards/L2/m",
       Value{{"0", {{"id", other.uid}, {"n", "Other"}, {"m", 40}}}, {"1", {{"id", me.uid}, {"n", "Me"}, {"m", 41}}}}.dump(), 200},
      {"a week that still runs", me.idToken, "Weekly/Leaderboards/open", weekWithMe.dump(), 200},
      {"the counter raised by 1", me.idToken, "UserLevels/Sc", "4", 200},
      {"an own shape up to the counter", me.idToken, "UserLevels/Sp/3", shape.dump(), 200},
      {"a like by a guest", "", "UserLevels/Users/" + other.uid + "/Sp/2/s/lc", "1", 200},
      {"a play count by a guest", "", "UserLevels/Users/" + other.uid + "/Sp/2/s/pc", "6", 200},
      {"the remote settings by the administrator", Admin(), "GlobalSettings/as", "\"15,1,2,3,180,3,5\"", 200},
  };
  for (const Case& c : cases) {
    // Read as administrator, since several of these paths are closed to the row's own token.
    const Reply before = Get(c.path, Admin());
    // With the node's tag, as the game's transactions write; a refused write once more without.
    const Reply reply = Put(c.path, c.body, c.token, before.etag);
    EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body;
    if (c.status != 200) {
      // A tag that no longer matches could also fail a write. The repeat without one shows that
      // the rules themselves refuse it.
      EXPECT_EQ(Put(c.path, c.body, c.token).status, c.status) << c.name << " without a tag";
      // A refusal must also store nothing, not even the permitted part of a larger body.
      EXPECT_EQ(Get(c.path, Admin()).body, before.body) << c.name << " changed the node";
    }
  }
}

TEST_P(AccessRulesTest, PublishingAsTheGameDoes) {
  // The counter, then both entries in one update at UserLevels.
  const Reply counter = Get("UserLevels/Sc");
  // The raise is conditional on the tag just read, so of two players publishing at once only one
  // can take this number.
  ASSERT_EQ(Put("UserLevels/Sc", "4", me.idToken, counter.etag).status, 200);
  // The counter's value before the raise, which is the number this puzzle takes.
  const std::string n = "3";
  // Keys are paths below UserLevels, and the service checks and applies them as one change, so the
  // private and the public entry appear together. The ".sv" values are placeholders that the
  // server replaces with its own time.
  const Value update = {{"Users/" + me.uid + "/Sp/" + n + "/d", "0|1x1|1|1_1:0|1"},
                        {"Users/" + me.uid + "/Sp/" + n + "/cd", {{".sv", "timestamp"}}},
                        {"Users/" + me.uid + "/Sp/" + n + "/cn", "Me"},
                        {"Users/" + me.uid + "/Sp/" + n + "/s/pc", 0},
                        {"Users/" + me.uid + "/Sp/" + n + "/s/lc", 0},
                        {"Sp/" + n + "/d", "0|1x1|1|1_1:0|1"},
                        {"Sp/" + n + "/cd", {{".sv", "timestamp"}}},
                        {"Sp/" + n + "/ci", me.uid},
                        {"Sp/" + n + "/cn", "Me"}};
  ASSERT_EQ(Patch("UserLevels", update.dump(), me.idToken).status, 200);
  // The placeholder has become the server's clock, which has not moved since the start.
  EXPECT_EQ(Get("UserLevels/Sp/3/cd").body, kStartMs);
  // A like by another player, then the creator deletes both entries together.
  ASSERT_EQ(Put("UserLevels/Users/" + me.uid + "/Sp/3/s/lc", "1", other.idToken).status, 200);
  // A null deletes its path. The other player's attempt comes first and must leave both entries
  // for the creator to remove.
  const Value remove = {{"Sp/3", nullptr}, {"Users/" + me.uid + "/Sp/3", nullptr}};
  EXPECT_EQ(Patch("UserLevels", remove.dump(), other.idToken).status, 403);
  EXPECT_EQ(Patch("UserLevels", remove.dump(), me.idToken).status, 200);
  EXPECT_TRUE(Get("UserLevels/Sp/3").body.is_null());
}

// A record opens only to its owner: another account gets 403, a guest 401. Reading all of Users or
// the root would expose every record, so these are refused even to a signed-in player, while a
// leaderboard needs no token.
TEST_P(AccessRulesTest, ReadsOfAccountsAreTheirOwners) {
  EXPECT_EQ(Get("Users/" + other.uid, other.idToken).status, 200);
  EXPECT_EQ(Get("Users/" + other.uid, me.idToken).status, 403);
  EXPECT_EQ(Get("Users/" + other.uid).status, 401);
  EXPECT_EQ(Get("Users", me.idToken).status, 403);
  EXPECT_EQ(Get("", me.idToken).status, 403);
  EXPECT_EQ(Get("Leaderboards/L1/t").status, 200);
  EXPECT_EQ(Get("", Admin()).status, 200);
}

TEST_P(AccessRulesTest, AnIdTokenExpiresAfterAnHour) {
  // One second short of the hour the token still works; two seconds more make 3601 and it is
  // refused. The test moves the clock instead of waiting.
  nowMs += 3599 * 1000;
  EXPECT_EQ(Put("Users/" + me.uid + "/j", "1", me.idToken).status, 200);
  nowMs += 2 * 1000;
  EXPECT_EQ(Put("Users/" + me.uid + "/j", "2", me.idToken).status, 401);
  EXPECT_EQ(Get("Leaderboards/L1/t", me.idToken).status, 401);  // an expired token is refused even for public reads
}

// GoogleTest runs a TEST_P only for the parameters given here, so this line is what puts each test
// above on both stores.
INSTANTIATE_TEST_SUITE_P(Stores, AccessRulesTest, kBothStores, StoreKindName);

}  // namespace
}  // namespace cloud
