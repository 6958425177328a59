#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "cloud/tree_database.h"
#include "cloud/tree_store.h"
#include "cloud_fixture.h"

namespace cloud {
namespace {

using ServiceTest = BothStoresFixture;

TEST_P(ServiceTest, SetsReadsAndAnswersListsAsArrays) {
  const std::string admin = Admin();
  const Reply put = Put("Test/node", R"({"list": ["a", "b"], "gap": {"0": 1, "2": 3}, "gone": null, "empty": {}})", admin);
  ASSERT_EQ(put.status, 200);
  EXPECT_EQ(put.body, Value::parse(R"({"list": ["a", "b"], "gap": {"0": 1, "2": 3}})"));
  EXPECT_FALSE(put.etag.empty());
  const Reply got = Get("Test/node", admin);
  EXPECT_EQ(got.body, put.body);
  EXPECT_EQ(got.etag, put.etag);
  EXPECT_EQ(Get("Test/node/list/1").body, "b");
  EXPECT_TRUE(Get("Test/missing").body.is_null());
  // Setting a node to null deletes it; its parent, left empty, goes with it.
  ASSERT_EQ(Put("Test/node", "null", admin).status, 200);
  EXPECT_TRUE(Get("Test").body.is_null());
}

TEST_P(ServiceTest, AWrittenNodeReadsBackAsTheStoreHoldsIt) {
  // The answer of a node just written is kept from the write itself: it must be what a read of
  // the store gives, body and tag, whatever shape the value has; a board kept in one row too.
  const std::string admin = Admin();
  const char* values[] = {
      R"([{"id": "a", "n": "Ann", "t": 300000}, {"id": "b", "n": "Bo", "t": 300500}])",
      R"({"list": ["a", null, "c"], "empty": {}, "none": null, "deep": {"x": {"y": [1, 2]}}})",
      R"({"0": "zero", "2": "two"})",
      R"({"float": 1.5, "whole": 2.0, "big": 9007199254740993, "neg": -7, "text": "é \u2764 \"q\""})",
      R"("just a leaf")",
      R"([])",
      "null",
  };
  for (const std::string path : {"Test/node", "Leaderboards/L1/t"}) {
    for (const char* value : values) {
      const Reply put = Put(path, value, admin);
      ASSERT_EQ(put.status, 200) << path << " " << value;
      const Reply got = Get(path, admin);
      std::string error;
      auto store = OpenOwnStore(&error);
      ASSERT_TRUE(store) << error;
      TreeDatabase fresh(*store, [] { return kStartMs; });
      const Answer stored = fresh.Get(path, std::nullopt, Caller{"", true});
      EXPECT_EQ(got.body, Value::parse(stored.body)) << path << " " << value;
      EXPECT_EQ(got.etag, stored.etag) << path << " " << value;
      EXPECT_EQ(put.etag, stored.etag) << path << " " << value;
    }
  }
}

