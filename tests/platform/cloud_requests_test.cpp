/*
 * Tests how the client turns database calls into requests and how it answers them, with a fake
 * transport in place of the network. One part compares method, target and body with the expected
 * text. The others check the promises made to callers: one answer per request, on the main thread,
 * in order, with a reason on failure and a cancellation when the cloud goes away. A request
 * crosses from the caller to the client's worker, where the fake replies, and its answer returns
 * through the main-thread queue. Tests that wait for answers must therefore drain that queue.
 */
#include <gtest/gtest.h>

#include <thread>

#include "cloud_fixture.h"

namespace {

using cloud_testing::Answer;
using cloud_testing::DrainUntil;
using platform::CloudAnswer;
using platform::CloudOutcome;
using platform::CloudValue;
using platform::SnapshotAnswer;

class CloudRequests : public cloud_testing::FakeCloudTest {};

TEST_F(CloudRequests, GoOutInTheProtocolsForm) {
  Start([](const platform::CloudRequest&) { return Answer(200, "null", "\"e\""); });
  platform::Database& db = cloud->database();
  db.GetReference("Users/u1").Child("Levels/7").SetValueAsync({{"lt", 1}, {"m", 17}});
  // The leading slash of an update path is dropped on the way out, so "/Levels/7/m" is sent as
  // "Levels/7/m".
  db.GetReference("/Users/u1/").UpdateChildrenAsync({{"/Levels/7/m", 12}, {"j", 2}});
  db.GetReference("UserLevels/Users/u1/St/Fv/12").RemoveValueAsync();
  db.GetReference("Leaderboards/3/t").OrderByChild("t").LimitToFirst(25).GetValueAsync({});
  db.GetReference("UserLevels/Sp").OrderByKey().EndAt("57").LimitToLast(5).GetValueAsync({});
  db.GetReference("Names/a b%").GetValueAsync({});
  db.RootReference().GetValueAsync({});
  // An ASSERT, because the loop below uses one index for both the sent and the expected list.
  ASSERT_TRUE(DrainUntil([&] { return fake->requests().size() == 7; }));

  struct Expected {
    const char* method;
    const char* target;
    const char* body;
  };
  // The rows stand in the order of the calls above. Query values are JSON and then
  // percent-encoded: %22 is a quote and %24 a dollar sign, so the key "57" travels as %2257%22
  // while a limit stays a bare number.
  const Expected expected[] = {
      {"PUT", "/Users/u1/Levels/7.json", R"({"lt":1,"m":17})"},
      {"PATCH", "/Users/u1.json", R"({"Levels/7/m":12,"j":2})"},
      {"DELETE", "/UserLevels/Users/u1/St/Fv/12.json", ""},
      {"GET", "/Leaderboards/3/t.json?orderBy=%22t%22&limitToFirst=25", ""},
      {"GET", "/UserLevels/Sp.json?orderBy=%22%24key%22&endAt=%2257%22&limitToLast=5", ""},
      {"GET", "/Names/a%20b%25.json", ""},
      {"GET", "/.json", ""},
  };
  const auto sent = fake->requests();
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(expected[i].target);
    EXPECT_EQ(sent[i].method, expected[i].method);
    EXPECT_EQ(sent[i].target, expected[i].target);
    EXPECT_EQ(sent[i].body, expected[i].body);
    EXPECT_EQ(sent[i].bearerToken, "");  // a guest
  }
}

