/*
 * Runs the game's cloud client over HTTP against a service started in the same process, so that
 * client and service are tested together. Each player is a client with a folder of its own, and
 * opening the same name again after closing it plays that player's next run. The helpers turn the
 * callback style into plain return values by draining the main-thread queue until the answer is
 * there. The tests cover who may read a record, key and value order, competing transactions,
 * server time, the life of a session and a service that has stopped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "cloud/service.h"
#include "cloud_fixture.h"

namespace {

using cloud_testing::DrainUntil;
using platform::Cloud;
using platform::CloudAnswer;
using platform::CloudValue;
using platform::MutableData;
using platform::SnapshotAnswer;
using platform::TransactionAnswer;
using platform::TransactionResult;

// The game's client against the real service on a free loopback port.
class AgainstTheService : public ::testing::Test {
 protected:
  // The main-thread queue is shared by the whole process, so leftovers of an earlier test are
  // dropped before anything here can drain them.
  void SetUp() override {
    engine::MainThread::Clear();
    cloud::ServiceOptions options;
    options.dataDir = dir / "service";
    options.threads = 16;
    options.passwordIterations = 1000;
    std::string error;
    port = service.Start(options, &error);
    // Start reports failure as port 0, with the reason in error.
    ASSERT_NE(port, 0) << error;
  }
  void TearDown() override {
    clouds.clear();  // their connections close before the service waits for them
    engine::MainThread::Drain();
    service.Stop();
  }

  // A player's game on its own data folder.
  Cloud& Open(const std::string& player) {
    platform::CloudOptions options{"http://127.0.0.1:" + std::to_string(port), "", dir / player, {}};
    // The vector holds pointers, so a reference returned earlier stays valid when more players are
    // added. It ends with clouds.clear(), which the tests use to finish a run.
    clouds.push_back(std::make_unique<Cloud>(options));
    return *clouds.back();
  }

  // The road of a sign-in: the provider's credential, then the account.
  static std::string SignIn(Cloud& cloud, const std::string& email) {
    cloud.googleSignIn().Configure({"web", true, true, false});
    // Both callbacks refer to this local, so the function has to stay until the second one has
    // run.
    bool done = false;
    cloud.googleSignIn().SignIn(email, "pw", "Player " + email, [&](const platform::GoogleSignInAnswer& google) {
      // Inside a callback ASSERT leaves just the lambda. The flag then stays false, and the wait
      // below ends by its time limit with a second failure.
      ASSERT_TRUE(google.IsCompleted()) << google.error;
      cloud.auth().SignInWithCredential(platform::Credential::Google(google.user.idToken),
                                        [&](const platform::SignInAnswer& a) {
                                          EXPECT_TRUE(a.IsCompleted()) << a.error;
                                          // Set even when the account sign-in failed, so the wait
                                          // ends at once and the error above is what gets
                                          // reported.
                                          done = true;
                                        });
    });
    EXPECT_TRUE(DrainUntil([&] { return done; }));
    return cloud.auth().currentUser() ? cloud.auth().currentUser()->userId : "";
  }

  // Turns a request that takes a callback into a call that returns the answer. Answer has to be
  // named at the call, as in Await<SnapshotAnswer>, because it cannot be deduced from the request.
  // Without an answer in time the test is marked failed and an empty one returned.
  template <class Answer, class Request>
  static Answer Await(Request request) {
    std::optional<Answer> answer;
    request([&](const Answer& a) { answer = a; });
    if (!DrainUntil([&] { return answer.has_value(); })) ADD_FAILURE() << "no answer";
    return answer ? *answer : Answer();
  }
  static SnapshotAnswer Read(const platform::Query& query) {
    return Await<SnapshotAnswer>([&](auto then) { query.GetValueAsync(then); });
  }
  static CloudAnswer Update(const platform::DatabaseReference& node, const CloudValue& updates) {
    return Await<CloudAnswer>([&](auto then) { node.UpdateChildrenAsync(updates, then); });
  }

  // Members are destroyed in reverse order, so the clients and the service are gone before the
  // folder that holds their files.
  testing_support::TempDir dir;
  cloud::Service service;
  int port = 0;
  std::vector<std::unique_ptr<Cloud>> clouds;
};

TEST_F(AgainstTheService, APlayersRecordIsWrittenReadAndKeptFromOthers) {
  Cloud& ada = Open("ada");
  const std::string uid = SignIn(ada, "ada@example.org");
  ASSERT_FALSE(uid.empty());
  EXPECT_EQ(ada.auth().currentUser()->providerData.at(0).providerId, "google.com");
  const platform::DatabaseReference record = ada.database().GetReference("Users").Child(uid);
  // Keys that start with a slash are paths below the record, so one update writes single fields at
  // several depths.
  const CloudAnswer upload = Update(record, {{"n", "Ada"}, {"e", "ada@example.org"}, {"lc", "12,0"}, {"j", 4},
                                             {"/Levels/9/t", 42500}, {"/Levels/10/t", 1000}, {"/Levels/2/t", 7},
                                             {"/Rates/9", true}});
  ASSERT_TRUE(upload.IsCompleted()) << upload.error;

  const SnapshotAnswer read = Read(record);
  ASSERT_TRUE(read.IsCompleted()) << read.error;
  EXPECT_EQ(read.snapshot.Child("lc").ValueAsText(), "12,0");
  EXPECT_EQ(read.snapshot.Child("j").ValueAsInt64(), 4);
  std::vector<std::string> levels;
  for (const auto& level : read.snapshot.Child("Levels").Children()) levels.push_back(level.key());
  // Keys that are numbers sort by value; sorted as text they would come as 10, 2, 9.
  EXPECT_EQ(levels, (std::vector<std::string>{"2", "9", "10"}));

  // EndAt includes its own key, so 2, 9 and 10 qualify and the last two are 9 and 10. Compared as
  // text, 2 and 9 would fall after 10 and drop out.
  const SnapshotAnswer window = Read(record.Child("Levels").OrderByKey().EndAt("10").LimitToLast(2));
  std::vector<std::string> last;
  for (const auto& level : window.snapshot.Children()) last.push_back(level.key());
  EXPECT_EQ(last, (std::vector<std::string>{"9", "10"}));
  // By t the order is 2 (7), 10 (1000), 9 (42500), so the first two are not the first two by key.
  const SnapshotAnswer fastest = Read(record.Child("Levels").OrderByChild("t").LimitToFirst(2));
  std::vector<std::string> byTime;
  for (const auto& level : fastest.snapshot.Children()) byTime.push_back(level.key());
  EXPECT_EQ(byTime, (std::vector<std::string>{"2", "10"}));

  Cloud& bob = Open("bob");
  SignIn(bob, "bob@example.org");
  const platform::DatabaseReference adasFromBob = bob.database().GetReference("Users").Child(uid);
  EXPECT_TRUE(Read(adasFromBob).IsFaulted());
  EXPECT_TRUE(Update(adasFromBob, {{"j", 99}}).IsFaulted());
  // Read through the owner's client, to show that the refused update left the value alone and was
  // not just reported as failed.
  EXPECT_EQ(Read(record.Child("j")).snapshot.ValueAsInt64(), 4);
}

// Players raising the published-puzzle counter at once: every raise lands exactly once.
TEST_F(AgainstTheService, TransactionsOfSeveralPlayersEachLandOnce) {
  constexpr int kPlayers = 4, kRaises = 10;
  std::vector<Cloud*> players;
  for (int p = 0; p < kPlayers; ++p) {
    players.push_back(&Open("p" + std::to_string(p)));
    SignIn(*players.back(), "p" + std::to_string(p) + "@example.org");
  }
  // Plain integers are enough because the answers run on the main thread, within the drain below.
  int committed = 0, failed = 0;
  for (int r = 0; r < kRaises; ++r)
    for (Cloud* player : players)
      player->database().GetReference("UserLevels/Sc").RunTransaction(
          [](MutableData& data) {
            // A counter that does not exist yet counts as 0. The new value is worked out purely
            // from the one handed in, so a body that is run again on a newer value still adds just
            // one.
            data.SetValue(platform::TryValueAsInt64(data.value()).value_or(0) + 1);
            return TransactionResult::Success();
          },
          [&](const TransactionAnswer& a) { a.committed ? ++committed : ++failed; });
  // Waits for the sum and not for the commits alone, so a failed transaction ends the wait at once
  // instead of using up the time limit.
  ASSERT_TRUE(DrainUntil([&] { return committed + failed == kPlayers * kRaises; }));
  EXPECT_EQ(failed, 0);
  // 4 players with 10 raises each give 40; a lower number would mean that one raise overwrote
  // another.
  EXPECT_EQ(Read(players[0]->database().GetReference("UserLevels/Sc")).snapshot.ValueAsInt64(), kPlayers * kRaises);

  // A body that aborts leaves the counter where it is.
  const TransactionAnswer aborted = Await<TransactionAnswer>([&](auto then) {
    players[1]->database().GetReference("UserLevels/Sc").RunTransaction(
        [](MutableData& data) {
          // Writes 0 before aborting, so a client that sent the changed data anyway would show up
          // as a counter of 0.
          data.SetValue(0);
          return TransactionResult::Abort();
        },
        then);
  });
  // An abort is a normal outcome: the answer is completed, but not committed.
  EXPECT_TRUE(aborted.IsCompleted());
  EXPECT_FALSE(aborted.committed);
  EXPECT_EQ(Read(players[0]->database().GetReference("UserLevels/Sc")).snapshot.ValueAsInt64(), kPlayers * kRaises);
}

TEST_F(AgainstTheService, TheServerTimeCommitsAsTheServicesClock) {
  Cloud& ada = Open("ada");
  const std::string uid = SignIn(ada, "ada@example.org");
  // Taken before the request and from the same machine's clock that the service uses, so the
  // committed time cannot be earlier.
  const int64_t before =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const TransactionAnswer time = Await<TransactionAnswer>([&](auto then) {
    ada.database().GetReference("Users/" + uid + "/ts").RunTransaction(
        [](MutableData& data) {
          data.SetValue(platform::ServerValue::Timestamp());
          return TransactionResult::Success();
        },
        then);
  });
  ASSERT_TRUE(time.committed) << time.error;
  // The snapshot has to hold the number the service filled in, not the placeholder that was sent.
  EXPECT_GE(time.snapshot.ValueAsInt64(), before);
  EXPECT_LT(time.snapshot.ValueAsInt64(), before + 60'000);
}

TEST_F(AgainstTheService, ASignInLastsAcrossRunsUntilSignOutRevokesIt) {
  const std::string uid = SignIn(Open("ada"), "ada@example.org");
  Update(clouds.back()->database().GetReference("Users/" + uid), {{"j", 3}});
  const std::filesystem::path sessionFile = dir / "ada" / Cloud::kSessionFileName;
  const std::filesystem::path copy = dir / "saved-session.json";
  // The copy is made now because signing out deletes the original.
  std::filesystem::copy_file(sessionFile, copy);
  // Ends the first run before the next one opens the same folder.
  clouds.clear();

  Cloud& again = Open("ada");  // the next run
  ASSERT_TRUE(again.auth().currentUser().has_value());
  EXPECT_EQ(again.auth().currentUser()->userId, uid);
  EXPECT_EQ(Read(again.database().GetReference("Users/" + uid + "/j")).snapshot.ValueAsInt64(), 3);
  // Also clears the way for the copy below: copy_file without an overwrite option throws when the
  // target exists.
  again.auth().SignOut();
  EXPECT_TRUE(Read(again.database().GetReference("Users/" + uid)).IsFaulted());  // a guest now
  clouds.clear();

  // A copy of the old session is worth nothing once signed out: the next run plays as a guest.
  std::filesystem::copy_file(copy, sessionFile);
  // Starts out with the user from the file; the first request brings the refusal that ends the
  // session.
  Cloud& stale = Open("ada");
  int changes = 0;
  stale.auth().onStateChanged.Subscribe([&] { ++changes; });
  EXPECT_TRUE(Read(stale.database().GetReference("Users/" + uid)).IsFaulted());
  ASSERT_TRUE(DrainUntil([&] { return changes == 1; }));
  EXPECT_FALSE(stale.auth().currentUser().has_value());
}

TEST_F(AgainstTheService, AServiceThatStopsGivesFailuresNotAHang) {
  Cloud& ada = Open("ada");
  service.Stop();
  // Read adds a failure of its own when no answer comes within the time limit, so a hang cannot
  // pass for the expected fault.
  EXPECT_TRUE(Read(ada.database().GetReference("GlobalSettings")).IsFaulted());
}

}  // namespace