// Players' conditional writes of a board, one after another, each read back as written.
TEST_P(ServiceTest, ABoardWrittenByPlayersInTurnReadsBackAsEachLeftIt) {
  Value board = Value::array();
  for (const char* name : {"ann@example.com", "bo@example.com", "cy@example.com"}) {
    const Session player = SignIn(name);
    const Reply current = Get("Leaderboards/L1/t");
    board.push_back({{"id", player.uid}, {"n", "Player"}, {"t", 1000 + board.size()}});
    ASSERT_EQ(Put("Leaderboards/L1/t", board.dump(), player.idToken, current.etag).status, 200) << name;
    EXPECT_EQ(Get("Leaderboards/L1/t").body, board) << name;
    std::string error;
    auto store = OpenOwnStore(&error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(Value::parse(TreeDatabase(*store, [] { return kStartMs; }).Get("Leaderboards/L1/t", std::nullopt, Caller{"", true}).body),
              board) << name << " as the store holds it";
  }
}

// A board is kept in one row; one that a store wrote leaf by leaf before reads the same, and a
// write anywhere in it, or around it, leaves it in one row that reads as the leaves would.
TEST_P(ServiceTest, ABoardIsKeptInOneRowAndReadsAsItsLeavesWould) {
  const std::string admin = Admin();
  std::string error;
  auto store = OpenOwnStore(&error);
  ASSERT_TRUE(store) << error;
  auto rowsUnder = [&](const std::string& path) {
    std::vector<std::string> rows;
    EXPECT_TRUE(store->Read([&](StoreConnection& db) {
      db.ScanLeaves(path, [&](std::string_view row, const Value&) { rows.emplace_back(row); });
    }));
    return rows;
  };
  const LeafChanges leafByLeaf{.setLeaves = {{"Leaderboards/L1/t/0/id", "a"}, {"Leaderboards/L1/t/0/n", "Ann"},
                                             {"Leaderboards/L1/t/0/t", 300}, {"Leaderboards/L1/t/1/id", "b"},
                                             {"Leaderboards/L1/t/1/n", "Bo"}, {"Leaderboards/L1/t/1/t", 200}}};
  ASSERT_TRUE(store->Write([&](StoreConnection& db) {
    db.ChangeLeaves(leafByLeaf);
    return TreeStore::JobResult::KEEP;
  }, {""}));
  const Value ann = {{"id", "a"}, {"n", "Ann"}, {"t", 300}};
  Value bo = {{"id", "b"}, {"n", "Bo"}, {"t", 200}};
  EXPECT_EQ(Get("Leaderboards/L1/t").body, Value::array({ann, bo}));
  EXPECT_EQ(Get("Leaderboards/L1/t/1/n").body, "Bo");

  struct Step {
    const char* what;
    std::function<int()> write;
    Value board;  // as read afterwards
  };
  bo["n"] = "Bob";
  const Value cy = {{"id", "c"}, {"n", "Cy"}, {"t", 100}};
  const Step steps[] = {
      {"a change inside it", [&] { return Patch("Leaderboards/L1/t", R"({"1/n": "Bob"})", admin).status; },
       Value::array({ann, bo})},
      {"a child added inside it", [&] { return Put("Leaderboards/L1/t/2", cy.dump(), admin).status; },
       Value::array({ann, bo, cy})},
      {"a child taken out of it", [&] { return Put("Leaderboards/L1/t/0", "null", admin).status; },
       Value{{"1", bo}, {"2", cy}}},
      {"a write of its parent", [&] { return Patch("Leaderboards/L1", R"({"t": [{"id": "c", "n": "Cy", "t": 100}], "x": 1})", admin).status; },
       Value::array({cy})},
  };
  for (const Step& step : steps) {
    ASSERT_EQ(step.write(), 200) << step.what;
    EXPECT_EQ(Get("Leaderboards/L1/t").body, step.board) << step.what;
    EXPECT_EQ(rowsUnder("Leaderboards/L1/t"), std::vector<std::string>{"Leaderboards/L1/t"}) << step.what;
  }
  EXPECT_EQ(Get("Leaderboards/L1").body, Value({{"t", Value::array({cy})}, {"x", 1}}));
  EXPECT_EQ(Get("Leaderboards/L1/t/0/t").body, 100);
  ASSERT_EQ(Put("Leaderboards/L1/t/0", "null", admin).status, 200);
  EXPECT_TRUE(Get("Leaderboards/L1/t").body.is_null());
  EXPECT_EQ(rowsUnder("Leaderboards/L1"), std::vector<std::string>{"Leaderboards/L1/x"});
}

TEST_P(ServiceTest, ETagFollowsDescendantsAndGuardsConditionalSets) {
  const std::string admin = Admin();
  Put("Test/a/b/c", "1", admin);
  const std::string before = Get("Test/a").etag;
  Put("Test/a/b/c", "2", admin);
  const Reply now = Get("Test/a");
  EXPECT_NE(now.etag, before);

  const Reply stale = Put("Test/a", R"({"x": 1})", admin, before);
  EXPECT_EQ(stale.status, 412);
  EXPECT_EQ(stale.body, Value::parse(R"({"b": {"c": 2}})"));
  EXPECT_EQ(stale.etag, now.etag);
  // The tag settles it before the body is read: the loser of a race hears the node either way.
  const Reply staleAndBroken = Put("Test/a", R"({"x": )", admin, before);
  EXPECT_EQ(staleAndBroken.status, 412);
  EXPECT_EQ(staleAndBroken.etag, now.etag);
  EXPECT_EQ(Put("Test/a", R"({"x": )", admin, now.etag).status, 400);
  EXPECT_EQ(Put("Test/a", R"({"x": 1})", admin, now.etag).status, 200);
  EXPECT_EQ(Get("Test/a").body, Value::parse(R"({"x": 1})"));
  // An absent node has a tag too, so "create only if absent" works.
  const Reply absent = Get("Test/new");
  EXPECT_EQ(Put("Test/new", "true", admin, absent.etag).status, 200);
  EXPECT_EQ(Put("Test/new", "false", admin, absent.etag).status, 412);
}

TEST_P(ServiceTest, ServerTimestampsTakeTheServiceClock) {
  const Session player = SignIn("time@example.com");
  nowMs = kStartMs + 1234;
  const Reply put = Put("Users/" + player.uid + "/ts", R"({".sv": "timestamp"})", player.idToken);
  ASSERT_EQ(put.status, 200);
  EXPECT_EQ(put.body, kStartMs + 1234);
  const Reply patch = Patch("Users/" + player.uid, R"({"a/at": {".sv": "timestamp"}, "b": [{".sv": "timestamp"}]})",
                            player.idToken);
  ASSERT_EQ(patch.status, 200);
  EXPECT_EQ(Get("Users/" + player.uid, player.idToken).body,
            Value::parse(R"({"a": {"at": 1799236801234}, "b": [1799236801234], "ts": 1799236801234})"));
  EXPECT_EQ(Put("Users/" + player.uid + "/ts", R"({".sv": "later"})", player.idToken).status, 400);
}

TEST_P(ServiceTest, MultiPathUpdateIsAllOrNothing) {
  const Session player = SignIn("patch@example.com");
  const Session other = SignIn("other@example.com");
  const std::string mine = "/Users/" + player.uid;
  const Reply refused = Patch("", R"({")" + mine + R"(/j": 5, "/Users/)" + other.uid + R"(/j": 99})", player.idToken);
  EXPECT_EQ(refused.status, 403);
  EXPECT_TRUE(Get("Users/" + player.uid, player.idToken).body.is_null());

  const Reply bad = Patch("", R"({")" + mine + R"(/j": 5, "/Users/x.y/j": 1})", player.idToken);
  EXPECT_EQ(bad.status, 400);
  const Reply overlapping = Patch(mine, R"({"a": {"b": 1}, "a/b": 2})", player.idToken);
  EXPECT_EQ(overlapping.status, 400);
  EXPECT_TRUE(Get("Users/" + player.uid, player.idToken).body.is_null());

  const Reply applied = Patch("", R"({")" + mine + R"(/j": 5, ")" + mine + R"(/Levels/L3/m": 12})", player.idToken);
  ASSERT_EQ(applied.status, 200);
  EXPECT_EQ(Get("Users/" + player.uid, player.idToken).body, Value::parse(R"({"j": 5, "Levels": {"L3": {"m": 12}}})"));
}

TEST_P(ServiceTest, BadRequestsAreTurnedAwayAndChangeNothing) {
  const std::string admin = Admin();
  Put("Test/keep", "1", admin);
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "{\"a\":";
  deep += "1";
  for (int i = 0; i < 40; ++i) deep += "}";
  const std::string huge = "\"" + std::string(1024 * 1024 + 16, 'x') + "\"";
  struct Case {
    const char* name;
    std::string path;
    std::string body;
  };
  const Case cases[] = {
      {"broken JSON", "Test/keep", R"({"a": )"},
      {"bad key in the body", "Test/keep", R"({"a.b": 1})"},
      {"bad key in the path", "Test/ke$p", "2"},
      {"a control character in a key", "Test/keep", "{\"a\\u0001\": 1}"},
      {"a key over 768 bytes", "Test/keep", "{\"" + std::string(769, 'k') + "\": 1}"},
      {"deep nesting", "Test/keep", deep},
      {"a body over 1 MiB", "Test/keep", huge},
  };
  for (const Case& c : cases) {
    const Reply reply = Put(c.path, c.body, admin);
    EXPECT_EQ(reply.status, 400) << c.name;
    EXPECT_TRUE(reply.body.contains("error")) << c.name;
  }
  EXPECT_EQ(Get("Test", admin).body, Value::parse(R"({"keep": 1})"));
  EXPECT_EQ(Get("Test", "", "orderBy=ts").status, 400);  // a query value must be JSON
}

TEST_P(ServiceTest, TheStoreAndSecretsAreTheOwnersAlone) {
  // A data folder the owner made open to everyone, as --data-dir may name.
  StopService();
  const auto data = dir.path() / "data";
  std::filesystem::remove_all(data);
  std::filesystem::create_directory(data);
  ::chmod(data.c_str(), 0755);
  StartService();
  ASSERT_EQ(Put("Test/a", "1", Admin()).status, 200);
  const std::string store = Service::kStoreFile;
  for (const std::string& name : {std::string(Service::kSecretFile), std::string(Service::kAdminSecretFile), store,
                                  store + "-wal", store + "-shm"}) {
    if (storeKind() == StoreKind::POSTGRES) break;  // the database keeps them all
    struct stat status {};
    ASSERT_EQ(::stat((data / name).c_str(), &status), 0) << name;
    EXPECT_EQ(status.st_mode & 0777, 0600u) << name;
  }
  // A restart keeps the secret: a token issued before still holds.
  const Session player = SignIn("keep@example.com");
  StopService();
  StartService();
  EXPECT_EQ(Get("Users/" + player.uid, player.idToken).status, 200);
}

TEST_P(ServiceTest, ConcurrentTransactionsLoseNoRaise) {
  constexpr int kClients = 32;
  constexpr int kRaises = 50;
  const std::string admin = Admin();
  std::vector<std::thread> clients;
  std::atomic<int> committed{0};
  std::atomic<int> failures{0};  // answers other than 200 and 412, or none
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&] {
      httplib::Client http("127.0.0.1", port);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      http.set_read_timeout(30, 0);  // a loaded machine may keep 32 racing writers waiting a while
      http.set_write_timeout(30, 0);
      const httplib::Headers auth = {{"Authorization", admin}};
      for (int i = 0; i < kRaises; ++i) {
        bool done = false;
        auto read = http.Get("/Test/counter.json", auth);
        for (int attempt = 0; attempt < 500 && read && !done; ++attempt) {
          const Value current = Value::parse(read->body);
          const int64_t next = (current.is_null() ? 0 : current.get<int64_t>()) + 1;
          httplib::Headers conditional = auth;
          conditional.emplace("If-Match", read->get_header_value("ETag"));
          auto written = http.Put("/Test/counter.json", conditional, std::to_string(next), "application/json");
          if (written && written->status == 200) {
            done = true;
            ++committed;
          } else if (written && written->status == 412) {
            read = std::move(written);  // the current value and its tag came back
          } else {
            ++failures;
            break;
          }
        }
      }
    });
  }
  for (auto& thread : clients) thread.join();
  EXPECT_EQ(failures.load(), 0);
  // A writer the loaded machine keeps slow may give a raise up after 500 lost races; none that
  // was acknowledged may be missing, and none counted twice.
  EXPECT_EQ(Get("Test/counter").body, committed.load());
  EXPECT_GT(committed.load(), kClients * kRaises * 9 / 10);
}