TEST_F(CloudRequests, EveryOneIsAnsweredExactlyOnceOnTheMainThreadInTheOrderMade) {
  Start([](const platform::CloudRequest& r) {
    return r.method == "GET" ? Answer(200, "{\"v\":1}", "\"e\"") : Answer(200, "null");
  });
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> answered;
  bool offMainThread = false;
  // The number is captured by value because the parameter is gone when the callback runs; the rest
  // is captured by reference and outlives the drains. Taking the base CloudAnswer lets one
  // callback serve reads, writes and transactions.
  auto note = [&](int i) {
    return [&, i](const CloudAnswer&) {
      offMainThread |= std::this_thread::get_id() != mainThread;
      answered.push_back(i);
    };
  };
  constexpr int kRounds = 10;
  platform::DatabaseReference node = cloud->database().GetReference("Users/u1/x");
  // Each round makes four requests numbered 4i to 4i + 3, so round 2 has 8, 9, 10 and 11, and the
  // remainder by 4 tells the kind.
  for (int i = 0; i < kRounds; ++i) {
    node.GetValueAsync(note(4 * i));
    node.SetValueAsync(i, note(4 * i + 1));
    node.RunTransaction([](platform::MutableData&) { return platform::TransactionResult::Abort(); }, note(4 * i + 2));
    node.Child("bad.key").SetValueAsync(1, note(4 * i + 3));  // refused before it goes out
  }
  // Answers wait on the main-thread queue: none is seen before the frame drains it.
  ASSERT_TRUE(cloud_testing::WaitUntil([&] { return engine::MainThread::pendingCount() == 4 * kRounds; }));
  // The wait above does not drain, so all 40 answers are queued and not one callback may have run
  // yet.
  EXPECT_TRUE(answered.empty());
  ASSERT_TRUE(DrainUntil([&] { return answered.size() == 4 * kRounds; }));
  // The wait stops at the 40th answer; these further drains would bring out a second answer to the
  // same request.
  for (int r = 0; r < 20; ++r) engine::MainThread::Drain();
  EXPECT_EQ(answered.size(), 4u * kRounds);
  EXPECT_FALSE(offMainThread);
  // The requests that went out were answered in the order they were made.
  std::vector<int> sentOut;
  for (int i : answered)
    if (i % 4 != 3) sentOut.push_back(i);
  // Numbers with remainder 3 are left out above: those writes are refused before they reach the
  // worker, so their answers may overtake requests still on their way.
  EXPECT_TRUE(std::is_sorted(sentOut.begin(), sentOut.end()));
}

