#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/weekly_game_data.h"
#include "window/whole_game.h"

namespace window_testing {
namespace {

using lumevard::ScreenType;
using lumevard::e2e_testing::Player;

// The makers' puzzle of the week: four dots in a square, a theme for the fastest.
constexpr const char* kWeekId = "W52";
constexpr const char* kWeekPuzzle = "0|3x3|120340000|1_2:0,2_4:0,4_3:1,3_1:1|000012034";
constexpr const char* kPrizeTheme = "TH005";
constexpr std::int64_t kDaysLeft = 3;

std::int64_t MillisecondsNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The week put into the cloud as its operator does; Ada and then Bo, both signed in, open it from
// the home screen and play its puzzle; each comes back to the weekly screen showing the time the
// cloud keeps as the player's best, and the weekly board holds both. Bo goes on to the level screen.
void WholeGame::WeeklyChallenge() {
  LayoutOracle& oracle = *oracle_;
  const Screens s = LearnScreens();
  const std::int64_t now = MillisecondsNow(), due = now + kDaysLeft * 24 * 3600 * 1000;
  ASSERT_TRUE(PutInCloud("Weekly/Sp", {{kWeekId, {{"d", kWeekPuzzle}, {"r", kPrizeTheme}, {"ts", due}}}}));
  const auto week = std::make_shared<lumevard::WeeklyGameData>(kWeekId, kWeekPuzzle, kPrizeTheme, due);
  ASSERT_TRUE(week->playable);

  const WindowPoint weeklyButton = oracle.Named(ScreenType::HOME, "Weekly Challenge Button");
  oracle.ShowWeek(week, now);
  const Frame weekly = oracle.Shot();
  const WindowPoint card = oracle.Named(ScreenType::WEEKLY_LEVEL, "Weekly Card");
  const WindowPoint boardButton = oracle.Named(ScreenType::WEEKLY_LEVEL, "Weekly Leaderboard Button");
  const WindowPoint weeklyBack = oracle.Named(ScreenType::WEEKLY_LEVEL, "Back Button");
  engine::Object& popup = *Player::FindBelow(*oracle.player.sh->ScreenObject(ScreenType::WEEKLY_LEVEL), "Weekly Leaderboard Popup");
  const WindowPoint toggle = oracle.At(*Player::FindBelow(popup, "Toggle"));
  const WindowPoint closeBoard = oracle.At(*Player::FindBelow(popup, "Close Button"));
  const WindowBoard puzzle = oracle.WeeklyBoard(week);
  const std::string standings = std::string("Weekly/Leaderboards/") + kWeekId;

  // The week's board as the cloud holds it, as the player of that account sees it.
  auto expectedBoard = [&](const std::string& uid) {
    std::vector<lumevard::UserManager::TimeLeaderboardElement> rows;
    for (const nlohmann::json& entry : Cloud(standings + "/s"))
      rows.push_back({entry["id"], entry["n"], static_cast<float>(entry["t"].get<std::int64_t>()) / 1000.f});
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.timeValue < b.timeValue; });
    return oracle.FilledWeeklyBoard(rows, uid);
  };

