/*
 * Checks how a player's record on the device and the one in the cloud are brought together. A
 * cloud node is first tested for being a profile, then read with unusable values skipped, merged
 * with a copy of the device's record and finally settled against the record as it stands by then.
 * The resulting plan says what to keep, what to write on the device, what to send to the cloud and
 * which levels to offer to the boards. Most cases are rows of one table; weekly results and the
 * profile test have their own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "profile/cloud_record.h"
#include "profile/cloud_time.h"
#include "profile/record_merge.h"
#include "support/log_capture.h"

namespace lumevard {
namespace {

using platform::CloudValue;

// The time is given in seconds, and the field timeInMilliseconds holds it in seconds too. The
// cloud counts whole milliseconds, so 25.5 here matches 25500 there.
UserData::LevelInfo Lv(const std::string& id, int moves, float seconds, int type = 0) { return {id, type, moves, seconds}; }

// Levels and likes are keyed by id, so a repeated id keeps its last entry. Weekly results stay
// empty and are filled in by the test that needs them.
RecordProgress Progress(int jokers, int linear, int diagonal, std::vector<UserData::LevelInfo> levels = {},
                        std::vector<std::string> likes = {}) {
  RecordProgress progress{jokers, linear, diagonal, {}, {}, {}};
  for (const auto& level : levels) progress.levelInfosDict[level.levelId] = level;
  for (const auto& id : likes) progress.levelRatesDict[id] = true;
  return progress;
}

// A level result as "id m ms" (type when not 0), so that a row reads at a glance.
std::string Text(const UserData::LevelInfo& level) {
  return level.levelId + " " + std::to_string(level.moveCount) + " " +
         std::to_string(SecondsToCloudMilliseconds(level.timeInMilliseconds)) +
         (level.levelType ? " d" : "");
}
std::vector<std::string> Texts(const std::vector<UserData::LevelInfo>& levels) {
  std::vector<std::string> texts;
  for (const auto& level : levels) texts.push_back(Text(level));
  return texts;
}

// The expected writes go in two directions. A level whose better values all come from the device
// is only sent, one found only in the cloud is only stored, and one with a better value on each
// side appears in both lists.
struct Case {
  const char* what;
  RecordProgress local;
  const char* cloud;                   // Users/<uid> as JSON
  std::optional<RecordProgress> now;   // the record when the merge is applied; else as copied
  int jokers, linear, diagonal;
  std::vector<std::string> stored;     // levels written on the device
  std::vector<std::string> likesStored;
  const char* update;                  // what the cloud is sent
  std::vector<std::string> sent;       // offered to the boards, in order
};

TEST(RecordMerge, EachSideGetsWhatItLacksAndTheCloudIsReadAsOutsideInput) {
  const auto L1 = [](int m, float s) { return Lv("L1", m, s); };
  // Moves and time are merged separately: 15 moves in 25.5 s here and 12 moves in 30 s there give
  // 12 moves in 25500 ms for both sides. Pack indexes take the larger value each, so 7,5 and 10,3
  // become 10,5. Jokers take the smaller amount, then the change made meanwhile is added: 5 here
  // and 2 there give 2, and one used since the copy leaves 1. On equal moves with a better cloud
  // time the level is still sent, although the cloud already holds those values.
  const Case cases[] = {
      {"cloud has fewer jokers", Progress(5, 0, 0), R"({"lc":"0,0","j":2})", {}, 2, 0, 0, {}, {}, "{}", {}},
      {"the device has fewer jokers", Progress(2, 0, 0), R"({"lc":"0,0","j":5})", {}, 2, 0, 0, {}, {}, R"({"j":2})", {}},
      {"each pack's larger index", Progress(3, 7, 5), R"({"lc":"10,3","j":3})", {}, 3, 10, 5, {}, {}, R"({"lc":"10,5"})", {}},
      {"the other way round", Progress(3, 10, 3), R"({"lc":"5,8","j":3})", {}, 3, 10, 8, {}, {}, R"({"lc":"10,8"})", {}},
      {"fewer moves there, a better time here", Progress(3, 1, 0, {L1(15, 25.5f)}),
       R"({"lc":"1,0","j":3,"Levels":{"L1":{"lt":0,"m":12,"t":30000}}})", {}, 3, 1, 0, {"L1 12 25500"}, {},
       R"({"/Levels/L1/lt":0,"/Levels/L1/m":12,"/Levels/L1/t":25500})", {"L1 12 25500"}},
      {"equal moves, the better time here", Progress(3, 1, 0, {L1(12, 25.5f)}),
       R"({"lc":"1,0","j":3,"Levels":{"L1":{"lt":0,"m":12,"t":30000}}})", {}, 3, 1, 0, {}, {},
       R"({"/Levels/L1/lt":0,"/Levels/L1/m":12,"/Levels/L1/t":25500})", {"L1 12 25500"}},
      {"equal moves, the better time there: a tie counts as the device's", Progress(3, 1, 0, {L1(12, 30.f)}),
       R"({"lc":"1,0","j":3,"Levels":{"L1":{"lt":0,"m":12,"t":25500}}})", {}, 3, 1, 0, {"L1 12 25500"}, {},
       R"({"/Levels/L1/lt":0,"/Levels/L1/m":12,"/Levels/L1/t":25500})", {"L1 12 25500"}},
      {"a level only in the cloud comes here as it is", Progress(3, 0, 0),
       R"({"lc":"0,0","j":3,"Levels":{"D7":{"lt":1,"m":20,"t":41000}}})", {}, 3, 0, 0, {"D7 20 41000 d"}, {}, "{}", {}},
      {"a level only here is sent", Progress(3, 1, 0, {L1(12, 25.5f)}), R"({"lc":"1,0","j":3})", {}, 3, 1, 0, {}, {},
       R"({"/Levels/L1/lt":0,"/Levels/L1/m":12,"/Levels/L1/t":25500})", {"L1 12 25500"}},
      {"likes are a union", Progress(3, 0, 0, {}, {"L1", "L2"}), R"({"lc":"0,0","j":3,"Rates":{"L2":true,"L3":true}})", {}, 3, 0,
       0, {}, {"L3"}, R"({"/Rates/L1":true})", {}},
      {"an lc of one number", Progress(3, 0, 0), R"({"lc":"4","j":3})", {}, 3, 4, 0, {}, {}, "{}", {}},
      {"an lc whose first part is no number", Progress(3, 0, 0), R"({"lc":"x,2","j":3})", {}, 3, 0, 2, {}, {}, "{}", {}},
      {"a missing j is not 0 jokers", Progress(3, 0, 0), R"({"lc":"0,0"})", {}, 3, 0, 0, {}, {}, R"({"j":3})", {}},
      {"negative, huge and wrongly typed jokers are skipped", Progress(4, 0, 0), R"({"lc":"0,0","j":-2})", {}, 4, 0, 0, {}, {},
       R"({"j":4})", {}},
      {"huge jokers", Progress(4, 0, 0), R"({"lc":"0,0","j":99999999})", {}, 4, 0, 0, {}, {}, R"({"j":4})", {}},
      {"jokers as text", Progress(4, 0, 0), R"({"lc":"0,0","j":"1"})", {}, 4, 0, 0, {}, {}, R"({"j":4})", {}},
      {"indexes beyond any pack, and lc of another type", Progress(3, 2, 0), R"({"lc":7,"j":3})", {}, 3, 2, 0, {}, {},
       R"({"lc":"2,0"})", {}},
      {"a negative index", Progress(3, 2, 0), R"({"lc":"-5,999","j":3})", {}, 3, 2, 0, {}, {}, R"({"lc":"2,0"})", {}},
      {"a missing time never wins", Progress(3, 1, 0, {L1(12, 20.f)}), R"({"lc":"1,0","j":3,"Levels":{"L1":{"lt":0,"m":9}}})",
       {}, 3, 1, 0, {"L1 9 20000"}, {}, R"({"/Levels/L1/lt":0,"/Levels/L1/m":9,"/Levels/L1/t":20000})", {"L1 9 20000"}},
      {"missing moves never win", Progress(3, 1, 0, {L1(12, 20.f)}), R"({"lc":"1,0","j":3,"Levels":{"L1":{"t":15000}}})", {}, 3,
       1, 0, {"L1 12 15000"}, {}, R"({"/Levels/L1/lt":0,"/Levels/L1/m":12,"/Levels/L1/t":15000})", {"L1 12 15000"}},
      {"negative moves and a huge time are refused", Progress(3, 1, 0, {L1(12, 20.f)}),
       R"({"lc":"1,0","j":3,"Levels":{"L1":{"lt":0,"m":-1,"t":1e15}}})", {}, 3, 1, 0, {}, {},
       R"({"/Levels/L1/lt":0,"/Levels/L1/m":12,"/Levels/L1/t":20000})", {"L1 12 20000"}},
      {"a cloud level known only in part is not taken", Progress(3, 0, 0), R"({"lc":"0,0","j":3,"Levels":{"L1":{"m":3}}})", {}, 3,
       0, 0, {}, {}, "{}", {}},
      {"a like of another type is skipped", Progress(3, 0, 0), R"({"lc":"0,0","j":3,"Rates":{"L1":"yes","L2":false}})", {}, 3, 0,
       0, {}, {}, "{}", {}},
      {"an unchanged level compares in whole milliseconds", Progress(3, 1, 0, {L1(17, 12.3456f)}),
       R"({"lc":"1,0","j":3,"Levels":{"L1":{"lt":0,"m":17,"t":12346}}})", {}, 3, 1, 0, {}, {}, "{}", {}},

      // The player went on playing while the merge ran.
      {"a joker used meanwhile stays used", Progress(5, 0, 0), R"({"lc":"0,0","j":2})", Progress(4, 0, 0), 1, 0, 0, {}, {},
       R"({"j":1})", {}},
      {"a joker earned meanwhile stays earned", Progress(2, 0, 0), R"({"lc":"0,0","j":5})", Progress(3, 0, 0), 3, 0, 0, {}, {},
       R"({"j":3})", {}},
      {"a level solved better meanwhile", Progress(3, 1, 0, {L1(15, 25.5f)}),
       R"({"lc":"1,0","j":3,"Levels":{"L1":{"lt":0,"m":12,"t":30000}}})", Progress(3, 1, 0, {L1(10, 20.f)}), 3, 1, 0, {}, {},
       R"({"/Levels/L1/lt":0,"/Levels/L1/m":10,"/Levels/L1/t":20000})", {"L1 10 20000"}},
      {"a level opened meanwhile", Progress(3, 3, 0), R"({"lc":"2,0","j":3})", Progress(3, 4, 0), 3, 4, 0, {}, {},
       R"({"lc":"4,0"})", {}},
      {"a like withdrawn meanwhile is not sent", Progress(3, 0, 0, {}, {"L1"}), R"({"lc":"0,0","j":3})", Progress(3, 0, 0), 3, 0,
       0, {}, {}, "{}", {}},
  };
  for (const Case& c : cases) {
    testing_support::LogCapture log;  // skipped values say so
    const platform::DataSnapshot node("uid", CloudValue::parse(c.cloud));
    // Reading a record presumes a node that passes this test, so a row that fails it ends the
    // whole test.
    ASSERT_TRUE(IsOwnCloudRecord(node)) << c.what;
    const MergeResult merge = MergeRecords(c.local, ReadCloudRecord(node));
    // The merge works on the copy taken at its start, and this step carries over what has changed
    // since. A row without a later record passes the copy again, which stands for a player who did
    // nothing meanwhile.
    const MergePlan plan = SettleMerge(merge, c.now.value_or(c.local));
    EXPECT_EQ(plan.jokerAmount, c.jokers) << c.what;
    EXPECT_EQ(plan.linearUnlocked, c.linear) << c.what;
    EXPECT_EQ(plan.diagonalUnlocked, c.diagonal) << c.what;
    EXPECT_EQ(Texts(plan.levelsToStore), c.stored) << c.what;
    EXPECT_EQ(plan.likesToStore, c.likesStored) << c.what;
    // Both sides are parsed into the same JSON type, so the order of keys does not matter here.
    // The lists of levels and likes are compared in order.
    EXPECT_EQ(nlohmann::json::parse(plan.cloudUpdate.dump()), nlohmann::json::parse(c.update)) << c.what;
    EXPECT_EQ(Texts(plan.levelsSent), c.sent) << c.what;
  }
}

TEST(RecordMerge, OnlyANodeWithItsOwnRecordIsAProfile) {
  struct Shape {
    const char* node;
    bool profile;
  };
  // The lc value decides: it is enough alone, while jokers, likes and weekly results without it do
  // not make a profile.
  const Shape shapes[] = {
      {R"({"n":"Ada","e":"ada@example.org","lc":"0,0","j":3})", true},
      {R"({"lc":"2,0"})", true},
      {R"({"j":2})", false},
      {R"({"j":2,"ts":1700000000000,"Rates":{"L1":true},"Weekly":{"W1":{"lt":0,"t":9000}}})", false},
      {"null", false},
  };
  for (const Shape& shape : shapes)
    EXPECT_EQ(IsOwnCloudRecord(platform::DataSnapshot("uid", CloudValue::parse(shape.node))), shape.profile) << shape.node;
}

TEST(RecordMerge, WeeklyResultsComeFromTheCloudAndABetterOneTakenMeanwhileStays) {
  testing_support::LogCapture log;
  const platform::DataSnapshot node(
      "uid", CloudValue::parse(R"({"lc":"0,0","j":3,"Weekly":{"W1":{"lt":1,"t":9000},"W2":{"lt":0,"t":8000},"W3":{"t":-1}}})"));
  RecordProgress now = Progress(3, 0, 0);
  // Set only in the later record, not in the copy that is merged, as if the player had solved W2
  // in the meantime. Its 7.5 s beat the cloud's 8000 ms and must stay.
  now.weeklyLevelInfosDict["W2"] = Lv("W2", 0, 7.5f);
  const MergePlan plan = SettleMerge(MergeRecords(Progress(3, 0, 0), ReadCloudRecord(node)), now);
  // W3 has a negative time and is left out, so two of the three results remain. Weekly entries in
  // the cloud carry no moves, which therefore read as 0.
  ASSERT_EQ(plan.weeklyLevelInfosDict.size(), 2u);
  EXPECT_EQ(Text(plan.weeklyLevelInfosDict.at("W1")), "W1 0 9000 d");
  EXPECT_EQ(Text(plan.weeklyLevelInfosDict.at("W2")), "W2 0 7500");
}

}  // namespace
}  // namespace lumevard
