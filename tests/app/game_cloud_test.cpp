/*
 * Tests which cloud service a launch uses and what the game gets from it. The option tests cover
 * parsing and the choice of data folder. The service tests run a GameCloud on a temporary folder
 * and turn its callbacks into plain values with Await, which drains the main-thread queue while it
 * waits. They clear that queue first, so callbacks left by an earlier test do not run in theirs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/game_cloud.h"
#include "app/launch_options.h"
#include "engine/main_thread.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

// `request` is given the callback and has to start the call. After 20 seconds without an answer
// the test is marked as failed and a default Answer returned, so the caller goes on to its own
// checks instead of hanging.
template <class Answer, class Request>
Answer Await(Request request) {
  std::optional<Answer> answer;
  request([&](const Answer& a) { answer = a; });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!answer && std::chrono::steady_clock::now() < giveUp) {
    // Answers arrive through the main-thread queue; without this call nothing here would run them
    // and the wait would end in the timeout.
    engine::MainThread::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!answer) ADD_FAILURE() << "no answer";
  return answer ? *answer : Answer();
}

TEST(GameCloudOption, NamesAnotherServiceOrIsTurnedAwayWithTheReason) {
  const ParsedLaunch good = ParseLaunchOptions({"--cloud", "http://10.0.0.5:8787"});
  ASSERT_FALSE(good.error) << *good.error;
  EXPECT_EQ(good.options.cloudUrl, "http://10.0.0.5:8787");
  EXPECT_EQ(ParseLaunchOptions({}).options.cloudUrl, "");
  // One address lacks the scheme, one has a port above 65535 and one carries a path.
  for (const char* bad : {"10.0.0.5:8787", "http://host:99999", "http://host/path"}) {
    const ParsedLaunch parsed = ParseLaunchOptions({"--cloud", bad});
    ASSERT_TRUE(parsed.error) << bad;
    EXPECT_NE(parsed.error->find(bad), std::string::npos) << *parsed.error;
  }
  EXPECT_TRUE(ParseLaunchOptions({"--cloud"}).error);
  EXPECT_NE(LaunchHelpText().find("--cloud URL"), std::string::npos);
}

TEST(GameCloudOption, TheDataFolderIsTheGivenOneOrTheXdgOne) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer be valid once the variable is changed
  // below.
  const std::string saved = xdg ? xdg : "";
  LaunchOptions options;
  options.dataDir = "/tmp/given";
  EXPECT_EQ(DataFolder(options), std::filesystem::path("/tmp/given"));
  // An empty folder means that none was given. The XDG folder gets a "lumevard" subfolder, while a
  // given one is used as it is.
  options.dataDir.clear();
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(DataFolder(options), std::filesystem::path("/tmp/xdg/lumevard"));
  ::unsetenv("XDG_DATA_HOME");
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(DataFolder(options), std::filesystem::path(home) / ".local/share/lumevard");
  }
  // If the variable was unset at the start, the unsetenv above has already restored that.
  if (xdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

// The game's own service: on loopback, its store in the data folder, seeded, and a sign-in there
// lasts into the next run although the port changes.
TEST(GameCloud, TheGamesOwnServiceRunsInsideItWithItsStoreInTheDataFolder) {
  engine::MainThread::Clear();
  testing_support::TempDir dir;
  std::string uid;
  int firstPort = 0;
  {
    // The inner block ends the first run: its GameCloud is destroyed before the second opens the
    // same folder. `uid` lives outside so that the two runs can be compared.
    GameCloud game("", dir.path());
    firstPort = game.embeddedPort();
    ASSERT_NE(firstPort, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "cloud" / "cloud.db"));
    platform::Cloud& cloud = game.cloud();
    const auto settings = Await<platform::SnapshotAnswer>(
        [&](auto then) { cloud.database().GetReference("GlobalSettings").GetValueAsync(then); });
    ASSERT_TRUE(settings.IsCompleted()) << settings.error;
    // A new folder already holds this entry, which shows that the store was seeded.
    EXPECT_TRUE(settings.snapshot.HasChild("as"));

    cloud.googleSignIn().Configure({"web", true, true, false});
    const auto google = Await<platform::GoogleSignInAnswer>(
        [&](auto then) { cloud.googleSignIn().SignIn("ada@example.org", "pw", "Ada", then); });
    ASSERT_TRUE(google.IsCompleted()) << google.error;
    const auto account = Await<platform::SignInAnswer>([&](auto then) {
      cloud.auth().SignInWithCredential(platform::Credential::Google(google.user.idToken), then);
    });
    ASSERT_TRUE(account.IsCompleted()) << account.error;
    uid = account.user.userId;
  }
  GameCloud next("", dir.path());
  // No sign-in happens in this run, so the user can only come from what the first one stored.
  ASSERT_TRUE(next.cloud().auth().currentUser().has_value());
  EXPECT_EQ(next.cloud().auth().currentUser()->userId, uid);
  // A write under the user's own path shows that the service still accepts the session, beyond the
  // client remembering a name.
  const auto own = Await<platform::CloudAnswer>(
      [&](auto then) { next.cloud().database().GetReference("Users/" + uid + "/j").SetValueAsync(3, then); });
  EXPECT_TRUE(own.IsCompleted()) << own.error;
}

TEST(GameCloud, AnotherServiceThatCannotBeReachedGivesFailures) {
  engine::MainThread::Clear();
  testing_support::TempDir dir;
  // Nothing is expected to listen on port 1. Given an address, GameCloud starts no service of its
  // own, hence port 0 and no "cloud" folder.
  GameCloud game("http://127.0.0.1:1", dir.path());
  EXPECT_EQ(game.embeddedPort(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "cloud"));
  const auto read = Await<platform::SnapshotAnswer>(
      [&](auto then) { game.cloud().database().GetReference("GlobalSettings").GetValueAsync(then); });
  // The failure has to arrive as an answer; silence would run into Await's timeout.
  EXPECT_TRUE(read.IsFaulted());
}

}  // namespace
}  // namespace lumevard