  // From the home screen: the week, its puzzle solved, and back on the weekly screen the player's
  // best time as the cloud keeps it; then the weekly board, which shows the cloud's.
  auto playTheWeek = [&](int player, const std::string& who, Frame* best) {
    ASSERT_TRUE(TapUntil(weeklyButton, [&](const Frame& frame) { return Likeness(frame, s.home) < 0.8; }, who + "-opens-the-week"));
    ASSERT_TRUE(WaitUntilLike(weekly, who + "-weekly-screen", 0.9)) << "the weekly screen shows the week the cloud serves";
    ASSERT_TRUE(OpenCard(card, puzzle));
    ASSERT_GT(SolveShownBoard(puzzle), 0);
    const std::string uid = Record(player).user.uid;
    nlohmann::json mine;
    ASSERT_TRUE(game_->WaitFor([&](const Frame&) {
      mine = Cloud("Users/" + uid + "/Weekly/" + kWeekId);
      return mine.contains("t");
    }, 20)) << "the week's time reaches the player's record in the cloud";
    oracle.ShowWeek(week, now, static_cast<float>(mine["t"].get<std::int64_t>()) / 1000.f);
    *best = oracle.Shot();
    ASSERT_TRUE(WaitUntilLike(*best, who + "-best-of-the-week", 0.97, 15, &weekly))
        << "back on the weekly screen, which shows that time as the player's best";
    ASSERT_TRUE(game_->WaitFor([&](const Frame&) { return Cloud(standings + "/s").dump().find(uid) != std::string::npos; }, 20))
        << "the time reaches the week's board in the cloud";
    const Frame filled = expectedBoard(uid);
    ASSERT_TRUE(TapUntil(boardButton, [&](const Frame& frame) { return Likeness(frame, *best) < 0.8; }, who + "-weekly-board"));
    // The rows under the toggle, the oracle's to the pixel: a glyph amiss in a name or a time shows.
    constexpr int kRowsHalf = 180;
    auto rows = [&](const Frame& frame) {
      return frame.Crop(static_cast<int>(toggle.x), static_cast<int>(toggle.y) + 40 + kRowsHalf, kRowsHalf);
    };
    double closest = 0;
    const bool shown = game_->WaitFor([&](const Frame& frame) {
      closest = std::max(closest, Likeness(rows(frame), rows(filled)));
      return Likeness(frame, filled) >= 0.97 && Likeness(rows(frame), rows(filled)) >= 0.999;
    });
    Snap(who + "-weekly-board-filled");
    if (!shown) filled.Save((out_ / (who + "-weekly-board-expected.png")).string());
    EXPECT_TRUE(shown) << "the weekly board shows the cloud's rows (at best " << closest << " alike)";
  };

  ASSERT_TRUE(TapUntilLike(s.leaderboardClose, s.level, "bo-leaderboard-closed", 0.9));
  ASSERT_TRUE(TapUntilLike(s.levelBack, s.home, "bo-home-before-the-week", 0.95));
  game_->Stop();
  ASSERT_TRUE(StartGame(kAda));
  ASSERT_TRUE(WaitUntilLike(s.home, "ada-home-signed-in", 0.95, 30));
  Frame adasBest, bosBest;
  ASSERT_NO_FATAL_FAILURE(playTheWeek(kAda, "ada", &adasBest));
  game_->Stop();
  ASSERT_TRUE(StartGame(kBo));
  ASSERT_TRUE(WaitUntilLike(s.home, "bo-home-signed-in", 0.95, 30));
  ASSERT_NO_FATAL_FAILURE(playTheWeek(kBo, "bo", &bosBest));

  // The cloud's board: both times, each as the player's record keeps it, and the faster leads
  // with the week's prize; of equal times Ada, who played first, stays the leader.
  const std::string ada = Record(kAda).user.uid, bo = Record(kBo).user.uid;
  const nlohmann::json board = Cloud(standings);
  ASSERT_TRUE(board["s"].is_array()) << board.dump();
  std::map<std::string, std::int64_t> times;
  for (const nlohmann::json& entry : board["s"]) times[entry["id"].get<std::string>()] = entry["t"].get<std::int64_t>();
  ASSERT_EQ(times.size(), 2u) << board.dump();
  for (const std::string& uid : {ada, bo})
    EXPECT_EQ(times[uid], Cloud("Users/" + uid + "/Weekly/" + kWeekId)["t"]) << board.dump();
  EXPECT_EQ(board["w"]["id"], times[bo] < times[ada] ? bo : ada) << board.dump();
  EXPECT_EQ(board["w"]["r"], kPrizeTheme);

  ASSERT_TRUE(TapUntilLike(closeBoard, bosBest, "bo-weekly-board-closed", 0.9));
  ASSERT_TRUE(TapUntilLike(weeklyBack, s.home, "bo-home-after-the-week", 0.95));
  ASSERT_TRUE(TapUntilLike(s.linear, s.level, "bo-level-screen-after-the-week", 0.8));
}

}  // namespace window_testing
