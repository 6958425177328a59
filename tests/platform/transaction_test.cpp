/*
 * Runs database transactions against a fake service that sends an entity tag with each value. The
 * client reads the node, hands the value to the body as MutableData and writes the result back
 * with that tag as ifMatch; a 412 answer brings a newer value and tag, on which the body runs
 * again. Tests install the scripted answers with Start first and then call Run, which waits for
 * the final answer. Conflicts, aborts, exceptions, a failed read and a server-side placeholder are
 * covered.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "cloud_fixture.h"

namespace {

using cloud_testing::Answer;
using cloud_testing::DrainUntil;
using platform::CloudOutcome;
using platform::CloudValue;
using platform::MutableData;
using platform::TransactionAnswer;
using platform::TransactionResult;

class Transactions : public cloud_testing::FakeCloudTest {
 protected:
  // If DrainUntil gives up, this records a failure and returns a default answer. ADD_FAILURE is
  // used because the fatal ASSERT macros work only in functions that return void.
  TransactionAnswer Run(platform::TransactionBody body) {
    std::optional<TransactionAnswer> answer;
    cloud->database().GetReference("UserLevels/Sc").RunTransaction(std::move(body), [&](const TransactionAnswer& a) {
      answer = a;
    });
    if (!DrainUntil([&] { return answer.has_value(); })) ADD_FAILURE() << "no answer";
    return answer ? *answer : TransactionAnswer();
  }
  // Keeps the order of the recorded requests, so writes[0] is the first attempt.
  std::vector<platform::CloudRequest> Writes() {
    std::vector<platform::CloudRequest> writes;
    for (const auto& r : fake->requests())
      if (r.method != "GET") writes.push_back(r);
    return writes;
  }
};

// Two other players raise the counter between our read and our write: the body runs again on each
// newer value, and the write that lands is computed from the value that was current.
TEST_F(Transactions, RunTheBodyAgainOnTheNewerValueWhenTheNodeChanged) {
  std::atomic<int> puts = 0;
  Start([&](const platform::CloudRequest& r) {
    if (r.method == "GET") return Answer(200, "5", "\"e5\"");
    // The first two writes are refused with the values 7 and 8; the third is accepted and its body
    // echoed back as the stored value.
    switch (++puts) {
      case 1: return Answer(412, "7", "\"e7\"");
      case 2: return Answer(412, "8", "\"e8\"");
      default: return Answer(200, r.body, "\"e9\"");
    }
  });
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int64_t> seen;
  bool onMainThread = false;
  const TransactionAnswer answer = Run([&](MutableData& data) {
    // The |= remembers a single run on the main thread even if later runs happen elsewhere.
    onMainThread |= std::this_thread::get_id() == mainThread;
    seen.push_back(platform::TryValueAsInt64(data.value()).value_or(0));
    data.SetValue(platform::TryValueAsInt64(data.value()).value_or(0) + 1);
    return TransactionResult::Success();
  });
  EXPECT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.committed);
  EXPECT_EQ(answer.snapshot.ValueAsInt64(), 9);
  EXPECT_EQ(answer.snapshot.key(), "Sc");
  // GET answers 5 each time, so 7 and 8 can only have come from the 412 answers themselves.
  EXPECT_EQ(seen, (std::vector<int64_t>{5, 7, 8}));
  EXPECT_FALSE(onMainThread);
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), 3u);
  // Each write carries the tag of the value its run of the body saw, and the last one sends 8 + 1
  // = 9.
  EXPECT_EQ(writes[0].ifMatch, "\"e5\"");
  EXPECT_EQ(writes[1].ifMatch, "\"e7\"");
  EXPECT_EQ(writes[2].ifMatch, "\"e8\"");
  EXPECT_EQ(writes[2].body, "9");
}

TEST_F(Transactions, ABodyThatAbortsWritesNothing) {
  Start([](const platform::CloudRequest&) { return Answer(200, R"([{"id":"a","t":40000}])", "\"e\""); });
  const TransactionAnswer answer = Run([](MutableData&) { return TransactionResult::Abort(); });
  // An abort counts as completed, not as a failure, and the snapshot still holds the value that
  // was read.
  EXPECT_TRUE(answer.IsCompleted());
  EXPECT_FALSE(answer.committed);
  EXPECT_EQ(answer.snapshot.Child("0/t").ValueAsInt64(), 40000);
  EXPECT_TRUE(Writes().empty());
}

TEST_F(Transactions, GiveUpAfterTwentyFiveConflictsAndFail) {
  std::atomic<int> version = 0;
  Start([&](const platform::CloudRequest& r) {
    // Each answer has a new version and no write is ever accepted, so only the client's own limit
    // can end the loop.
    const int v = ++version;
    return Answer(r.method == "GET" ? 200 : 412, std::to_string(v), "\"e" + std::to_string(v) + "\"");
  });
  int runs = 0;
  const TransactionAnswer answer = Run([&](MutableData& data) {
    ++runs;
    data.SetValue(1);
    return TransactionResult::Success();
  });
  EXPECT_TRUE(answer.IsFaulted());
  EXPECT_FALSE(answer.committed);
  // The limit counts the first attempt too: 25 runs and one write for each.
  EXPECT_EQ(runs, 25);
  EXPECT_EQ(Writes().size(), 25u);
}

TEST_F(Transactions, ABodyThatThrowsFailsAndWritesNothing) {
  Start([](const platform::CloudRequest&) { return Answer(200, R"({"id":3})", "\"e\""); });
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void.
  const TransactionAnswer answer = Run([](MutableData&) -> TransactionResult { throw std::runtime_error("no list"); });
  EXPECT_TRUE(answer.IsFaulted());
  EXPECT_NE(answer.error.find("no list"), std::string::npos);
  EXPECT_TRUE(Writes().empty());
}

TEST_F(Transactions, AFailedReadNeverRunsTheBody) {
  Start([](const platform::CloudRequest&) { return Answer(401, R"({"error":"expired"})"); });
  bool ran = false;
  const TransactionAnswer answer = Run([&](MutableData&) {
    ran = true;
    return TransactionResult::Success();
  });
  EXPECT_TRUE(answer.IsFaulted());
  EXPECT_FALSE(ran);
}

// Learning the cloud's clock: the placeholder goes out, the committed value is the time.
TEST_F(Transactions, TheServerTimePlaceholderCommitsAsTheCloudsClock) {
  Start([](const platform::CloudRequest& r) {
    if (r.method == "GET") return Answer(200, "null", "\"n\"");
    // Only the exact placeholder is accepted, and the time comes back in its place, so the
    // snapshot must take its value from the answer and not from what the body wrote.
    return Answer(r.body == R"({".sv":"timestamp"})" ? 200 : 400, "1700000000123", "\"t\"");
  });
  const TransactionAnswer answer = Run([](MutableData& data) {
    data.SetValue(platform::ServerValue::Timestamp());
    return TransactionResult::Success();
  });
  EXPECT_TRUE(answer.committed);
  EXPECT_EQ(answer.snapshot.ValueAsInt64(), 1700000000123);
}

}  // namespace
