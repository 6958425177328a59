#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cloud/service.h"
#include "cloud/tree_database.h"
#include "platform/cloud_fixture.h"
#include "profile/user_manager.h"
#include "support/test_cloud_service.h"
#include "profile_game_run.h"

namespace profile_testing {

using cloud_testing::DrainUntil;
using lumevard::UserManager;
using platform::CloudValue;

// Key order aside, as the service keeps its children sorted.
inline nlohmann::json Plain(const CloudValue& value) { return nlohmann::json::parse(value.dump()); }

// The game with its own cloud service on a free loopback port, as it runs by default.
class CloudProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Clear();
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      std::lock_guard lock(logMutex);
      if (level != engine::LogLevel::DEBUG && level != engine::LogLevel::INFO) complaints.emplace_back(line);
    });
    const std::string url = testing_support::StartSharedService(service, dir / "service", [this] { return CloudNow(); });
    ASSERT_FALSE(HasFailure());
    cloud = std::make_unique<platform::Cloud>(platform::CloudOptions{url, "", dir.path(), {}});
    run = std::make_unique<GameRun>(dir.path());
  }
  void TearDown() override {
    run.reset();
    cloud.reset();  // its connection closes before the service waits for it
    engine::MainThread::Drain();
    service.Stop();
    engine::Prefs::Close();
    engine::Log::SetSink({});
    EXPECT_TRUE(complaints.empty()) << complaints.front();
  }

  UserManager& um() { return *run->userManager; }

  // The service's clock: the system's, or the time a test set in `cloudClockMs`.
  std::int64_t CloudNow() const {
    if (const std::int64_t set = cloudClockMs.load()) return set;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  // Signs the player in through the Google stand-in and hands the account to the profile.
  void SignIn(const std::string& email, const std::string& name = "Ada") {
    bool done = false;
    cloud->googleSignIn().Configure({"web", true, true, false});
    cloud->googleSignIn().SignIn(email, "pw", name, [&](const platform::GoogleSignInAnswer& google) {
      ASSERT_TRUE(google.IsCompleted()) << google.error;
      cloud->auth().SignInWithCredential(platform::Credential::Google(google.user.idToken),
                                         [&](const platform::SignInAnswer&) { done = true; });
    });
    ASSERT_TRUE(DrainUntil([&] { return done; }));
    ASSERT_TRUE(cloud->auth().currentUser());
    um().user = cloud->auth().currentUser();
    um().userData.userType = lumevard::UserType::GOOGLE_PLUS;
    uid = um().user->userId;
  }

  // The client answers in the order it was asked, so once a read made now is answered, every
  // write the game started before it has landed.
  void Settle() {
    bool answered = false;
    cloud->database().GetReference("GlobalSettings").GetValueAsync([&](const platform::SnapshotAnswer&) { answered = true; });
    ASSERT_TRUE(DrainUntil([&] { return answered; }));
  }

  // What the service holds, seen by its administrator.
  nlohmann::json Stored(const std::string& path) {
    const cloud::Answer answer = service.database()->Get(path, std::nullopt, cloud::Caller{"", true});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return nlohmann::json::parse(answer.body);
  }
  void Store(const std::string& path, const CloudValue& value) {
    const cloud::Answer answer = service.database()->Put(path, value.dump(), std::nullopt, cloud::Caller{"", true});
    ASSERT_EQ(answer.status, 200) << answer.body;
  }

  testing_support::TempDir dir;
  cloud::Service service;
  std::unique_ptr<platform::Cloud> cloud;
  std::unique_ptr<GameRun> run;
  std::string uid;
  std::atomic<std::int64_t> cloudClockMs{0};
  std::mutex logMutex;
  std::vector<std::string> complaints;
};


}  // namespace profile_testing
