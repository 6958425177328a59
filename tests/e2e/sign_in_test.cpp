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
#include "player.h"
#include "profile/cloud_time.h"
#include "screens/account_dialog.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using e2e_testing::Player;

// Best results by level id: moves and whole milliseconds, as the cloud keeps them.
using Results = std::map<std::string, std::pair<int, std::int64_t>>;

Results ResultsOf(const UserManager& profile) {
  Results results;
  for (const auto& [id, info] : profile.userData.levelInfosDict)
    results[id] = {info.moveCount, SecondsToCloudMilliseconds(info.timeInMilliseconds)};
  return results;
}

// One device of the same player: its data folder, the game on it, and the shared cloud service.
class Device {
 public:
  static constexpr int kSearchedSlides = 8;

  Device(const std::filesystem::path& data, const std::string& url) : player(data, url) {}

  UserManager& profile() { return *UserManager::Instance(); }
  engine::HeadlessDriver& driver() { return player.run.driver; }
  engine::Object* Screen(ScreenType type) { return player.sh->ScreenObject(type); }
  AccountDialog& dialog() { return *driver().runtime().scenes().front()->FindAll<AccountDialog>().front(); }

  // Frames, with real time let pass for the cloud, until `done` or twenty seconds.
  bool StepUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      driver().Step();
    }
    return true;
  }

  // Taps the centred card and solves the level; `wasted` slides back and forth come first.
  void PlayCentredLevel(int wasted = 0) {
    player.TapCentredCard();
    ASSERT_TRUE(Screen(ScreenType::GAME)->activeSelf());
    for (int i = 0; i < wasted; ++i) SlideFirstRow(i % 2 == 0 ? 1 : -1);
    SolveBoard(false);
  }
  // Solves the shown board with slides, after a joker when asked or when challenge play's start
  // cannot be slid into the shape; the next level is built in place.
  void SolveBoard(bool withAJoker) {
    if (withAJoker || player.SolveShownLevel(kSearchedSlides) < 0) {
      const bool solvedBySwap = SwapWithAJoker();
      if (!solvedBySwap) {
        ASSERT_GE(player.SolveShownLevel(kSearchedSlides), 0);
      }
    }
    player.StepUntilInput();
    driver().Step(90);
  }
  // One joker: a swap of two dots of different colours after which the board is still solved in
  // a few slides; true when the swap itself solved it.
  bool SwapWithAJoker() {
    const GameData& level = *player.board->currentGameData;
    std::vector<GridCell> cells;
    std::vector<int> shown;
    for (int r = 1; r <= level.row; ++r)
      for (int c = 1; c <= level.column; ++c) {
        cells.push_back({r, c});
        shown.push_back(player.Dot({r, c})->colorCode);
      }
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        if (shown[i] == 0 || shown[j] == 0 || shown[i] == shown[j]) continue;
        std::vector<int> swapped = shown;
        std::swap(swapped[i], swapped[j]);
        const auto slides = testing_support::SolvingSlides(level, swapped, kSearchedSlides);
        if (!slides) continue;
        driver().Tap(player.board->swapButtonSR->transform().position().xy());
        driver().Tap(player.Dot(cells[i])->transform().position().xy());
        driver().Tap(player.Dot(cells[j])->transform().position().xy());
        driver().Step(40);
        return slides->empty();
      }
    ADD_FAILURE() << "no swap leaves the board solvable";
    return false;
  }
  // Back from the game screen to the level screen, and from there home.
  void BackHome() {
    driver().Tap(player.board->backButton->transform().position().xy());
    driver().Step(90);
    player.TapNamed(Screen(ScreenType::LEVEL), "Back Button", 60);
  }

  // The settings screen's Google button, and the account dialog as a player types into it.
  void SignInWithGoogle(const std::string& email, const std::string& password, bool newAccount) {
    player.TapNamed(Screen(ScreenType::HOME), "Settings Button", 60);
    player.TapNamed(Screen(ScreenType::SETTINGS), "Google", 10);
    ASSERT_TRUE(dialog().IsOpen());
    TypeInto("E-mail", email);
    TypeInto("Password", password);
    if (newAccount) {
      // A Chinese name through the input method: its reading first, then the chosen characters.
      player.TapNamed(dialog().window, "Display Name", 2);
      driver().Compose("li");
      driver().Step();
      driver().Compose("li ming");
      driver().Step();
      EXPECT_NE(dialog().fields[AccountDialog::DISPLAY_NAME].value->text.find("li ming"), std::string::npos);
      driver().Type("李明");
      driver().Step();
      EXPECT_EQ(dialog().FieldText(AccountDialog::DISPLAY_NAME), "李明");
    }
    EXPECT_EQ(dialog().fields[AccountDialog::PASSWORD].value->text.find(password), std::string::npos)
        << "the password shows masked";
    player.TapNamed(dialog().window, newAccount ? "Create Account" : "Sign In", 2);
    ASSERT_TRUE(StepUntil([&] { return !dialog().IsOpen() && !profile().socialLoadingObj->activeSelf(); }));
    EXPECT_EQ(profile().GetUserType(), 2);
    player.TapNamed(Screen(ScreenType::SETTINGS), "Back Button", 60);
  }

  // The merge after a sign-in or a start runs on its own worker and reaches the cloud later.
  void Settle() { driver().Step(30); }

  Player player;

 private:
  void TypeInto(const char* field, const std::string& text) {
    player.TapNamed(dialog().window, field, 2);
    driver().Type(text);
    driver().Step();
    EXPECT_EQ(dialog().FieldText(static_cast<AccountDialog::FieldIndex>(dialog().focusedField())), text);
  }
  // One step of the board's first row, to the right or back.
  void SlideFirstRow(int direction) {
    const engine::Vector2 from = player.Dot({1, 1})->transform().position().xy();
    const engine::Vector2 next = player.Dot({1, 2})->transform().position().xy();
    const engine::Vector2 to = from + (next - from) * static_cast<float>(direction);
    driver().TouchDown(from);
    driver().Step();
    for (int i = 1; i <= 12; ++i) {
      driver().TouchMove(from + (to - from) * (static_cast<float>(i) / 12));
      driver().Step();
    }
    driver().TouchUp(to);
    driver().Step(20);
  }
};

class TwoDevicesOneAccount : public ::testing::Test {
 protected:
  void SetUp() override {
    cloud::ServiceOptions options;
    options.dataDir = serviceData.path();
    options.threads = 8;
    options.passwordIterations = 1000;
    std::string error;
    const int port = service.Start(options, &error);
    ASSERT_NE(port, 0) << error;
    url = "http://127.0.0.1:" + std::to_string(port);
  }
  void TearDown() override { service.Stop(); }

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
    if (!added) at->second = {std::min(at->second.first, result.first), std::min(at->second.second, result.second)};
  }
  ASSERT_EQ(best.size(), 5u) << "one level played on both devices";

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
