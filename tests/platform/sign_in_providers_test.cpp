/*
 * Drives the Google and Facebook sign-in clients against a fake service that answers by password
 * and path. Signing in is asynchronous: a test passes a callback that stores the answer, waits in
 * DrainUntil until it has arrived, and then checks both the answer and the session that the client
 * keeps. The fake records its requests, so a test can also check what was sent or that nothing
 * was.
 */
#include <gtest/gtest.h>

#include "cloud_fixture.h"

namespace {

using cloud_testing::Answer;
using cloud_testing::DrainUntil;
using platform::CloudRequest;
using platform::CloudValue;
using platform::FacebookLoginAnswer;
using platform::GoogleSignInAnswer;

// The provider stand-ins of a service that knows one password.
class SignInProviders : public cloud_testing::FakeCloudTest {
 protected:
  void SetUp() override {
    FakeCloudTest::SetUp();
    Start([](const CloudRequest& r) {
      const CloudValue body = CloudValue::parse(r.body, nullptr, false);
      // The password is tested before the path, so a wrong one gets 401 from either provider, and
      // 404 is left for an unknown path with the right password.
      if (body.value("password", "") != "pw-secret") return Answer(401, R"({"error":"wrong password"})");
      if (r.target == "/providers/google/signin") return Answer(200, R"({"idToken":"google-credential"})");
      if (r.target == "/providers/facebook/login") return Answer(200, R"({"accessToken":"facebook-credential"})");
      return Answer(404, "{}");
    });
  }
  void TearDown() override {
    // Runs after each test of this fixture, so neither a successful nor a failed sign-in may write
    // the password to the log. It comes before the base TearDown, while the fixture is still up.
    EXPECT_EQ(Log().find("pw-secret"), std::string::npos);
    FakeCloudTest::TearDown();
  }
};

TEST_F(SignInProviders, GoogleGivesTheIdTokenThatItsConfigurationAsksFor) {
  platform::GoogleSignIn& google = cloud->googleSignIn();
  // The second and third values are true here and false in the second round below; they are what
  // brings the token and the email into this answer.
  google.Configure({"web-client", true, true, false});
  std::optional<GoogleSignInAnswer> answer;
  google.SignIn("ada@example.org", "pw-secret", "Ada", [&](const GoogleSignInAnswer& a) { answer = a; });
  ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->IsCompleted());
  EXPECT_EQ(answer->user.idToken, "google-credential");
  EXPECT_EQ(answer->user.email, "ada@example.org");
  ASSERT_TRUE(google.currentUser().has_value());
  EXPECT_EQ(google.currentUser()->displayName, "Ada");
  // Comparing parsed JSON keeps key order and spacing out of the check.
  EXPECT_EQ(CloudValue::parse(fake->requests().back().body),
            CloudValue::parse(R"({"email":"ada@example.org","password":"pw-secret","displayName":"Ada"})"));
  google.SignOut();
  EXPECT_FALSE(google.currentUser().has_value());

  google.Configure({"web-client", false, false, false});
  // Without the reset, DrainUntil would be satisfied at once by the answer of the first round.
  answer.reset();
  google.SignIn("ada@example.org", "pw-secret", "Ada", [&](const GoogleSignInAnswer& a) { answer = a; });
  ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->user.idToken, "");
  EXPECT_EQ(answer->user.email, "");
}

TEST_F(SignInProviders, AWrongPasswordFailsWithTheReason) {
  std::optional<GoogleSignInAnswer> answer;
  cloud->googleSignIn().SignIn("ada@example.org", "guess", "Ada", [&](const GoogleSignInAnswer& a) { answer = a; });
  ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->IsFaulted());
  EXPECT_NE(answer->error.find("wrong password"), std::string::npos);
  EXPECT_FALSE(cloud->googleSignIn().currentUser().has_value());
}

TEST_F(SignInProviders, FacebookLogsInOnlyOnceInitialisedAndHoldsTheAccessToken) {
  platform::FacebookLogin& facebook = cloud->facebookLogin();
  std::optional<FacebookLoginAnswer> answer;
  // A login before Init has to fail inside the client: the answer is faulted and the fake has
  // received no request.
  facebook.LogInWithReadPermissions({"public_profile", "email"}, "ada@example.org", "pw-secret", "Ada",
                                    [&](const FacebookLoginAnswer& a) { answer = a; });
  ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->IsFaulted());
  EXPECT_TRUE(fake->requests().empty());

  bool initialised = false;
  std::vector<bool> shown;
  facebook.Init([&] { initialised = true; }, [&](bool isGameShown) { shown.push_back(isGameShown); });
  // Already true when Init returns, whereas the completion callback is waited for below.
  EXPECT_TRUE(facebook.IsInitialized());
  ASSERT_TRUE(DrainUntil([&] { return initialised; }));
  // The flag reaches the second Init callback during the call itself, as nothing is drained before
  // the check.
  facebook.ReportGameShown(false);
  facebook.ReportGameShown(true);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));

  answer.reset();
  facebook.LogInWithReadPermissions({"public_profile", "email"}, "ada@example.org", "pw-secret", "Ada",
                                    [&](const FacebookLoginAnswer& a) { answer = a; });
  ASSERT_TRUE(DrainUntil([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->IsCompleted());
  EXPECT_TRUE(facebook.IsLoggedIn());
  EXPECT_EQ(facebook.currentAccessToken()->tokenString, "facebook-credential");
  EXPECT_EQ(facebook.currentAccessToken()->permissions, (std::vector<std::string>{"public_profile", "email"}));
  facebook.LogOut();
  EXPECT_FALSE(facebook.IsLoggedIn());
}

}  // namespace