TEST_P(ServiceTest, AnAdministratorsWriteFromAnotherProcessIsSeen) {
  const Session player = SignIn("seen@example.com");
  const std::string path = "Users/" + player.uid + "/j";
  ASSERT_EQ(Put(path, "1", player.idToken).status, 200);
  ASSERT_EQ(Get(path, player.idToken).body, 1);  // the service now remembers 1 and its answer
  {
    // What `lumevard-cloud put` does while the service runs: its own connection to the store.
    std::string error;
    auto store = OpenOwnStore(&error);
    ASSERT_TRUE(store) << error;
    TreeDatabase command(*store, [] { return kStartMs; });
    ASSERT_EQ(command.Put(path, "5", std::nullopt, Caller{"", true}).status, 200);
  }
  const Reply current = Get(path, player.idToken);
  EXPECT_EQ(current.body, 5);
  EXPECT_EQ(Put(path, "6", player.idToken, current.etag).status, 200);
  EXPECT_EQ(Get(path, player.idToken).body, 6);
}

TEST_P(ServiceTest, AnotherProcesssWriteIsSeenAfterTheServiceWritesElsewhere) {
  const Session player = SignIn("elsewhere@example.com");
  const std::string kept = "Users/" + player.uid + "/kept";
  const std::string other = "Users/" + player.uid + "/other";
  ASSERT_EQ(Put(kept, "1", player.idToken).status, 200);
  ASSERT_EQ(Get(kept, player.idToken).body, 1);
  {
    std::string error;
    auto store = OpenOwnStore(&error);
    ASSERT_TRUE(store) << error;
    TreeDatabase command(*store, [] { return kStartMs; });
    ASSERT_EQ(command.Put(kept, "5", std::nullopt, Caller{"", true}).status, 200);
  }
  // The service's own commit of another node follows the outside one: it must not pass the
  // answer it kept of the first node on as still good.
  ASSERT_EQ(Put(other, "2", player.idToken).status, 200);
  EXPECT_EQ(Get(kept, player.idToken).body, 5);
}

TEST_P(ServiceTest, LateOrStoppedServiceAnswersNothingRatherThanHanging) {
  StopService();
  httplib::Client http("127.0.0.1", port);
  http.set_connection_timeout(1, 0);
  http.set_read_timeout(1, 0);
  EXPECT_FALSE(http.Get("/Test.json"));
}

INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, kBothStores, StoreKindName);

}  // namespace
}  // namespace cloud
