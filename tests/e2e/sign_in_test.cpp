/*
 * Plays as a guest on two devices, signs both in to one account, and checks that the devices and
 * the cloud settle on the same merged profile. The expected outcome is worked out in the test from
 * what was recorded on each device, then compared with both restarted profiles and with the
 * leaderboard rows. The first device has to finish before the second signs in, since it creates
 * the account and leaves its results there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "cloud/service.h"
#include "cloud/tree_database.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "device.h"
#include "player.h"
#include "profile/cloud_time.h"
#include "screens/account_dialog.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using e2e_testing::Device;
using e2e_testing::Player;

// Best results by level id: moves and whole milliseconds, as the cloud keeps them.
using Results = std::map<std::string, std::pair<int, std::int64_t>>;

// Times go through the cloud's conversion to whole milliseconds, so a profile's results can be
// compared exactly with leaderboard rows, without a tolerance.
Results ResultsOf(const UserManager& profile) {
  Results results;
  for (const auto& [id, info] : profile.userData.levelInfosDict)
    results[id] = {info.moveCount, SecondsToCloudMilliseconds(info.timeInMilliseconds)};
  return results;
}

class TwoDevicesOneAccount : public ::testing::Test {
 protected:
  void SetUp() override { url = e2e_testing::StartSharedService(service, serviceData.path()); }
  void TearDown() override { service.Stop(); }

  // A path with nothing stored parses to a JSON null, whose size is 0, so the size assertions fail
  // before an entry is indexed.
  nlohmann::json Stored(const std::string& path) {
    const cloud::Answer answer = service.database()->Get(path, std::nullopt, cloud::Caller{"", true});
    return nlohmann::json::parse(answer.body);
  }

  testing_support::TempDir serviceData, first, second;
  cloud::Service service;
  std::string url;
};

TEST_F(TwoDevicesOneAccount, BothDevicesEndWithTheUnionOfTheBestResultsAndTheCloudsBoardsHoldThem) {
  Results firstResults, secondResults;
  int jokers = 0;  // the smaller of the two devices' counts
  {
    Device device(first.path(), url);
    ASSERT_TRUE(device.player.ReachHome());
    device.player.ChooseChallengePlay();
    device.player.OpenPack(0);
    ASSERT_TRUE(device.player.FollowTheTutorialsHands());
    device.PlayCentredLevel(4);  // level 1, the long way round
    device.SolveBoard(false);    // level 2 is built in place
    device.SolveBoard(true);     // level 3, of two colours, with a joker
    // A count below 3 shows that the joker was spent, which gives the later check on the smaller
    // count something to tell apart.
    ASSERT_LT(device.profile().GetUserJokerAmount(), 3);
    device.BackHome();
    ASSERT_EQ(device.profile().GetLinearUnlockedIndex(), 3);
    device.SignInWithGoogle("player@example.org", "a long secret", true);
    firstResults = ResultsOf(device.profile());
    jokers = device.profile().GetUserJokerAmount();
    device.Settle();
  }
  {
    Device device(second.path(), url);
    ASSERT_TRUE(device.player.ReachHome());
    device.player.ChooseChallengePlay();
    device.player.OpenPack(1);
    ASSERT_TRUE(device.player.FollowTheTutorialsHands());
    device.PlayCentredLevel();  // diagonal level 1, level 2 is built in place
    device.SolveBoard(false);
    device.BackHome();
    device.player.OpenPack(0);
    ASSERT_TRUE(device.player.FollowTheTutorialsHands());
    device.PlayCentredLevel();  // linear level 1, straight
    device.BackHome();
    // Recorded before signing in, while the profile holds this device's play alone; after that the
    // first device's results could be mixed in.
    secondResults = ResultsOf(device.profile());
    jokers = std::min(jokers, device.profile().GetUserJokerAmount());
    device.SignInWithGoogle("player@example.org", "a long secret", false);
    device.Settle();
  }
  ASSERT_EQ(firstResults.size(), 3u);
  ASSERT_EQ(secondResults.size(), 3u);
  Results best = firstResults;
  for (const auto& [id, result] : secondResults) {
    auto [at, added] = best.emplace(id, result);
    // Moves and time are minimised separately, so the expected pair need not come from a single
    // run: {12, 9000} and {8, 9500} give {8, 9000}.
    if (!added) at->second = {std::min(at->second.first, result.first), std::min(at->second.second, result.second)};
  }
  ASSERT_EQ(best.size(), 5u) << "one level played on both devices";

  // The first folder was closed before the second device joined the account, so on this start it
  // has to get the diagonal results from the cloud.
  for (const auto& folder : {first.path(), second.path()}) {
    Device device(folder, url);
    ASSERT_TRUE(device.player.ReachHome());
    ASSERT_TRUE(device.StepUntil([&] { return ResultsOf(device.profile()) == best; })) << folder;
    EXPECT_EQ(device.profile().GetUserType(), 2) << "still signed in after the restart";
    EXPECT_EQ(device.profile().GetLinearUnlockedIndex(), 3);
    EXPECT_EQ(device.profile().GetDiagonalUnlockedIndex(), 2);
    EXPECT_EQ(device.profile().GetUserJokerAmount(), jokers) << "the smaller count";
    device.Settle();
  }

  const nlohmann::json users = Stored("Users");
  ASSERT_EQ(users.size(), 1u);
  const std::string uid = users.begin().key();
  for (const auto& [id, result] : best) {
    const nlohmann::json moves = Stored("Leaderboards/" + id + "/m");
    const nlohmann::json times = Stored("Leaderboards/" + id + "/t");
    // Linear level 1 was finished on both devices, yet the account has a single row for it in each
    // table, holding the better value.
    ASSERT_EQ(moves.size(), 1u) << id;
    EXPECT_EQ(moves[0]["id"], uid);
    EXPECT_EQ(moves[0]["n"], "李明");
    EXPECT_EQ(moves[0]["m"], result.first) << id;
    ASSERT_EQ(times.size(), 1u) << id;
    EXPECT_EQ(times[0]["t"], result.second) << id;
  }
}

}  // namespace
}  // namespace lumevard