TEST_F(CloudRequests, FaultsAndRefusalsAnswerFailedWithTheReason) {
  Start([](const platform::CloudRequest& r) {
    if (r.target.starts_with("/GlobalSettings")) return Answer(403, R"({"error":"administrators only"})");
    if (r.target.starts_with("/Busy")) return Answer(503, R"({"error":"the store could not be written"})");
    // Status 200 with a broken body, so this failure has to come from parsing and not from the
    // status.
    if (r.target.starts_with("/Garbled")) return Answer(200, "{not json");
    return Answer(200, "null");
  });
  platform::Database& db = cloud->database();
  struct Case {
    const char* name;
    std::function<void(platform::WriteCallback)> request;
    const char* reason;
  };
  // Gives a read the same shape as a write, so both fit the table. The query is captured by value
  // because the one passed in is a temporary, gone before the case runs.
  auto read = [](platform::Query q) {
    return [q](platform::WriteCallback then) { q.GetValueAsync([then](const SnapshotAnswer& a) { then(a); }); };
  };
  const Case cases[] = {
      {"refused", [&](auto then) { db.GetReference("GlobalSettings").SetValueAsync(1, then); }, "administrators only"},
      {"store down", [&](auto then) { db.GetReference("Busy").RemoveValueAsync(then); }, "could not be written"},
      {"not json", read(db.GetReference("Garbled")), "not JSON"},
      {"bad key", [&](auto then) { db.GetReference("Users/a#b").SetValueAsync(1, then); }, "bad cloud path"},
      {"bad update path", [&](auto then) { db.GetReference("Users").UpdateChildrenAsync({{"a//b", 1}}, then); },
       "bad cloud path"},
      {"empty update path", [&](auto then) { db.GetReference("Users").UpdateChildrenAsync({{"/", 1}}, then); },
       "empty"},
      {"update of a non-object", [&](auto then) { db.GetReference("Users").UpdateChildrenAsync(5, then); }, "object"},
      {"limit without order", read(db.GetReference("Users").LimitToFirst(3)), "needs an order"},
      {"two orders", read(db.GetReference("Users").OrderByKey().OrderByChild("t")), "one order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<CloudAnswer> got;
    // Emptied for each case by its declaration inside the loop, so an answer to the case before
    // cannot satisfy this wait.
    c.request([&](const CloudAnswer& a) { got = a; });
    ASSERT_TRUE(DrainUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->outcome, CloudOutcome::FAILED);
    EXPECT_NE(got->error.find(c.reason), std::string::npos) << got->error;
  }
  // One fake serves the whole table. GlobalSettings, Busy and Garbled reach it; the other six
  // cases are turned down in the client.
  EXPECT_EQ(fake->requests().size(), 3u);  // the faults never went out
}

TEST_F(CloudRequests, PlainReadsComeInKeyOrderAndQueriesInTheirOwn) {
  Start([](const platform::CloudRequest& r) {
    // A question mark in the target marks a query. The children come sorted by t (5, 7, 9), which
    // is not their order by name: k10, k2, k9 as text.
    if (r.target.find('?') != std::string::npos) return Answer(200, R"({"k9":{"t":5},"k10":{"t":7},"k2":{"t":9}})");
    return Answer(200, R"({"10":{"d":"x","s":{"pc":1,"lc":2}},"9":{"d":"y"},"a":{"d":"z"}})");
  });
  std::vector<std::string> plain, ordered;
  cloud->database().GetReference("UserLevels/Users/u1/Sp").GetValueAsync([&](const SnapshotAnswer& a) {
    for (const auto& child : a.snapshot.Children()) plain.push_back(child.key());
  });
  cloud->database().GetReference("Leaderboards/1/t").OrderByChild("t").GetValueAsync([&](const SnapshotAnswer& a) {
    for (const auto& child : a.snapshot.Children()) ordered.push_back(child.key());
  });
  ASSERT_TRUE(DrainUntil([&] { return !plain.empty() && !ordered.empty(); }));
  // The reply lists 10 before 9, so the client has to sort: numeric keys by value first, then the
  // names.
  EXPECT_EQ(plain, (std::vector<std::string>{"9", "10", "a"}));
  EXPECT_EQ(ordered, (std::vector<std::string>{"k9", "k10", "k2"}));
}

TEST_F(CloudRequests, StoppingTheCloudCancelsWhatWaitsAndWhatComesAfter) {
  Start([](const platform::CloudRequest&) { return Answer(200, "null", "\"e\""); });
  // Held before the first request goes out, so nothing can be answered normally before the cloud
  // is stopped.
  fake->hold();
  std::vector<CloudOutcome> outcomes;
  auto note = [&](const CloudAnswer& a) { outcomes.push_back(a.outcome); };
  platform::DatabaseReference node = cloud->database().GetReference("Users/u1");
  node.GetValueAsync(note);
  node.SetValueAsync(1, note);
  node.RunTransaction([](platform::MutableData&) { return platform::TransactionResult::Success(); }, note);
  cloud->googleSignIn().SignIn("a@b.c", "pw", "A", note);
  // Makes sure that one request is inside Send when the cloud goes. Otherwise the test might cover
  // just requests still waiting in line.
  ASSERT_TRUE(fake->WaitForHeldRequest());
  // Destroys a client with a request stuck in the transport, which must be interrupted for this to
  // return. The cloud owns the transport, so fake must not be used from here on.
  cloud.reset();
  node.SetValueAsync(2, note);  // a reference that outlived its cloud
  // Five answers: the read, the write, the transaction and the sign-in made before the stop, and
  // the write made after it.
  ASSERT_TRUE(DrainUntil([&] { return outcomes.size() == 5; }));
  for (int r = 0; r < 20; ++r) engine::MainThread::Drain();
  // Checked after further drains, so a request answered twice would make the list longer than
  // five.
  EXPECT_EQ(outcomes, std::vector<CloudOutcome>(5, CloudOutcome::CANCELLED));
}

}  // namespace
