/*
 * Tests signing in and out, keeping a session on disk and renewing id tokens, against a fake
 * account service that runs inside the process. The fixture's handler plays the service, and the
 * tests steer it through the token it currently accepts and a switch that refuses renewals. A
 * second run of the game is played by destroying the cloud and starting another on the same
 * folder. Answers and state changes arrive through the main-thread queue, so the tests drain it
 * while they wait.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "cloud_fixture.h"

namespace {

using cloud_testing::Answer;
using cloud_testing::DrainUntil;
using platform::CloudOutcome;
using platform::CloudRequest;
using platform::CloudValue;
using platform::Credential;
using platform::SignInAnswer;
using platform::SnapshotAnswer;

// TearDown looks for these strings in the log after each test. A new token in the fake replies
// belongs here too, or its appearance in the log would go unnoticed.
const char* const kSecrets[] = {"refresh-secret", "id-token-1", "id-token-2", "google-credential", "pw-secret"};

// The account side of a service: one Google account; id tokens are accepted while current.
class Accounts : public cloud_testing::FakeCloudTest {
 protected:
  // Can be called again within a test: it replaces the cloud and the transport, so the list of
  // recorded requests starts empty.
  void StartService() {
    Start([this](const CloudRequest& r) {
      const CloudValue body = r.body.empty() ? CloudValue() : CloudValue::parse(r.body, nullptr, false);
      // The account routes are matched before the bearer token is looked at, so a renewal gets
      // through even when the id token has expired.
      if (r.target == "/auth/credential") {
        if (body.value("token", "") != "google-credential") return Answer(401, R"({"error":"bad credential"})");
        return Answer(200, Session("id-token-1"));
      }
      if (r.target == "/auth/refresh") {
        if (refreshRefused || body.value("refreshToken", "") != "refresh-secret")
          return Answer(401, R"({"error":"the refresh token is not valid"})");
        return Answer(200, Session("id-token-2"));
      }
      if (r.target == "/auth/signout") return Answer(200, "{}");
      // A guest gets status 200 with null, not a refusal. A read without a token therefore
      // completes with a snapshot that does not exist, which tells it apart from a failed read.
      if (r.bearerToken.empty()) return Answer(200, "null", "\"e\"");  // guests see nothing
      if (r.bearerToken != currentIdToken) return Answer(401, R"({"error":"expired"})");
      return Answer(200, R"({"j":4})", "\"e\"");
    });
  }
  // The refresh token is the same in both sessions, so a test can tell which session a request
  // used by its id token alone.
  std::string Session(const char* idToken) {
    return CloudValue{{"uid", "u1"},          {"email", "ada@example.org"}, {"displayName", "Ada"},
                      {"providerId", "google.com"}, {"idToken", idToken},         {"refreshToken", "refresh-secret"},
                      {"expiresIn", 3600}}
        .dump();
  }
  void SignIn() {
    std::optional<SignInAnswer> answer;
    cloud->auth().SignInWithCredential(Credential::Google("google-credential"),
                                       [&](const SignInAnswer& a) { answer = a; });
    // ASSERT leaves just this helper, not the test that called it, so a failed sign-in shows up
    // again in the checks that follow.
    ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->IsCompleted()) << answer->error;
  }
  // Pumps the main-thread queue until the answer comes. After a timeout it records a failure and
  // returns an empty answer, so the caller can go on without touching an empty optional.
  SnapshotAnswer ReadRecord() {
    std::optional<SnapshotAnswer> answer;
    cloud->database().GetReference("Users/u1").GetValueAsync([&](const SnapshotAnswer& a) { answer = a; });
    if (!DrainUntil([&] { return answer.has_value(); })) ADD_FAILURE() << "no answer";
    return answer ? *answer : SnapshotAnswer();
  }
  // Needs a started cloud, and has to be called again after a restart because the subscription
  // belongs to the old one. Called after SignIn, it leaves the change made by signing in out of
  // the count.
  void CountStateChanges() {
    stateChanges = 0;
    cloud->auth().onStateChanged.Subscribe([this] { ++stateChanges; });
  }
  void TearDown() override {
    const std::string log = Log();
    for (const char* secret : kSecrets) EXPECT_EQ(log.find(secret), std::string::npos) << secret << " was logged";
    FakeCloudTest::TearDown();
  }
  // The folder belongs to the fixture and not to the cloud, so the file is still there after
  // cloud.reset() for the next run to find.
  std::filesystem::path SessionFile() const { return dir / platform::Cloud::kSessionFileName; }

  // Atomic because the handler reads it on the client's worker while the test sets it on the main
  // thread.
  std::atomic<bool> refreshRefused = false;
  std::string currentIdToken = "id-token-1";
  int stateChanges = 0;
};

TEST_F(Accounts, ASignInBecomesTheCurrentUserAndIsKeptPrivately) {
  StartService();
  CountStateChanges();
  bool userKnownWhenAnswered = false;
  std::optional<SignInAnswer> answer;
  cloud->auth().SignInWithCredential(Credential::Google("google-credential"), [&](const SignInAnswer& a) {
    // Looks from inside the callback, to pin the order: the user is set and the change announced
    // before the caller hears of success.
    userKnownWhenAnswered = cloud->auth().currentUser().has_value() && stateChanges == 1;
    answer = a;
  });
  ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(userKnownWhenAnswered);
  const auto& user = cloud->auth().currentUser();
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(*user, (platform::User{"u1", "ada@example.org", "Ada", {{"google.com"}}}));
  EXPECT_EQ(answer->user, *user);

  const auto perms = std::filesystem::status(SessionFile()).permissions();
  // The mask drops bits such as setuid, leaving the nine permission bits, which must be exactly
  // 0600.
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Requests now go as the player.
  EXPECT_EQ(ReadRecord().snapshot.Child("j").ValueAsInt64(), 4);
  EXPECT_EQ(fake->requests().back().bearerToken, "id-token-1");
}

TEST_F(Accounts, AWrongCredentialFailsAndLeavesAGuest) {
  StartService();
  CountStateChanges();
  std::optional<SignInAnswer> answer;
  cloud->auth().SignInWithCredential(Credential::Facebook("forged"), [&](const SignInAnswer& a) { answer = a; });
  ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->IsFaulted());
  // The text comes from the error field of the 401 body, so the service's reason must reach the
  // caller.
  EXPECT_NE(answer->error.find("bad credential"), std::string::npos);
  EXPECT_FALSE(cloud->auth().currentUser().has_value());
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));
  EXPECT_EQ(stateChanges, 0);
}

TEST_F(Accounts, TheSessionIsRestoredOnTheNextRunAndRenewedBeforeUse) {
  StartService();
  SignIn();
  cloud.reset();

  StartService();
  // The token of the first run is now refused, so the read below can succeed only with a renewed
  // one.
  currentIdToken = "id-token-2";
  const auto& user = cloud->auth().currentUser();  // known at once, before any frame
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->userId, "u1");
  EXPECT_EQ(user->providerData.at(0).providerId, "google.com");
  EXPECT_EQ(ReadRecord().snapshot.Child("j").ValueAsInt64(), 4);
  const auto sent = fake->requests();
  // Exactly two: the renewal, then the read. A third request would mean the old token had been
  // tried first, since the handler answers that with 401.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].target, "/auth/refresh");
  EXPECT_EQ(sent[1].bearerToken, "id-token-2");
}

TEST_F(Accounts, AnIdTokenTheServiceCallsExpiredIsRenewedOnceAndTheRequestRepeated) {
  StartService();
  SignIn();
  // Unlike after a restart, the client still holds id-token-1 and has no reason to renew it until
  // the service answers 401.
  currentIdToken = "id-token-2";  // the service moved on before our clock said so
  EXPECT_TRUE(ReadRecord().IsCompleted());
  const auto sent = fake->requests();
  ASSERT_GE(sent.size(), 3u);
  // Counted from the end because the sign-in comes earlier in the list: the refused read, the
  // renewal, the repeated read. The size check above keeps the subtraction from wrapping below
  // zero.
  EXPECT_EQ(sent[sent.size() - 3].bearerToken, "id-token-1");
  EXPECT_EQ(sent[sent.size() - 2].target, "/auth/refresh");
  EXPECT_EQ(sent.back().bearerToken, "id-token-2");
}

TEST_F(Accounts, SignOutForgetsTheSessionEverywhere) {
  StartService();
  SignIn();
  CountStateChanges();
  cloud->auth().SignOut();
  EXPECT_FALSE(cloud->auth().currentUser().has_value());
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));
  // The user and the file are gone as soon as SignOut returns, but the announcement may need the
  // queue to be drained.
  ASSERT_TRUE(DrainUntil([&] { return stateChanges == 1; }));
  // Only the request matters here: being sent last with an empty token, it shows that the sign-out
  // went ahead of it and that the session is no longer used.
  ReadRecord();
  const auto sent = fake->requests();
  EXPECT_EQ(sent[sent.size() - 2].target, "/auth/signout");
  EXPECT_EQ(CloudValue::parse(sent[sent.size() - 2].body)["refreshToken"], "refresh-secret");
  EXPECT_EQ(sent.back().bearerToken, "");
  cloud->auth().SignOut();  // nobody signed in: no news
  // A wait for something that must not happen has no condition to watch, so twenty drains give a
  // stray announcement the chance to arrive.
  for (int r = 0; r < 20; ++r) engine::MainThread::Drain();
  EXPECT_EQ(stateChanges, 1);
}

TEST_F(Accounts, ARefreshTokenTheServiceNoLongerKnowsEndsTheSession) {
  StartService();
  SignIn();
  cloud.reset();

  StartService();
  refreshRefused = true;
  CountStateChanges();
  // The file alone makes the user known at first; the refusal is met when the first request needs
  // a fresh token.
  ASSERT_TRUE(cloud->auth().currentUser().has_value());
  const SnapshotAnswer read = ReadRecord();
  EXPECT_TRUE(read.IsCompleted());  // it went as a guest
  EXPECT_FALSE(read.snapshot.Exists());
  EXPECT_EQ(fake->requests().back().bearerToken, "");
  ASSERT_TRUE(DrainUntil([&] { return stateChanges == 1; }));
  EXPECT_FALSE(cloud->auth().currentUser().has_value());
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));
}

TEST_F(Accounts, ASavedSessionOfAnotherCloudOrADamagedOneLeavesAGuest) {
  StartService();
  SignIn();
  cloud.reset();

  options.service = "another cloud";
  StartService();
  EXPECT_FALSE(cloud->auth().currentUser().has_value());
  cloud.reset();

  options.service = "";
  { std::ofstream(SessionFile()) << "{\"uid\": \"u1\", \"refreshToken\": "; }
  // Sets mode 0444 whatever the file had before, so the 0600 expected at the end has to come from
  // the client.
  std::filesystem::permissions(SessionFile(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
  StartService();
  EXPECT_FALSE(cloud->auth().currentUser().has_value());
  EXPECT_NE(Log().find("damaged"), std::string::npos);
  EXPECT_EQ(std::filesystem::status(SessionFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
