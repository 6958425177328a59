/*
 * Checks how a profile takes over its remote settings and how the pacing of adverts behaves on top
 * of them. Each case of a table is stored as the GlobalSettings node, a new game run reads it, and
 * the resulting fields are compared as one Settings value along with the timer's state and the
 * logged complaints. The later tests need no cloud: they set the advert fields by hand and step
 * frames one by one, so seconds of game time pass without waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud_profile_test.h"
#include "engine/time.h"
#include "support/case_name.h"

namespace {

using lumevard::UserManager;
using platform::CloudValue;
using profile_testing::GameRun;

// Every remote setting of the profile, in the order the makers write them.
struct Settings {
  // A case that expects {} passes only if the profile ends up with exactly these numbers, so a
  // changed default in the game has to be changed here too.
  int adsCap = 15, adsLevelOpenFactor = 1, adsRestartFactor = 2, adsLevelCompleteFactor = 3, adsSeconds = 180,
      adsNewShapeFactor = 3, firstNoAdsCap = 5;
  int themeRequestCap = 10;
  int myLevelsCap = 20, favoritesCap = 20, exploreRequestAmount = 5;
  int playmodeAskFactor = 10, rateAskFactor = 30;
  bool operator==(const Settings&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup and prints both sides of a failed
// comparison with it, grouped by the child that carries them.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << "as " << s.adsCap << "," << s.adsLevelOpenFactor << "," << s.adsRestartFactor << ","
             << s.adsLevelCompleteFactor << "," << s.adsSeconds << "," << s.adsNewShapeFactor << ","
             << s.firstNoAdsCap << " ts " << s.themeRequestCap << " cs " << s.myLevelsCap << "," << s.favoritesCap
             << "," << s.exploreRequestAmount << " ps " << s.playmodeAskFactor << "," << s.rateAskFactor;
}

// The values are matched by position and all are ints, so a swapped pair would still compile; keep
// the order of the fields in Settings.
Settings Taken(const UserManager& um) {
  return {um.adsCap,          um.adsLevelOpenFactor, um.adsRestartFactor,   um.adsLevelCompleteFactor,
          um.adsSeconds,      um.adsNewShapeFactor,  um.firstNoAdsCap,      um.themeRequestCap,
          um.myLevelsCap,     um.favoritesCap,       um.exploreRequestAmount, um.playmodeAskFactor,
          um.rateAskFactor};
}

// Lets a case name just the fields that differ from the defaults, so an unexpected change to
// another field still fails the comparison.
template <class Change>
Settings DefaultsWith(Change change) {
  Settings s;
  change(s);
  return s;
}

struct SettingsCase {
  const char* what;
  CloudValue globalSettings;  // null: no node at all
  Settings expected;
  // In the table this is false just where a bad theme cap stops the reading or the node is absent.
  bool timerStarts;
  std::vector<std::string> logged;  // the log lines name these values
};

class RemoteSettingsTest : public profile_testing::CloudProfileTest,
                           public ::testing::WithParamInterface<SettingsCase> {
 protected:
  // The game starts again on a service that holds the case's settings, and waits for their answer.
  void StartWith(const CloudValue& globalSettings) {
    // The old run ends first, so the new one opens the same folder alone and finds the changed
    // node at its start.
    run.reset();
    Store("GlobalSettings", globalSettings);
    run = std::make_unique<GameRun>(dir.path());
    Settle();
  }
};

// Text is split at commas and empty pieces are dropped before counting: "15,,1,2,3,180,3,5" still
// gives seven, while "20,1,2,3,60,3" gives six and is ignored whole. A piece that is no 32-bit
// number costs just its own setting: in "20,x,2,3,60,3,5" the x leaves adsLevelOpenFactor at 1
// while adsCap becomes 20. The theme cap is stricter: a bad one ends the reading, so "as" before
// it counts and "cs" and "ps" after it do not.
const SettingsCase kCases[] = {
    {"ShippedSettingsAreTheDefaults",
     {{"as", "15,1,2,3,180,3,5"}, {"ts", 10}, {"cs", "20,20,5"}, {"ps", "10,30"}},
     {},
     true,
     {}},
    {"APieceThatIsNoNumberKeepsItsSetting",
     {{"as", "20,x,2,3,60,3,5"}},
     DefaultsWith([](Settings& s) { s.adsCap = 20, s.adsSeconds = 60; }),
     true,
     {}},
    {"TooFewPiecesAreIgnoredWhole",
     {{"as", "20,1,2,3,60,3"}, {"cs", "30,40"}, {"ps", "12"}},
     {},
     true,
     {}},
    {"EmptyPiecesAreDroppedBeforeCounting",
     {{"as", "15,,1,2,3,180,3,5"}, {"cs", "30,,40,10"}, {"ps", ",12,,"}},
     DefaultsWith([](Settings& s) { s.myLevelsCap = 30, s.favoritesCap = 40, s.exploreRequestAmount = 10; }),
     true,
     {}},
    {"SpacesAroundAndASignAreAllowed",
     {{"as", " +20 ,\t1, -0,3 , 60 ,3,5,99,x"}, {"ps", " 12 ,+40 "}},
     DefaultsWith([](Settings& s) {
       // Surplus pieces do no harm: 99 and x stand after the seventh and are not read. The third
       // piece, -0, makes adsRestartFactor 0.
       s.adsCap = 20, s.adsRestartFactor = 0, s.adsSeconds = 60, s.playmodeAskFactor = 12, s.rateAskFactor = 40;
     }),
     true,
     {}},
    {"NumbersBeyondThirtyTwoBitsKeepTheirSettings",
     {{"as", "2147483648,1,2,3,-2147483649,3,5"}, {"cs", "20,20,99999999999"}},
     {},
     true,
     {}},
    {"AThemeCapBeyondThirtyTwoBitsEndsTheReading",
     {{"ts", 4294967306LL}, {"cs", "30,30,10"}},
     {},
     false,
     {"\"ts\""}},
    {"ANumberInsteadOfTextIsOnePiece",
     {{"as", 15}, {"cs", 30}, {"ps", 12}},
     {},
     true,
     {}},
    {"ThemeCapFromANumberOrItsText", {{"ts", " 4 "}}, DefaultsWith([](Settings& s) { s.themeRequestCap = 4; }), true, {}},
    {"AFractionalThemeCapGoesToTheEvenNeighbour",
     {{"ts", 4.5}},
     DefaultsWith([](Settings& s) { s.themeRequestCap = 4; }),
     true,
     {}},
    {"ABadThemeCapEndsTheReading",
     {{"as", "20,1,2,3,60,3,5"}, {"ts", "often"}, {"cs", "30,30,10"}, {"ps", "12,40"}},
     DefaultsWith([](Settings& s) { s.adsCap = 20, s.adsSeconds = 60; }),
     false,
     {"\"ts\""}},
    {"ValuesOutOfRangeAreBroughtIntoIt",
     {{"as", "-1,-2,2,3,-60,3,-5"}, {"ts", -3}, {"cs", "-5,5000,0"}, {"ps", "10,30"}},
     DefaultsWith([](Settings& s) {
       // Negative numbers are raised to 0, and each correction is logged with the name and the
       // number as it was read.
       s.adsCap = 0, s.adsLevelOpenFactor = 0, s.adsSeconds = 0, s.firstNoAdsCap = 0, s.themeRequestCap = 0;
       // The three caps of "-5,5000,0" show different bounds: 0 below, 1000 above, and at least 1
       // for the explore request.
       s.myLevelsCap = 0, s.favoritesCap = 1000, s.exploreRequestAmount = 1;
     }),
     true,
     {"adsCap -1", "adsLevelOpenFactor -2", "adsSeconds -60", "firstNoAdsCap -5", "themeRequestCap -3",
      "myLevelsCap -5", "favoritesCap 5000", "exploreRequestAmount 0"}},
    {"AnExploreRequestStaysModest",
     {{"cs", "20,20,1000000"}},
     DefaultsWith([](Settings& s) { s.exploreRequestAmount = 50; }),
     true,
     {"exploreRequestAmount 1000000"}},
    {"OtherChildrenAreIgnored", {{"rs", "1,2,3"}}, {}, true, {}},
    {"WithoutTheNodeTheDefaultsStandAndNoTimerRuns", nullptr, {}, false, {}},
};

TEST_P(RemoteSettingsTest, ReadFromTheCloudAtStartForAGuest) {
  const SettingsCase& c = GetParam();
  StartWith(c.globalSettings);
  ASSERT_TRUE(um().IsUserGuest());
  EXPECT_EQ(Taken(um()), c.expected);
  // A theme cap of 4294967306 is 2^32 + 10, so cutting it to 32 bits would give the default 10;
  // the idle timer and the log line show that it was refused instead.
  EXPECT_EQ(um().IsAdsTimerRunning(), c.timerStarts);
  {
    std::lock_guard lock(logMutex);
    // This must stop the test on a mismatch, because the loop below indexes complaints by the
    // expected count.
    ASSERT_EQ(complaints.size(), c.logged.size()) << testing::PrintToString(complaints);
    for (std::size_t i = 0; i < c.logged.size(); ++i)
      EXPECT_NE(complaints[i].find(c.logged[i]), std::string::npos) << complaints[i];
    complaints.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(GlobalSettings, RemoteSettingsTest, ::testing::ValuesIn(kCases),
                         testing_support::CaseName<SettingsCase>);

// The timer alone, on a profile without a cloud: it counts the game's scaled time.
class AdsTimerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The time scale is shared by the whole process; left at 0 it would freeze the clock of the
    // tests that follow.
    engine::Time::timeScale = 1;
    engine::Prefs::Close();
  }
  void Seconds(float seconds) {
    // Adding a half rounds to the nearest frame, so 0.6 seconds are 36 frames even if the float
    // product is slightly off.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) run.runtime.Step(1.f / 60);
  }
  testing_support::TempDir dir;
  // The order of these members matters: the run is built on the folder and um refers into the run,
  // and they are destroyed the other way round.
  GameRun run{dir.path()};
  UserManager& um = *run.userManager;
};

TEST_F(AdsTimerTest, MakesAnAdvertDueAfterItsSecondsOfGameTimeUntilOneIsShown) {
  EXPECT_FALSE(um.IsAdsTimerRunning()) << "no settings answer, no timer";
  um.adsSeconds = 3;
  um.StartAdsTimer();
  Seconds(2.5f);
  EXPECT_FALSE(um.adsWillShowByTimer);
  engine::Time::timeScale = 0;  // an advert covers the screen
  Seconds(10);
  EXPECT_FALSE(um.adsWillShowByTimer) << "the timer stands still at time scale 0";
  engine::Time::timeScale = 1;
  // 2.5 seconds before the pause and 0.6 after it make 3.1. The checks keep clear of exactly 3, so
  // rounding in the sum of 1/60 steps cannot decide them.
  Seconds(0.6f);
  EXPECT_TRUE(um.adsWillShowByTimer);
  Seconds(5);
  EXPECT_TRUE(um.adsWillShowByTimer) << "it stays due until an advert is shown";
  EXPECT_FALSE(um.WillAdsShow());

  um.AdShowed();
  EXPECT_FALSE(um.adsWillShowByTimer);
  Seconds(2.5f);
  EXPECT_FALSE(um.adsWillShowByTimer) << "a new count of its seconds starts";
  Seconds(0.6f);
  EXPECT_TRUE(um.adsWillShowByTimer);
}

TEST_F(AdsTimerTest, ARestartLeavesOneTimerCounting) {
  um.adsSeconds = 3;
  um.StartAdsTimer();
  Seconds(2);
  um.StartAdsTimer();
  // The first timer would stand at 3.5 seconds by now and be due; the second has counted 1.5.
  Seconds(1.5f);
  EXPECT_FALSE(um.adsWillShowByTimer) << "the old timer was stopped, the new one counts from the start";
  Seconds(1.6f);
  EXPECT_TRUE(um.adsWillShowByTimer);
}

TEST_F(AdsTimerTest, NoSecondsNeverMakeAnAdvertDue) {
  um.adsSeconds = 0;
  um.StartAdsTimer();
  Seconds(5);
  // With 0 seconds the timer still counts as running; it just marks no advert.
  EXPECT_TRUE(um.IsAdsTimerRunning());
  EXPECT_FALSE(um.adsWillShowByTimer);
}

TEST(AdPoints, FiveLevelsMakeAnAdvertDueAndShowingOneStartsAgain) {
  testing_support::TempDir dir;
  GameRun run(dir.path());
  UserManager& um = *run.userManager;
  // Four levels give 12 points, still below the cap.
  for (int level = 0; level < 4; ++level) um.AddLevelCompletePoint();
  EXPECT_FALSE(um.adsWillShow);
  um.AddLevelCompletePoint();
  EXPECT_TRUE(um.adsWillShow) << "5 x 3 points reach the cap of 15";
  EXPECT_FALSE(um.WillAdsShow());
  um.AdShowed();
  EXPECT_EQ(um.currentAdPoints, 0);
  EXPECT_FALSE(um.adsWillShow);
  um.adsNewShapeFactor = 1000;
  // Adding 1000 would give 2147484000, which is 353 more than an int can hold.
  um.currentAdPoints = 2147483000;
  um.AddNewShapePoint();
  EXPECT_EQ(um.currentAdPoints, 2147483647) << "the points stop at the largest number";
  engine::Prefs::Close();
}

}  // namespace
