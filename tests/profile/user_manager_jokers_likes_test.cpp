/*
 * Runs the same checks of jokers and likes for a guest and for a signed-in player and compares the
 * places that must agree: the record in memory, the encrypted local rows, the cloud's copy and the
 * analytics files. Each test acts through the profile's own calls and then reads those places
 * separately, so a change that reaches just some of them is noticed. The fixture signs in only
 * when its parameter is true, and for a guest its teardown also checks that the cloud received
 * nothing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cloud_profile_test.h"
#include "platform/analytics.h"

namespace {

using lumevard::LocalUserExploreLevelRate;
using lumevard::LocalUserLevelRate;
using profile_testing::Plain;

// Jokers and likes for a guest and for a signed-in player: the record, the local rows, the
// cloud's copy and the analytics reports.
class JokersAndLikesTest : public profile_testing::CloudProfileTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    CloudProfileTest::SetUp();
    platform::Analytics::SetFolder(dir.path());
    if (SignedIn()) SignIn("ada@example.org");
  }
  void TearDown() override {
    // These reads need the service and the running game, so they come before the base fixture is
    // torn down.
    if (!SignedIn()) {
      EXPECT_EQ(Cloud("Users"), nlohmann::json()) << "a guest's record stays on the device";
      EXPECT_EQ(Cloud("UserLevels"), nlohmann::json());
    }
    // Analytics keeps its folder for the whole process, so the path is cleared before the test's
    // temporary folder goes.
    platform::Analytics::SetFolder({});
    CloudProfileTest::TearDown();
  }
  static bool SignedIn() { return GetParam(); }

  // What the cloud holds at `path` once every write made so far has landed: null when nothing.
  nlohmann::json Cloud(const std::string& path) {
    Settle();
    return Stored(path);
  }
  // The reports of one service, as "category|action|label|value" (first) or "name|key|value".
  std::vector<std::string> Reports(const char* file) const {
    std::vector<std::string> reports;
    std::ifstream in(dir.path() / file);
    // Each line is a JSON object of its own. A file that was not written gives no lines and so an
    // empty list.
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json report = nlohmann::json::parse(line);
      if (report["type"] == "event")
        reports.push_back(report["category"].get<std::string>() + "|" + report["action"].get<std::string>() + "|" +
                          report["label"].get<std::string>() + "|" + std::to_string(report["value"].get<int>()));
      if (report["type"] == "custom_event")
        for (const auto& [key, value] : report["entries"].items())
          reports.push_back(report["name"].get<std::string>() + "|" + key + "|" + value.get<std::string>());
    }
    return reports;
  }
  int Rows(const std::string& table, const std::string& id) {
    // Rows hold encrypted ids, so the id is encrypted for the query as well; this works because
    // equal texts encrypt to equal values.
    return um().autoDB->Count("from " + table + " where levelId==?", {um().EncryptString(id)});
  }
  // Reads the row itself and not the manager's count, so a change that was not saved shows up. The
  // -1 for a missing row cannot be mistaken for a real count.
  int StoredJokers() {
    const auto rows = platform::SelectRows<lumevard::LocalUserDB>(*um().autoDB, "from User");
    return rows.empty() ? -1 : lumevard::ReadUserRow(rows.front(), lumevard::ValueScrambler(um().dvcID)).jokerAmount;
  }
};

TEST_P(JokersAndLikesTest, JokersNeverGoBelowZeroAndARewardShowsAtOnce) {
  ASSERT_EQ(um().GetUserJokerAmount(), 3) << "a first run";
  // The fourth call finds 0 jokers and leaves them there, which is why three reports are expected
  // below for four calls.
  for (int expected : {2, 1, 0, 0}) EXPECT_EQ(um().DecreaseJokerAmount(), expected);
  EXPECT_EQ(StoredJokers(), 0);
  um().IncreaseJokerAmount(1);
  EXPECT_EQ(um().GetUserJokerAmount(), 1);
  EXPECT_EQ(StoredJokers(), 1);
  if (SignedIn()) {
    EXPECT_EQ(Cloud("Users/" + uid + "/j"), 1);
  }

  const std::vector<std::string> decrease(3, "Joker|Joker Action|Decrease Joker|1");
  std::vector<std::string> first = decrease;
  first.push_back("Joker|Joker Action|Increase Joker|1");
  EXPECT_EQ(Reports(platform::Analytics::kFirstServiceFile), first) << "a joker that is not there is not spent";
  std::vector<std::string> second(3, "Joker|Joker Action|Decrease Joker");
  // Here the amount of a reward is joined to the end of the text, while a spent joker is reported
  // without one.
  second.push_back("Joker|Joker Action|Increase Joker1");
  EXPECT_EQ(Reports(platform::Analytics::kSecondServiceFile), second);
}

TEST_P(JokersAndLikesTest, ARewardLeavesABusyOverlayOfSomethingElseShown) {
  // The reward must not hide an overlay that it did not show itself.
  run->busyOverlay->SetActive(true);  // a sign-in or a publication under way
  um().IncreaseJokerAmount(1);
  EXPECT_TRUE(run->busyOverlay->activeSelf());
}

TEST_P(JokersAndLikesTest, ALikeTogglesTheRecordTheRowsAndTheCloudCopy) {
  const std::string cloudUser = SignedIn() ? uid : std::string();
  // The week's puzzle and the selected puzzle supply the ids for WeeklyRateChanged and for
  // ExploreRateChanged(true, ...), which is why the id passed in the third case has no effect.
  um().weeklyGameData = std::make_shared<lumevard::WeeklyGameData>();
  um().weeklyGameData->levelId = "W12";
  um().selectedGameDataGlobal = std::make_shared<lumevard::CustomGameData>();
  um().selectedGameDataGlobal->levelId = "77";
  struct Case {
    const char* name;
    std::function<void()> toggle;
    std::string id;
    const char* table;
    // 0 for the week's puzzle: its like lives in the record and the cloud but gets no local row.
    int rowsWhenLiked;
    std::string cloudPath;
    const char* category;
  } cases[] = {
      {"built-in level", [&] { um().RateChanged("L004"); }, "L004", "LevelRate", 1, "Users/" + cloudUser + "/Rates/L004",
       "Rate"},
      {"week's puzzle", [&] { um().WeeklyRateChanged(); }, "W12", "LevelRate", 0, "Users/" + cloudUser + "/Rates/W12",
       "Rate"},
      {"explore puzzle", [&] { um().ExploreRateChanged(true, "ignored"); }, "77", "ExploreLevelRate", 1,
       "UserLevels/Users/" + cloudUser + "/St/R/77", "Global Rate"},
      {"favourite", [&] { um().ExploreRateChanged(false, "88"); }, "88", "ExploreLevelRate", 1,
       "UserLevels/Users/" + cloudUser + "/St/R/88", "Global Rate"},
  };
  std::vector<std::string> reports;
  for (const Case& c : cases) {
    // A reference and not a copy, so the checks after each toggle see the current map.
    const auto& likes = std::string(c.table) == "LevelRate" ? um().userData.levelRatesDict : um().userData.exploreLevelRatesDict;
    c.toggle();
    EXPECT_TRUE(likes.contains(c.id)) << c.name;
    EXPECT_EQ(Rows(c.table, c.id), c.rowsWhenLiked) << c.name;
    if (SignedIn()) {
      EXPECT_EQ(Cloud(c.cloudPath), true) << c.name;
    }
    c.toggle();
    EXPECT_FALSE(likes.contains(c.id)) << c.name;
    EXPECT_EQ(Rows(c.table, c.id), 0) << c.name;
    if (SignedIn()) {
      // Taking a like back removes its node; a stored false would fail here.
      EXPECT_EQ(Cloud(c.cloudPath), nlohmann::json()) << c.name;
    }
    // One toggle gives one report, with 1 for the like and 0 for taking it back.
    reports.push_back(std::string(c.category) + "|Rate Action|" + c.id + "|1");
    reports.push_back(std::string(c.category) + "|Rate Action|" + c.id + "|0");
  }
  EXPECT_EQ(Reports(platform::Analytics::kFirstServiceFile), reports);
}

TEST_P(JokersAndLikesTest, AnUnlikeRemovesEveryRowOfItsIdAndAnExploreLikeNeedsASelection) {
  // Two rows for one level, as an older game could leave them.
  for (int i = 0; i < 2; ++i) {
    LocalUserLevelRate row;
    // Each row needs an ID of its own, or the second insert would not give a true duplicate of the
    // like.
    row.ID = um().autoDB->NextId();
    row.levelId = um().EncryptString("L009");
    row.rated = um().EncryptBool(true);
    ASSERT_TRUE(platform::InsertRow(*um().autoDB, row));
  }
  // The record must already hold the like, so that the call below takes it back; otherwise it
  // would add one.
  um().userData.levelRatesDict["L009"] = true;
  um().RateChanged("L009");
  EXPECT_EQ(Rows("LevelRate", "L009"), 0);

  // With true the id comes from the selection, so without one there is nothing to like, and
  // neither the record nor the table may change.
  um().selectedGameDataGlobal.reset();
  um().ExploreRateChanged(true, "");
  EXPECT_TRUE(um().userData.exploreLevelRatesDict.empty());
  EXPECT_EQ(um().autoDB->Count("from ExploreLevelRate"), 0);
  complaints.clear();  // the refusal's warning
}

INSTANTIATE_TEST_SUITE_P(Players, JokersAndLikesTest, ::testing::Bool(),
                         [](const auto& player) { return player.param ? "SignedIn" : "Guest"; });

}  // namespace
