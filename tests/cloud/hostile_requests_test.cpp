/*
 * Sends requests to a running service as a player, a guest or the administrator, and checks that a
 * refusal neither reveals nor changes anything. Each test begins with two signed-in players, one
 * owning a record with a value others must not see. Limits are tried one past and exactly at their
 * bound, and one test writes straight to the store to get a row the service itself would refuse.
 */
#include <algorithm>
#include <string>

#include "cloud/tree_store.h"
#include "cloud_fixture.h"

namespace cloud {
namespace {

// Requests a hostile player or guest might forge against the running service.
class HostileRequestsTest : public CloudFixture {
 protected:
  void SetUp() override {
    // Must come first: it starts the service and creates the client that SignIn posts through.
    CloudFixture::SetUp();
    victim = SignIn("victim@example.com", "Victim");
    intruder = SignIn("intruder@example.com", "Intruder");
    ASSERT_EQ(Put("Users/" + victim.uid, R"({"j": 41, "secret": "hidden-value"})", victim.idToken).status, 200);
  }

  Session victim;
  Session intruder;
};

TEST_F(HostileRequestsTest, ARefusedConditionalWriteShowsNothingTheWriterMayNotRead) {
  const std::string record = "Users/" + victim.uid;
  const std::string stale = "\"0123456789abcdef0123456789abcdef\"";
  struct Case {
    const char* name;
    std::string token;
    std::string method;
    std::string path;
  };
  const Case cases[] = {
      {"a put of every account", intruder.idToken, "PUT", "Users"},
      {"a delete of every account", intruder.idToken, "DELETE", "Users"},
      {"a put of another's record", intruder.idToken, "PUT", record},
      {"a guest's put of a record", "", "PUT", record},
      {"a delete of another's leaf", intruder.idToken, "DELETE", record + "/secret"},
  };
  for (const Case& c : cases) {
    // The true tag, known to the administrator: the answer must not tell it from a stale one.
    const std::string current = Get(c.path, Admin()).etag;
    for (const std::string& tag : {stale, current}) {
      const Reply reply = c.method == "PUT" ? Put(c.path, "{}", c.token, tag) : Delete(c.path, c.token, tag);
      // Without a token the answer is 401; a signed-in player who lacks the right gets 403.
      EXPECT_EQ(reply.status, c.token.empty() ? 401 : 403) << c.name;
      EXPECT_EQ(reply.text.find("hidden-value"), std::string::npos) << c.name;
      EXPECT_TRUE(reply.etag.empty()) << c.name;
    }
  }
  // The owner's own transaction still gets the current value back.
  const Reply own = Put(record + "/j", "42", victim.idToken, stale);
  // The refusal carries the stored 41 and its tag, so the owner can retry without a separate read.
  EXPECT_EQ(own.status, 412);
  EXPECT_EQ(own.body, 41);
  EXPECT_EQ(own.etag, Get(record + "/j", victim.idToken).etag);
  EXPECT_EQ(Get(record, Admin()).body["secret"], "hidden-value");
}

TEST_F(HostileRequestsTest, PathsDeeperThanTheTreeAllowsAreTurnedAway) {
  const std::string mine = "Users/" + intruder.uid;
  std::string deep = "a";
  for (int i = 0; i < 50000; ++i) deep += "/a";
  // Below the record's two keys: one key too many, then exactly enough.
  std::string justTooDeep = "a";
  // Ends with kMaxPathKeys - 1 keys. Were the limit 10, these 9 and the record's 2 would make 11;
  // dropping the leading "a/" below leaves 8, which makes exactly 10.
  for (size_t keys = 1; keys < kMaxPathKeys - 1; ++keys) justTooDeep += "/a";
  EXPECT_EQ(Patch(mine, Value{{deep, 1}}.dump(), intruder.idToken).status, 400);
  EXPECT_EQ(Patch(mine, Value{{justTooDeep, 1}}.dump(), intruder.idToken).status, 400);
  EXPECT_EQ(Put(mine + "/" + justTooDeep, "1", intruder.idToken).status, 400);
  const std::string deepEnough = justTooDeep.substr(2);
  EXPECT_EQ(Patch(mine, Value{{deepEnough, 1}}.dump(), intruder.idToken).status, 200);
  EXPECT_EQ(Get(mine, intruder.idToken).status, 200);
  // A read from the root passes through the full depth just accepted.
  EXPECT_EQ(Get("", Admin()).status, 200);
}

// A store written before paths were bounded may hold such a row: its reads fail, the service
// stays up, and the administrator can remove it.
TEST_F(HostileRequestsTest, AnOverDeepStoredRowFailsItsReadsWithoutTakingTheServiceDown) {
  const std::string mine = "Users/" + intruder.uid;
  std::string deep = mine;
  for (int i = 0; i < 50000; ++i) deep += "/a";
  {
    std::string error;
    auto store = OpenStore(dir.path() / "data", &error);
    ASSERT_TRUE(store) << error;
    // Goes through a store connection of its own, because the service answers 400 to such a path.
    ASSERT_TRUE(store->Write([&](StoreConnection& db) {
      db.ChangeLeaves({.setLeaves = {{deep, 1}}});
      return TreeStore::JobResult::KEEP;
    }));
  }
  EXPECT_EQ(Get(mine, intruder.idToken).status, 503);
  {
    std::lock_guard lock(logMutex);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
      return line.find("store: a stored path deeper than") != std::string::npos;
    })) << "a 503 names its cause in the log";
  }
  // The failure stays with reads that cover the deep row; another player's record still answers.
  EXPECT_EQ(Get("Users/" + victim.uid, victim.idToken).status, 200);
  EXPECT_EQ(Delete(mine, Admin()).status, 200);
  EXPECT_EQ(Get(mine, intruder.idToken).status, 200);
}

