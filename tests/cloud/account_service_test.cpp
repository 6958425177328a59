/*
 * Drives the account endpoints over HTTP and checks who gets a session, who is refused, and what
 * ends up in the store and the log. Signing in takes two steps: a provider endpoint trades an
 * address and password for a short-lived credential, and /auth/credential trades that for an id
 * token and a refresh token. The fixture's SignIn does both, while tests about one step post to it
 * themselves. The TEST_P cases run on either store, with a fresh service and a clock that stands
 * still until a test adds to nowMs; the hashing-slot test needs no service.
 */
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "cloud/hashing_slots.h"
#include "cloud/signed_token.h"
#include "cloud_fixture.h"
#include "raw_connection.h"

namespace cloud {
namespace {

using AccountTest = BothStoresFixture;

// An empty name is still sent, as an empty displayName, and the service accepts that.
Value SignInBody(const std::string& email, const std::string& password, const std::string& name = "") {
  return {{"email", email}, {"password", password}, {"displayName", name}};
}

TEST_P(AccountTest, OneAccountPerProviderAndAddress) {
  const Session first = SignIn("Ann@Example.com", "Ann");
  const Session again = SignIn("ann@example.com", "Ann");
  const Session facebook = SignIn("ann@example.com", "Ann", "facebook");
  EXPECT_FALSE(first.uid.empty());
  EXPECT_EQ(again.uid, first.uid);  // addresses compare without regard to case
  EXPECT_NE(facebook.uid, first.uid);
  // A second sign-in opens a session of its own and leaves the first one usable, as the refresh
  // below shows.
  EXPECT_NE(again.refreshToken, first.refreshToken);

  const Reply session = Post("/auth/refresh", {{"refreshToken", first.refreshToken}});
  ASSERT_EQ(session.status, 200);
  EXPECT_EQ(session.body["uid"], first.uid);
  EXPECT_EQ(session.body["email"], "ann@example.com");
  EXPECT_EQ(session.body["displayName"], "Ann");
  EXPECT_EQ(session.body["providerId"], "google.com");
  EXPECT_EQ(session.body["expiresIn"], 3600);
  // Writing under the account's own folder shows that the refreshed id token really works, not
  // merely that one came back.
  EXPECT_EQ(Put("Users/" + first.uid + "/n", "\"Ann\"", session.body["idToken"]).status, 200);
}

TEST_P(AccountTest, AWrongPasswordOrCredentialSignsNobodyIn) {
  // The first sign-in makes the account and fixes its password, so the next line is a wrong
  // password and not a new account.
  ASSERT_EQ(Post("/providers/google/signin", SignInBody("bob@example.com", "right")).status, 200);
  EXPECT_EQ(Post("/providers/google/signin", SignInBody("bob@example.com", "wrong")).status, 401);

  const Reply google = Post("/providers/google/signin", SignInBody("bob@example.com", "right"));
  const std::string credential = google.body["idToken"];
  // A Google credential is no Facebook one, and an altered one is nothing.
  EXPECT_EQ(Post("/auth/credential", {{"provider", "facebook"}, {"token", credential}}).status, 401);
  EXPECT_EQ(Post("/auth/credential", {{"provider", "google"}, {"token", credential + "x"}}).status, 401);
  // A token signed with another secret is forged.
  const TokenClaims claims{"id", "someone", "x@example.com", "X", "google.com", kStartMs / 1000 + 3600};
  // The claims name the user whose folder is written and expire an hour after the clock's start,
  // so the signature is what decides.
  EXPECT_EQ(Put("Users/someone/j", "1", SignToken(claims, "not the service's secret")).status, 401);
  // Credentials are short-lived.
  nowMs += 11 * 60 * 1000;
  // The credential is unaltered and goes to its own provider, so its age, 11 minutes or 660000 ms,
  // is what gets it refused.
  EXPECT_EQ(Post("/auth/credential", {{"provider", "google"}, {"token", credential}}).status, 401);
}

TEST_P(AccountTest, ASignUpNeedsANewAddressAndASignInAnAccountThatExists) {
  struct Try {
    const char* what;
    const char* email;
    std::optional<bool> newAccount;  // none: made at the first sign-in
    int status;
  };
  // The order matters: the second row makes the account that the third collides with and the
  // fourth signs in to.
  const Try tries[] = {
      {"signing in before the account exists", "cat@example.com", false, 401},
      {"a new account", "cat@example.com", true, 200},
      {"the same address again as new", "CAT@example.com", true, 409},
      {"signing in to it", "cat@example.com", false, 200},
      {"as before, without saying which", "cat@example.com", std::nullopt, 200},
  };
  for (const Try& t : tries) {
    Value body = SignInBody(t.email, "pw", "Cat");
    if (t.newAccount) body["newAccount"] = *t.newAccount;
    EXPECT_EQ(Post("/providers/google/signin", body).status, t.status) << t.what;
  }
  Value odd = SignInBody("dan@example.com", "pw");
  // Dan has no account yet, so taking the string for true, or ignoring it, would make one and
  // answer 200.
  odd["newAccount"] = "yes";
  EXPECT_EQ(Post("/providers/google/signin", odd).status, 400);
}

TEST_P(AccountTest, FailedSignInsAreSlowedDownPerAccountAndPerAddress) {
  // SetUp has already started a service, and configure takes effect when StartService builds the
  // options, hence the restart.
  StopService();
  configure = [](ServiceOptions& options) {
    options.signInLimits.accountFreeFailures = 2;
    options.signInLimits.addressFreeFailures = 4;
    options.signInLimits.firstWaitMs = 1000;
  };
  StartService();
  auto signIn = [&](int account, bool right) {
    const std::string email = "guessed" + std::to_string(account) + "@example.com";
    return Post("/providers/google/signin", SignInBody(email, right ? "right" : "wrong")).status;
  };
  // The accounts must exist first, or a wrong password would found one instead of failing.
  for (int account = 0; account < 3; ++account) ASSERT_EQ(signIn(account, true), 200);

  EXPECT_EQ(signIn(0, false), 401);
  EXPECT_EQ(signIn(0, false), 401);
  EXPECT_EQ(signIn(0, true), 429) << "the account waits, even for the right password";
  nowMs += 1000;
  EXPECT_EQ(signIn(0, true), 200);
  EXPECT_EQ(signIn(0, false), 401) << "a sign-in forgives the account's failures";

  // The address has failed four times now, over two accounts: it waits for any account.
  EXPECT_EQ(signIn(1, false), 401);
  // The failures add up to 2 + 1 + 1 = 4. The 429 is not among them, and account 0's successful
  // sign-in cleared its own count but not the address's.
  EXPECT_EQ(signIn(2, true), 429);
  RawConnection elsewhere(port, "127.0.0.5");
  const std::string body = SignInBody("guessed2@example.com", "right").dump();
  elsewhere.Send("POST /providers/google/signin HTTP/1.1\r\nHost: cloud\r\nContent-Type: application/json\r\n"
                 "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  EXPECT_TRUE(elsewhere.Answer().starts_with("HTTP/1.1 200")) << "another address is not slowed down";
  nowMs += 1000;
  EXPECT_EQ(signIn(2, true), 200);
}

TEST(HashingSlots, ABurstTakesTurns) {
  HashingSlots slots(2);
  ASSERT_TRUE(slots.Take(std::chrono::milliseconds(0)));
  ASSERT_TRUE(slots.Take(std::chrono::milliseconds(0)));
  EXPECT_FALSE(slots.Take(std::chrono::milliseconds(0)));
  std::thread done([&] { slots.Give(); });
  // Take succeeds whether Give runs before or during the wait; the 30 seconds are just an upper
  // bound.
  EXPECT_TRUE(slots.Take(std::chrono::seconds(30))) << "a freed slot goes to one who waits";
  done.join();
  // One slot came back and was taken again, so both are out: Give must not add a third.
  EXPECT_FALSE(slots.Take(std::chrono::milliseconds(0)));
}

TEST_P(AccountTest, SignOutRevokesTheRefreshToken) {
  const Session player = SignIn("carl@example.com");
  ASSERT_EQ(Post("/auth/signout", {{"refreshToken", player.refreshToken}}).status, 200);
  EXPECT_EQ(Post("/auth/refresh", {{"refreshToken", player.refreshToken}}).status, 401);
  EXPECT_EQ(Post("/auth/refresh", {{"refreshToken", "made-up"}}).status, 401);
}

TEST_P(AccountTest, BadSignInRequestsAreClearErrors) {
  const char* bodies[] = {"not json", "[]", R"({"email": "no-at-sign", "password": "p"})",
                          R"({"email": "a@b.c", "password": ""})", R"({"email": 5, "password": "p"})",
                          R"({"email": "a@b.c", "password": "p", "displayName": "A\u0000B"})"};
  for (const char* body : bodies) {
    // The fixture's Post takes a parsed value and could not send text that is not JSON.
    const auto reply = ToReply(client->Post("/providers/facebook/login", body, "application/json"));
    EXPECT_EQ(reply.status, 400) << body;
    EXPECT_TRUE(reply.body.contains("error")) << body;
  }
  EXPECT_EQ(Post("/auth/credential", {{"provider", "myspace"}, {"token", "x"}}).status, 400);
}

TEST_P(AccountTest, NoPasswordOrTokenIsStoredOrLoggedInTheClear) {
  const Reply credential = Post("/providers/google/signin", SignInBody("dora@example.com", "hunter2-secret", "Dora"));
  const Reply session = Post("/auth/credential", {{"provider", "google"}, {"token", credential.body["idToken"]}});
  const std::string idToken = session.body["idToken"];
  const std::string refreshToken = session.body["refreshToken"];
  ASSERT_EQ(Put("Users/" + session.body["uid"].get<std::string>() + "/j", "1", idToken).status, 200);
  StopService();  // everything on disk

  std::string stored;
  if (storeKind() == StoreKind::EMBEDDED) {
    // Recent writes may still sit in the write-ahead log. If that file is absent, the stream
    // yields nothing and the append adds nothing.
    for (const char* file : {"cloud.db", "cloud.db-wal"}) {
      std::ifstream in(dir.path() / "data" / file, std::ios::binary);
      stored.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  } else {
    std::string error;
    auto store = OpenOwnStore(&error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->Read([&](StoreConnection& db) {
      for (const AccountRow& a : db.AllAccounts()) stored += a.uid + a.email + a.displayName + a.salt + a.hash;
      for (const auto& [hash, uid] : db.AllRefreshTokens()) stored += hash + uid;
      db.ScanLeaves("", [&](std::string_view path, const Value& leaf) { stored += std::string(path) + leaf.dump(); });
    }));
  }
  EXPECT_EQ(stored.find("hunter2-secret"), std::string::npos);
  EXPECT_EQ(stored.find(refreshToken), std::string::npos);
  EXPECT_NE(stored.find("dora@example.com"), std::string::npos);  // the check reads the right files
  // With an empty log the loop below would pass without having looked at a line.
  ASSERT_FALSE(logLines.empty());
  for (const std::string& line : logLines) {
    // Searching for the first part alone also catches a password that was logged cut short.
    EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    EXPECT_EQ(line.find(idToken), std::string::npos) << line;
    EXPECT_EQ(line.find(refreshToken), std::string::npos) << line;
  }
}

// Without this the TEST_P cases would not run. The Postgres ones are skipped when no private
// cluster can start.
INSTANTIATE_TEST_SUITE_P(Stores, AccountTest, kBothStores, StoreKindName);

}  // namespace
}  // namespace cloud
