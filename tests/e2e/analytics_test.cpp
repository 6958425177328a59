/*
 * Plays one session through the game's screens and then compares the report files of two analytics
 * services with the full list of expected reports. The expected list holds one pair per step, the
 * first service's form beside the second's, and is split into two lists at the end. The files are
 * read only after the player has been destroyed, because the last pair reports the end of the
 * session.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics.h"
#include "player.h"
#include "presentation/theme_handler.h"
#include "screens/simple_scroller.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using e2e_testing::Player;
using nlohmann::json;

// A service's reports in order, without their times.
std::vector<json> Reports(const std::filesystem::path& folder, const char* file) {
  // Each line of the file is one JSON object. A file that cannot be opened gives an empty list,
  // which then fails the comparison, and a malformed line throws.
  std::vector<json> reports;
  std::ifstream in(folder / file);
  for (std::string line; std::getline(in, line);) {
    json report = json::parse(line);
    // The time differs from run to run, so it is removed to let whole reports be compared for
    // equality.
    report.erase("time");
    reports.push_back(std::move(report));
  }
  return reports;
}

// An event to the first service, and the same as a custom event to the second.
std::pair<json, json> Doubled(const std::string& category, const std::string& action, const std::string& label) {
  // The second form nests the action as a key: "Game", "Level" and an id become the name "Game"
  // with the entries {"Level": id}.
  return {{{"type", "event"}, {"category", category}, {"action", action}, {"label", label}, {"value", 1}},
          {{"type", "custom_event"}, {"name", category}, {"entries", {{action, label}}}}};
}
// A screen view to the first service, a screen visit to the second.
std::pair<json, json> Screen(const std::string& screen) {
  return {{{"type", "screen_view"}, {"screen", screen}}, {{"type", "screen_visit"}, {"screen", screen}}};
}

TEST(Analytics, APlayedLevelAThemeChangeAndTheScreensVisitedAreReportedToBothServices) {
  // The folder and the ids are declared outside the block because they are needed after the player
  // is gone.
  testing_support::TempDir data;
  std::string tutorial, first, second;
  {
    Player player(data.path());
    ASSERT_TRUE(player.ReachHome());
    player.OpenPack(0);
    ASSERT_TRUE(player.board->isTutorial);
    tutorial = player.board->currentGameData->id;
    player.TapSkip();
    player.TapCentredCard();
    first = player.board->currentGameData->id;
    // The result is the number of slides, or -1 when no short solution is found, so this also
    // rules out a board that was already solved.
    ASSERT_GT(player.SolveShownLevel(), 0);
    player.StepUntilInput();
    player.run.driver.Step(90);
    second = player.board->currentGameData->id;
    ASSERT_NE(second, first) << "the next level is built in place";
    player.run.driver.Tap(player.board->restartButton->transform().position().xy());
    player.run.driver.Step(90);
    // The restarted board has to take touches again before the back button is tapped.
    player.StepUntilInput();
    player.run.driver.Tap(player.board->backButton->transform().position().xy());
    player.run.driver.Step(90);
    ASSERT_TRUE(player.sh->ScreenObject(ScreenType::LEVEL)->activeSelf());
    player.TapButton(ScreenType::LEVEL, "Back Button", 90);
    ASSERT_TRUE(player.sh->ScreenObject(ScreenType::HOME)->activeSelf());
    player.TapButton(ScreenType::HOME, "Themes Button", 60);
    ThemeHandler* themes = ThemeHandler::Instance();
    auto* list = dynamic_cast<SimpleScroller*>(themes->themeScroller);
    player.run.driver.Tap(list->content->FindChild("Row2")->transform().position().xy());
    player.run.driver.Step(10);
    ASSERT_EQ(themes->currentTheme->themeId, "TH002");
  }  // the player quits: the game scene ends
  // What each service heard of each step, in order.
  const std::vector<std::pair<json, json>> reported = {
      {{{"type", "start_reporting"}}, {{"type", "game_start"}}},
      Doubled("Social", "User Type", "GUEST"),
      Screen("Home Screen"),
      Screen("Game Screen"),  // the pack's tutorial
      Doubled("Game", "Level", tutorial),
      Screen("Level Screen"),
      Screen("Game Screen"),
      Doubled("Game", "Level", first),
      Doubled("Game", "Level", second),
      Doubled("Game", "Restart", second),
      Screen("Level Screen"),
      Screen("Home Screen"),
      Screen("Theme Screen"),
      Doubled("Theme", "Theme Action", "TH002"),
      {{{"type", "stop_reporting"}}, {{"type", "game_over"}}},
  };
  std::vector<json> firstExpected, secondExpected;
  for (const auto& [firstService, secondService] : reported) {
    firstExpected.push_back(firstService);
    secondExpected.push_back(secondService);
  }
  // Comparing whole lists makes a missing, repeated or misplaced report fail, not just a wrong
  // one.
  EXPECT_EQ(Reports(data.path(), platform::Analytics::kFirstServiceFile), firstExpected);
  EXPECT_EQ(Reports(data.path(), platform::Analytics::kSecondServiceFile), secondExpected);
}

}  // namespace
}  // namespace lumevard
