/*
 * Checks the weekly puzzle pool and its schedule, from single level texts up to a running service.
 * The shipped assets are read from the source tree and parsed, the calendar helpers get fixed UTC
 * times, and WeeksToAdd turns a schedule, a pool and a time into the weeks still missing. The last
 * test restarts the service with its clock moved on to see the stored schedule grow.
 */
#include "cloud/seed_data.h"

#include <fstream>
#include <iterator>
#include <set>

#include "cloud_fixture.h"

namespace cloud {
namespace {

// Must be 64-bit: 60 * kDay below is 5,184,000,000, more than a 32-bit int holds.
constexpr int64_t kDay = 24LL * 60 * 60 * 1000;
constexpr int64_t kMonday = 1799625600000;  // 2027-01-11 00:00 UTC

std::string ReadAsset(const char* name) {
  std::ifstream in(std::string(LUMEVARD_SOURCE_ASSETS) + "/cloud/" + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WeeklyPool, TheShippedPoolIsWhole) {
  std::vector<std::string> problems;
  const auto pool = ParseWeeklyPool(ReadAsset("weekly.txt"), &problems);
  // The message after << is evaluated only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_GE(pool.size(), 12u);
  std::set<std::string> themes;
  for (const WeeklyPuzzle& puzzle : pool) {
    themes.insert(puzzle.prizeThemeId);
    // The start layout is the shape moved by a few slides, never the shape itself.
    const size_t shape = puzzle.levelText.find('|', 2) + 1;
    // In 0|3x3|010000101|1_2:0|100110000 the search from index 2 steps over the first bar, so
    // shape is 6 and lines is 15, which cuts out the nine cells between.
    const size_t lines = puzzle.levelText.find('|', shape);
    const size_t start = puzzle.levelText.rfind('|') + 1;
    EXPECT_NE(puzzle.levelText.substr(shape, lines - shape), puzzle.levelText.substr(start)) << puzzle.levelText;
  }
  EXPECT_EQ(themes, (std::set<std::string>{"TH001", "TH002", "TH003", "TH004", "TH005", "TH006", "TH007", "TH008"}));
}

TEST(WeeklyPool, LevelTextsAreChecked) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"0|3x3|010000101|1_2:0,2_3:1,3_1:2|100110000", true},
      {"1|3x3|110000101|4_2:0,2_3:1,3_1:2,1_2:3|001111000", true},
      {"0|3x3|01000010|1_2:0|100110000", false},        // a cell short
      {"0|3X3|010000101|1_2:0|100110000", false},       // capital X
      {"0|3x3|010000101||100110000", false},            // no lines
      {"0|3x3|010000101|1_4:0|100110000", false},       // a line to a fourth dot of three
      {"0|3x3|010000101|1_2:x|100110000", false},
      {"0|3x3|010000101|1_2:0|200110000", false},       // the start holds other colours
      {"2|3x3|010000101|1_2:0|100110000", false},
      {"0|3x3|010000101|1_2:0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLevelText(c.text), c.valid) << c.text;
  std::vector<std::string> problems;
  // The comment and the blank line are skipped without a problem noted; the bad level text and the
  // bad theme id account for the two.
  const auto pool = ParseWeeklyPool("# comment\n\n0|3x3|010000101|1_2:0|100110000 TH002\nnonsense TH001\n"
                                    "0|3x3|010000101|1_2:0|100110000 theme\n", &problems);
  ASSERT_EQ(pool.size(), 1u);
  EXPECT_EQ(pool[0].prizeThemeId, "TH002");
  EXPECT_EQ(problems.size(), 2u);
}

TEST(WeeklySchedule, WeeksEndOnMondaysAtMidnight) {
  EXPECT_EQ(NextMondayAfter(CloudFixture::kStartMs), kMonday);
  EXPECT_EQ(NextMondayAfter(kMonday - 1), kMonday);
  // The result is strictly later: a Monday at midnight yields the one after it, not itself.
  EXPECT_EQ(NextMondayAfter(kMonday), kMonday + 7 * kDay);
  EXPECT_EQ(WeekKey(kMonday), "2027-01-11");
}

TEST(WeeklySchedule, KeepsFourWeeksAheadCyclingThroughThePool) {
  const std::vector<WeeklyPuzzle> pool = {{"a", "TH001"}, {"b", "TH002"}, {"c", "TH003"}};
  const int64_t now = CloudFixture::kStartMs;

  const auto fresh = WeeksToAdd(Value(), pool, now);
  ASSERT_EQ(fresh.size(), 4u);
  for (size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(fresh[i].second["ts"], kMonday + static_cast<int64_t>(i) * 7 * kDay);
    // Three puzzles for four weeks, so the last wraps round: 3 % 3 is 0, puzzle a with TH001.
    EXPECT_EQ(fresh[i].second["d"], pool[i % 3].levelText);
    if (i > 0) {
      EXPECT_LT(fresh[i - 1].first, fresh[i].first);  // keys ascend
    }
  }
  EXPECT_EQ(fresh[3].second["r"], "TH001");

  Value schedule = Value::object();
  // The clock stands at 2027-01-06, so this week no longer counts. Two of the four weeks ahead are
  // there, and the missing two follow the last one: 01-25 and 02-01.
  schedule["2027-01-04"] = {{"d", "a"}, {"r", "TH001"}, {"ts", kMonday - 7 * kDay}};  // past
  schedule["2027-01-11"] = {{"d", "b"}, {"r", "TH002"}, {"ts", kMonday}};
  schedule["2027-01-18"] = {{"d", "c"}, {"r", "TH003"}, {"ts", kMonday + 7 * kDay}};
  const auto topUp = WeeksToAdd(schedule, pool, now);
  ASSERT_EQ(topUp.size(), 2u);
  EXPECT_EQ(topUp[0].first, "2027-01-25");
  EXPECT_EQ(topUp[0].second["d"], "a");  // the fourth week takes the pool's next puzzle in turn
  EXPECT_EQ(topUp[1].first, "2027-02-01");

  EXPECT_TRUE(WeeksToAdd(schedule, {}, now).empty());
  const auto later = WeeksToAdd(schedule, pool, now + 60 * kDay);  // everything lies behind
  ASSERT_EQ(later.size(), 4u);
  // New weeks start from the clock, not from the last entry: the gap after 2027-01-18 is not
  // filled in.
  EXPECT_EQ(later[0].second["ts"], NextMondayAfter(now + 60 * kDay));
}

using SeedTest = CloudFixture;

TEST_F(SeedTest, TheServiceSeedsSettingsWhereAbsentAndTheSchedule) {
  const Value shipped = Value::parse(ReadAsset("settings.json"));
  EXPECT_EQ(Get("GlobalSettings").body, shipped);
  EXPECT_EQ(shipped["as"], "15,1,2,3,180,3,5");
  const Value schedule = Get("Weekly/Sp").body;
  ASSERT_EQ(schedule.size(), 4u);
  EXPECT_EQ(schedule.begin().key(), "2027-01-11");
  // What the game asks: the first week whose due time is not before now.
  const Reply running = Get("Weekly/Sp", "", "orderBy=%22ts%22&startAt=" + std::to_string(nowMs.load()) + "&limitToFirst=1");
  ASSERT_EQ(running.status, 200);
  ASSERT_TRUE(running.body.contains("2027-01-11"));
  EXPECT_TRUE(IsLevelText(running.body["2027-01-11"]["d"].get<std::string>()));

  // The makers' own change stays; two weeks on, the schedule is topped up again.
  ASSERT_EQ(Put("GlobalSettings/as", "\"20,1,2,3,60,3,5\"", Admin()).status, 200);
  StopService();
  // Moved while the service is down, so the new run sees the later time from its start.
  nowMs += 14 * kDay;
  StartService();
  EXPECT_EQ(Get("GlobalSettings/as").body, "20,1,2,3,60,3,5");
  // It is now 2027-01-20: 01-25 and 02-01 still lie ahead, two more weeks join them, and the two
  // past ones are kept, which makes six.
  EXPECT_EQ(Get("Weekly/Sp").body.size(), 6u);
}

}  // namespace
}  // namespace cloud
