/*
 * Saves level results as a guest and checks that the profile in memory and the rows in the local
 * store agree. Both modes can open the next level, but only challenge mode keeps a best result.
 * Save runs SaveLevelData and checks its completion flag, StoredUser and StoredLevels decode the
 * rows as they are in the store, and ExpectBest compares both sides. One case closes the game and
 * builds another over the same folder to show that the values survive a restart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/local_database.h"
#include "profile/user_manager.h"
#include "profile_game_run.h"
#include "support/temp_dir.h"

namespace {

using lumevard::GameData;
using lumevard::UserData;
using lumevard::UserManager;
using platform::SelectRows;
using profile_testing::GameRun;
using profile_testing::Level;

constexpr int kSoft = 0;
constexpr int kChallenge = 1;

// A guest's game on a fresh device: the results stay in memory and in the local store.
class LevelResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink is set before the game is built, so start-up lines are collected too. It captures
    // this fixture and therefore has to be cleared in TearDown.
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    run = std::make_unique<GameRun>(dir.path());
  }
  void TearDown() override {
    // The game closes while the sink is still set, so lines it logs on the way out are collected
    // as well.
    run.reset();
    engine::Prefs::Close();
    engine::Log::SetSink({});
  }

  UserManager& um() { return *run->userManager; }
  void Save(int playmode, const GameData& level, int index, int move, float time) {
    // Cleared first, or a true left over from an earlier save would satisfy the check below.
    um().levelSaved = false;
    um().SaveLevelData(playmode, level, index, move, time);
    EXPECT_TRUE(um().levelSaved) << "the game screen never waits on a save";
  }
  // Reads the row from the store on each call, so a comparison never sees a stale copy. With no
  // player row, at(0) throws and the test fails.
  lumevard::LocalUserValues StoredUser() {
    return lumevard::ReadUserRow(SelectRows<UserManager::LocalUserDB>(*um().autoDB, "from User").at(0), scrambler);
  }
  // The rows hold scrambled ids, so each row is decoded before its id is compared. All matches are
  // returned, which lets ExpectBest notice a duplicate row.
  std::vector<UserData::LevelInfo> StoredLevels(const std::string& levelId) {
    std::vector<UserData::LevelInfo> levels;
    for (const auto& row : SelectRows<UserManager::LocalUserLevelInfo>(*um().autoDB, "from LevelInfo")) {
      UserData::LevelInfo info = lumevard::ReadLevelInfoRow(row, scrambler);
      if (info.levelId == levelId) levels.push_back(info);
    }
    return levels;
  }
  // A failed ASSERT here leaves only this helper, so the calling test still goes on to its next
  // step.
  void ExpectBest(const std::string& levelId, int levelType, int moves, float seconds) {
    const UserData::LevelInfo* best = um().GetLevelInfo(levelId);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->levelType, levelType);
    EXPECT_EQ(best->moveCount, moves);
    // The field holds seconds, whatever its name says: a save of 12.5f is expected back as 12.5f.
    EXPECT_EQ(best->timeInMilliseconds, seconds);
    const auto stored = StoredLevels(levelId);
    ASSERT_EQ(stored.size(), 1u) << "one row per level";
    EXPECT_EQ(stored[0].levelType, levelType);
    EXPECT_EQ(stored[0].moveCount, moves);
    EXPECT_EQ(stored[0].timeInMilliseconds, seconds);
  }

  // Members are destroyed in reverse order, so the folder declared first outlives the game that
  // has its store in it.
  testing_support::TempDir dir;
  // Built from the same device id as the profile's own values, without which the stored rows could
  // not be decoded here.
  const lumevard::ValueScrambler scrambler{UserManager::GetDeviceId()};
  std::vector<std::string> logLines;
  std::unique_ptr<GameRun> run;
};

TEST_F(LevelResultsTest, OnlyTheNewestOpenLevelOfItsPackOpensTheNext) {
  struct Case {
    const char* what;
    int orientation, index, linear, diagonal;
    int linearAfter, diagonalAfter;
  };
  // A level opens the next when its index equals the unlocked index of its own pack: index 4 with
  // linear 4 gives 5, index 2 with linear 5 changes nothing. In the fifth case index 2 matches
  // only the diagonal value, and in the last one it matches both but orientation 2 belongs to
  // neither pack.
  for (const Case& c : std::vector<Case>{{"linear, the newest", 0, 4, 4, 2, 5, 2},
                                         {"linear, an older one", 0, 2, 5, 2, 5, 2},
                                         {"diagonal, the newest", 1, 2, 5, 2, 5, 3},
                                         {"diagonal, an older one", 1, 0, 5, 2, 5, 2},
                                         {"the other pack's index", 0, 2, 5, 2, 5, 2},
                                         {"no pack", 2, 5, 5, 5, 5, 5}}) {
    SCOPED_TRACE(c.what);
    um().userData.linearUnlocked = c.linear;
    um().userData.diagonalUnlocked = c.diagonal;
    // The row is rewritten even when nothing opens.
    auto row = SelectRows<UserManager::LocalUserDB>(*um().autoDB, "from User").at(0);
    // The blanked texts no longer hold the numbers, so the checks on StoredUser pass only if the
    // save wrote both fields again.
    row.linearUnlocked = row.diagonalUnlocked = "";
    ASSERT_TRUE(platform::UpdateRow(*um().autoDB, row));

    Save(kSoft, Level("L", c.orientation), c.index, 10, 5.f);
    EXPECT_EQ(um().GetLinearUnlockedIndex(), c.linearAfter);
    EXPECT_EQ(um().GetDiagonalUnlockedIndex(), c.diagonalAfter);
    EXPECT_EQ(StoredUser().linearUnlocked, c.linearAfter);
    EXPECT_EQ(StoredUser().diagonalUnlocked, c.diagonalAfter);
    EXPECT_EQ(StoredUser().jokerAmount, 3) << "the rest of the row stays";
  }
  EXPECT_TRUE(um().userData.levelInfosDict.empty()) << "soft mode keeps no best result";
  EXPECT_EQ(um().autoDB->Count("from LevelInfo"), 0);
}

TEST_F(LevelResultsTest, ChallengeResultsKeepTheBestMovesAndTheBestTimeApart) {
  struct Step {
    const char* what;
    int move;
    float time;
    int bestMoves;
    float bestTime;
  };
  const GameData level = Level("D003", 1);
  // Each step builds on the one before, so their order matters. 20 moves in 10 seconds keep the 17
  // and take the 10; 15 moves in 11 seconds then take the 15 and keep the 10.
  for (const Step& s : std::vector<Step>{{"a first result", 17, 12.5f, 17, 12.5f},
                                         {"no moves and no time never count", 0, 0.f, 17, 12.5f},
                                         {"better in time only", 20, 10.f, 17, 10.f},
                                         {"better in moves only", 15, 11.f, 15, 10.f},
                                         {"worse in both", 16, 10.5f, 15, 10.f},
                                         {"better in both", 9, 8.25f, 9, 8.25f}}) {
    SCOPED_TRACE(s.what);
    Save(kChallenge, level, 0, s.move, s.time);
    ExpectBest("D003", 1, s.bestMoves, s.bestTime);
  }
  Save(kChallenge, Level("L001", 0), 0, 0, 0.f);
  ExpectBest("L001", 0, 0, 0.f);  // a first result is kept whatever it holds

  // What the next start of the game reads back.
  run.reset();
  // The old game was reset first because make_unique builds the new one before the assignment
  // destroys the old, and both would have the same folder open.
  run = std::make_unique<GameRun>(dir.path());
  // Each pack went from 0 to 1 with its first save at index 0; the repeated saves of D003 opened
  // nothing more.
  EXPECT_EQ(um().GetLinearUnlockedIndex(), 1);
  EXPECT_EQ(um().GetDiagonalUnlockedIndex(), 1);
  ExpectBest("D003", 1, 9, 8.25f);
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(LevelResultsTest, AnImprovedResultWithoutItsLocalRowGetsOne) {
  // A best result that came with the cloud record has no row on this device yet.
  um().userData.levelInfosDict["L020"] = {"L020", 0, 30, 50.f};
  Save(kChallenge, Level("L020", 0), 7, 20, 40.f);
  ExpectBest("L020", 0, 20, 40.f);
  // The save before this one had to insert a row, and this one has to update it; the one-row check
  // in ExpectBest would catch a second insert.
  Save(kChallenge, Level("L020", 0), 7, 19, 45.f);
  ExpectBest("L020", 0, 19, 40.f);
}

TEST_F(LevelResultsTest, TheRecordAnswersWhatIsOpenAndLiked) {
  struct Case {
    int index, orientation;
    bool unlocked;
  };
  um().userData.linearUnlocked = 3;
  um().userData.diagonalUnlocked = 0;
  // The unlocked index is itself open: with 3, indexes 0 to 3 are open and 4 is not, and with 0
  // the first level still is. Orientations other than 0 and 1 have nothing open.
  for (const Case& c : std::vector<Case>{{0, 0, true}, {3, 0, true}, {4, 0, false}, {0, 1, true}, {1, 1, false},
                                         {0, 2, false}, {0, -1, false}}) {
    EXPECT_EQ(um().IsLevelUnlocked(c.index, c.orientation), c.unlocked) << c.index << " of pack " << c.orientation;
  }
  EXPECT_EQ(um().GetLevelInfo("L001"), nullptr);
  um().userData.levelRatesDict["L002"] = true;
  EXPECT_TRUE(um().IsLevelLiked("L002"));
  EXPECT_FALSE(um().IsLevelLiked("L001"));
  EXPECT_TRUE(um().IsUserGuest());
  EXPECT_EQ(um().GetUserType(), 0);
  EXPECT_EQ(um().GetUserJokerAmount(), 3);
}

}  // namespace