TEST_F(HostileRequestsTest, AnUpdateNamesABoundedNumberOfPaths) {
  const std::string mine = "Users/" + intruder.uid;
  auto update = [](size_t paths) {
    Value body = Value::object();
    for (size_t i = 0; i < paths; ++i) body["p" + std::to_string(i)] = static_cast<int64_t>(i);
    return body.dump();
  };
  EXPECT_EQ(Patch(mine, update(kMaxUpdatePaths + 1), intruder.idToken).status, 400);
  // The refusal is whole: none of the paths was written, not even those within the limit.
  EXPECT_TRUE(Get(mine, intruder.idToken).body.is_null());
  ASSERT_EQ(Patch(mine, update(kMaxUpdatePaths), intruder.idToken).status, 200);
  EXPECT_EQ(Get(mine, intruder.idToken).body.size(), kMaxUpdatePaths);
}

TEST_F(HostileRequestsTest, CountsExistOnlyUnderAPublishedShape) {
  const std::string admin = Admin();
  ASSERT_EQ(Put("UserLevels/Sc", "7", admin).status, 200);
  const std::string entry = "UserLevels/Users/" + victim.uid + "/Sp/7";
  // A guest gets 403 here, not 401: the same request passes below without a token once the entry
  // exists.
  EXPECT_EQ(Put(entry + "/s/lc", "1", "").status, 403);
  EXPECT_EQ(Put(entry + "/s/pc", "1", intruder.idToken).status, 403);
  EXPECT_TRUE(Get(entry).body.is_null());

  const Value shape = {{"d", "0|1x1|1|1_1:0|1"}, {"cn", "Victim"}, {"s", {{"lc", 0}, {"pc", 0}}}};
  ASSERT_EQ(Put(entry, shape.dump(), victim.idToken).status, 200);
  EXPECT_EQ(Put(entry + "/s/lc", "1", "").status, 200);
  EXPECT_EQ(Put(entry + "/s/pc", "1", intruder.idToken).status, 200);
}

TEST_F(HostileRequestsTest, APathCannotForgeLogLines) {
  size_t before = 0;
  {
    // The lock is released before the requests are sent. Held across them, it would block the
    // service's log callback while this thread waits for the answer.
    std::lock_guard lock(logMutex);
    before = logLines.size();
  }
  ASSERT_TRUE(client->Get("/a%0D%0A2027-01-06T12:00:00Z%20GET%20/forged.json%20200.json"));
  ASSERT_TRUE(client->Get("/missing%0Aline"));
  std::lock_guard lock(logMutex);
  // One line for each request: the decoded line breaks must not add a third.
  ASSERT_EQ(logLines.size(), before + 2);
  for (size_t i = before; i < logLines.size(); ++i) {
    EXPECT_EQ(logLines[i].find_first_of("\r\n"), std::string::npos) << logLines[i];
  }
  EXPECT_NE(logLines[before].find("\\x0D\\x0A"), std::string::npos) << logLines[before];
}

}  // namespace
}  // namespace cloud
