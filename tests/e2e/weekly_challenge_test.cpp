#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "cloud/service.h"
#include "cloud/tree_database.h"
#include "device.h"
#include "engine/object.h"
#include "screens/level_manager.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using e2e_testing::Device;

// One slide of the top row solves the shape from where it stands; the week starts it shuffled.
constexpr const char* kWeekPuzzle = "0|3x3|123000000|1_2:0,2_3:0,3_1:2|231000000";

std::int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Two players on one cloud service whose clock the test moves past the week's due time.
class WeeklyChallengeEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    url = e2e_testing::StartSharedService(service, serviceData.path(), [this] { return SystemNow() + clockAhead.load(); });
    due = SystemNow() + 10 * 60 * 1000;
    const platform::CloudValue week{{"W1", {{"d", kWeekPuzzle}, {"r", "TH005"}, {"ts", due}}}};
    ASSERT_EQ(service.database()->Put("Weekly/Sp", week.dump(), std::nullopt, cloud::Caller{"", true}).status, 200);
  }
  void TearDown() override { service.Stop(); }

  nlohmann::json Stored(const std::string& path) {
    const cloud::Answer answer = service.database()->Get(path, std::nullopt, cloud::Caller{"", true});
    return nlohmann::json::parse(answer.body);
  }

  // A new account signs in on the settings screen and plays the week's puzzle, `wasted` slides
  // back and forth first; back on the weekly screen it returns the account id.
  std::string PlayTheWeek(const std::filesystem::path& folder, const std::string& email, int wasted) {
    Device device(folder, url);
    EXPECT_TRUE(device.player.ReachHome());
    device.SignInWithGoogle(email, "pw-" + email, true);
    const std::string uid = device.profile().user ? device.profile().user->userId : "";
    device.player.TapNamed(device.Screen(ScreenType::HOME), "Weekly Challenge Button", 10);
    LevelManager& levels = *device.player.sh->levelMan;
    EXPECT_TRUE(device.StepUntil([&] { return levels.isTimeTicking && device.Screen(ScreenType::WEEKLY_LEVEL)->activeSelf(); }));
    device.driver().Step(60);
    device.player.TapNamed(device.Screen(ScreenType::WEEKLY_LEVEL), "Weekly Card", 150);
    EXPECT_TRUE(device.Screen(ScreenType::GAME)->activeSelf());
    for (int i = 0; i < wasted; ++i) device.SlideFirstRow(i % 2 == 0 ? 1 : -1);
    device.SolveBoard(false);
    EXPECT_TRUE(device.StepUntil([&] { return device.Screen(ScreenType::WEEKLY_LEVEL)->activeSelf() &&
                                              !device.Screen(ScreenType::GAME)->activeSelf(); }));
    EXPECT_TRUE(device.StepUntil([&] { return device.profile().GetWeeklyLevelInfo() != nullptr; }));
    device.driver().Step(30);
    return uid;
  }

  // A start on the player's folder: whether the winner popup shows within a few seconds.
  bool WinnerPopupOnStart(const std::filesystem::path& folder) {
    Device device(folder, url);
    EXPECT_TRUE(device.player.ReachHome());
    LevelManager& levels = *device.player.sh->levelMan;
    const bool shown = device.StepUntil([&] { return levels.winnerPopup->activeInHierarchy(); }, 3);
    device.driver().Step(30);
    return shown;
  }

  testing_support::TempDir serviceData, adaFolder, beaFolder;
  cloud::Service service;
  std::atomic<std::int64_t> clockAhead{0};
  std::int64_t due = 0;
  std::string url;
};

TEST_F(WeeklyChallengeEndToEnd, TheFasterPlayerWinsThePrizeAndSeesTheWinnerPopupOnce) {
  const std::string ada = PlayTheWeek(adaFolder.path(), "ada@example.org", 0);
  const std::string bea = PlayTheWeek(beaFolder.path(), "bea@example.org", 6);
  ASSERT_FALSE(ada.empty());
  ASSERT_FALSE(bea.empty());

  const nlohmann::json board = Stored("Weekly/Leaderboards/W1");
  ASSERT_EQ(board["s"].size(), 2u);
  std::int64_t adaTime = 0, beaTime = 0;
  for (const auto& entry : board["s"]) (entry["id"] == ada ? adaTime : beaTime) = entry["t"].get<std::int64_t>();
  EXPECT_LT(adaTime, beaTime);
  EXPECT_EQ(board["w"]["id"], ada);
  EXPECT_EQ(board["w"]["r"], "TH005");

  // The week ends by the cloud's clock.
  clockAhead = due - SystemNow() + 1000;
  EXPECT_TRUE(WinnerPopupOnStart(adaFolder.path()));
  EXPECT_FALSE(WinnerPopupOnStart(adaFolder.path())) << "once for a won week";
  EXPECT_EQ(Stored("Users/" + ada + "/Rewards"), nlohmann::json({{"TH005", true}}));
  EXPECT_FALSE(WinnerPopupOnStart(beaFolder.path()));
  EXPECT_EQ(Stored("Users/" + bea + "/Rewards"), nullptr);
}

}  // namespace
}  // namespace lumevard
