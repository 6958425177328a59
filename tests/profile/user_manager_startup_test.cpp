/*
 * Starts the game over a temporary folder and checks what the profile loads from its local store:
 * a fresh store, one an earlier run wrote, one with damaged rows, and a file that is no database.
 * Run builds a game on the folder, while Store opens the same database without a game so that rows
 * can be spoiled between two runs. Values in the rows are scrambled with the device id, so the
 * fixture's scrambler can both read and write them. The last case leaves the store aside and
 * checks that a second profile gives way to the first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "platform/local_database.h"
#include "profile/user_manager.h"
#include "profile_game_run.h"
#include "screens/level_manager.h"
#include "support/temp_dir.h"

namespace {

using lumevard::UserManager;
using profile_testing::GameRun;
using platform::InsertRow;
using platform::SelectRows;

class ProfileStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { logLines.emplace_back(m); });
  }
  void TearDown() override {
    engine::Prefs::Close();
    engine::Log::SetSink({});
  }

  // Each call builds a new game over the same folder, so a run finds what the earlier one left.
  // The earlier game has to be gone by then.
  std::unique_ptr<GameRun> Run() { return std::make_unique<GameRun>(dir.path()); }

  // The store as the game left it, for writing rows the way later game code does.
  std::unique_ptr<platform::LocalDatabase> Store() {
    // Uses the game's own store number and table list, so it opens the file the game made instead
    // of starting another.
    return platform::LocalDatabase::Open(dir.path(), lumevard::kLocalStoreNumber, lumevard::LocalStoreTables());
  }

  testing_support::TempDir dir;
  const lumevard::ValueScrambler scrambler{UserManager::GetDeviceId()};
  std::vector<std::string> logLines;
};

TEST_F(ProfileStartupTest, AFirstRunCreatesTheRecordWithThreeJokers) {
  auto run = Run();
  UserManager& um = *run->userManager;
  EXPECT_EQ(UserManager::Instance(), &um);
  EXPECT_TRUE(run->overlayShownWhileLoading);
  EXPECT_FALSE(run->busyOverlay->activeSelf()) << "the overlay goes once the record is loaded";
  EXPECT_TRUE(um.GetAllInfoTaken());
  EXPECT_EQ(um.dvcID, UserManager::GetDeviceId());

  const auto rows = SelectRows<UserManager::LocalUserDB>(*um.autoDB, "from User");
  ASSERT_EQ(rows.size(), 1u);
  const lumevard::LocalUserValues stored = lumevard::ReadUserRow(rows[0], scrambler);
  EXPECT_EQ(stored.jokerAmount, 3);
  EXPECT_EQ(stored.linearUnlocked, 0);
  EXPECT_EQ(stored.diagonalUnlocked, 0);
  EXPECT_EQ(stored.uid, "");
  EXPECT_EQ(rows[0].i, "");

  EXPECT_EQ(um.userData.jokerAmount, 3);
  // The text is the linear and the diagonal unlocked index joined by a comma, so a new player has
  // "0,0" and the second-run case expects "4,2".
  EXPECT_EQ(um.userData.levelCount, "0,0");
  EXPECT_EQ(um.userData.userType, lumevard::UserType::GUEST);
  EXPECT_FALSE(um.isLinearTutorialDone || um.isDiagonalTutorialDone);
  EXPECT_TRUE(um.ShowJokerMiniPopup() && um.ShowLeaderboardMiniPopup() && um.ShowExploreAddToFavoritesMiniPopup());
  // The message calls front() on the list, which is evaluated only when the expectation fails and
  // a line is there.
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(ProfileStartupTest, ASecondRunReadsBackWhatTheFirstWrote) {
  {
    // The first game lives in this block, so its database is closed before the second run opens
    // the same file.
    auto first = Run();
    UserManager& um = *first->userManager;
    platform::LocalDatabase& db = *um.autoDB;
    auto user = SelectRows<UserManager::LocalUserDB>(db, "from User").at(0);
    // The row keeps the ID it was read with, so the update replaces the player's row and the next
    // run finds no second one.
    ASSERT_TRUE(platform::UpdateRow(db, lumevard::MakeUserRow(user.ID, {7, 4, 2, "uid-42"}, scrambler)));
    ASSERT_TRUE(InsertRow(db, lumevard::MakeLevelInfoRow(db.NextId(), {"L004", 0, 17, 42.5f}, scrambler)));
    ASSERT_TRUE(InsertRow(db, lumevard::MakeLevelInfoRow(db.NextId(), {"D002", 1, 9, 8.25f}, scrambler)));
    // These rows are scrambled by the profile itself and the ones above by the fixture's
    // scrambler. The next run reads both kinds, so the two have to agree.
    ASSERT_TRUE(InsertRow(db, UserManager::LocalUserLevelRate{db.NextId(), um.EncryptString("L002"), um.EncryptBool(true)}));
    ASSERT_TRUE(InsertRow(db, UserManager::LocalUserExploreLevelRate{db.NextId(), um.EncryptString("311"), um.EncryptBool(true)}));
    // The later date is inserted first, so a list sorted by date, oldest first, would come out the
    // other way round. The first date is also too large for 32 bits.
    for (const auto& [shape, date] : std::vector<std::pair<const char*, std::int64_t>>{{"88", 1700000000123}, {"12", 5}}) {
      ASSERT_TRUE(InsertRow(db, UserManager::LocalUserFavoriteShape{db.NextId(), um.EncryptString(shape),
                                                                    um.EncryptString("creator"), um.EncryptLong(date)}));
    }
    um.SetShowJokerMiniPopup(true);  // the key is stored whatever the value
  }
  auto second = Run();
  UserManager& um = *second->userManager;
  EXPECT_EQ(SelectRows<UserManager::LocalUserDB>(*um.autoDB, "from User").size(), 1u) << "no second player row";
  EXPECT_EQ(um.userData.jokerAmount, 7);
  EXPECT_EQ(um.userData.levelCount, "4,2");
  EXPECT_EQ(um.userData.uid, "uid-42");
  // Both unlocked indexes are above 0 here; in the first-run case both are 0 and neither tutorial
  // counts as done.
  EXPECT_TRUE(um.isLinearTutorialDone && um.isDiagonalTutorialDone);
  ASSERT_EQ(um.userData.levelInfosDict.size(), 2u);
  const auto& l4 = um.userData.levelInfosDict.at("L004");
  EXPECT_EQ(l4.levelId, "L004");
  EXPECT_EQ(l4.levelType, 0);
  EXPECT_EQ(l4.moveCount, 17);
  EXPECT_EQ(l4.timeInMilliseconds, 42.5f);
  EXPECT_EQ(um.userData.levelInfosDict.at("D002").levelType, 1);
  EXPECT_EQ(um.userData.levelRatesDict, (std::map<std::string, bool>{{"L002", true}}));
  EXPECT_EQ(um.userData.exploreLevelRatesDict, (std::map<std::string, bool>{{"311", true}}));
  ASSERT_EQ(um.userData.favoriteShapesList.size(), 2u);
  EXPECT_EQ(um.userData.favoriteShapesList[0].shapeID, "88") << "favourites in the order the table returns them";
  EXPECT_EQ(um.userData.favoriteShapesList[0].dateAdded, 1700000000123);
  EXPECT_EQ(um.userData.favoriteShapesList[1].creatorID, "creator");
  // The popup was set to true and is still off, since a stored key alone ends it. The two whose
  // keys were never stored stay on.
  EXPECT_FALSE(um.ShowJokerMiniPopup());
  EXPECT_TRUE(um.ShowLeaderboardMiniPopup() && um.ShowExploreAddToFavoritesMiniPopup());
}

TEST_F(ProfileStartupTest, DamagedRowsReadAsTheirFallBacks) {
  // The returned game is a temporary and is destroyed at the end of this statement, which leaves a
  // closed store with its tables and player row for the block below.
  Run();
  {
    auto db = Store();
    auto user = SelectRows<UserManager::LocalUserDB>(*db, "from User").at(0);
    // This decrypts without trouble but reads back as 0, so an amount out of range is dropped and
    // not cut to the nearest limit. The 301 below is treated the same way, as is the text that
    // cannot be decoded.
    user.jokerAmount = scrambler.EncryptInt(10001);
    user.linearUnlocked = "not base64!";
    user.diagonalUnlocked = scrambler.EncryptInt(301);
    ASSERT_TRUE(platform::UpdateRow(*db, user));
    UserManager::LocalUserLevelInfo level = lumevard::MakeLevelInfoRow(db->NextId(), {"L001", 0, 0, 0}, scrambler);
    // Type 2 falls back to 0, 1001 moves to 1000 and a time of -1 to 3599.999. Moves and time fall
    // back to high values, and as less is better, a later result can still improve on them.
    level.leveltype = scrambler.EncryptInt(2);
    level.moveCount = scrambler.EncryptInt(1001);
    level.timeInMilliseconds = scrambler.EncryptFloat(-1);
    ASSERT_TRUE(InsertRow(*db, level));
    level = lumevard::MakeLevelInfoRow(db->NextId(), {"L002", 1, 5, 9}, scrambler);
    level.moveCount = scrambler.EncryptBool(true);  // too short for an int
    // NaN makes every ordered comparison false, so a test for too small or too large would let it
    // through. It has to end as 3599.999 like the negative time.
    level.timeInMilliseconds = scrambler.EncryptFloat(std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(InsertRow(*db, level));
    // This row is intact and has better values than the damaged one before it, yet the 1000 moves
    // expected for L002 show that it is ignored.
    ASSERT_TRUE(InsertRow(*db, lumevard::MakeLevelInfoRow(db->NextId(), {"L002", 0, 3, 3}, scrambler)));  // a second row
    level.levelId = "@@@";  // no readable id
    // The struct still carries the ID of the row inserted before, so it needs a new one to go in
    // as a row of its own.
    level.ID = db->NextId();
    ASSERT_TRUE(InsertRow(*db, level));
    ASSERT_TRUE(InsertRow(*db, UserManager::LocalUserFavoriteShape{db->NextId(), scrambler.EncryptString("9"),
                                                                  scrambler.EncryptString("c"), scrambler.EncryptLong(-5)}));
  }
  engine::Log::SetEnabled(false);
  auto run = Run();
  // The switch belongs to the whole process, so it is turned back on as soon as the game is built.
  engine::Log::SetEnabled(true);
  const lumevard::UserData& d = run->userManager->userData;
  EXPECT_EQ(d.jokerAmount, 0);
  EXPECT_EQ(d.linearUnlocked, 0);
  EXPECT_EQ(d.diagonalUnlocked, 0);
  EXPECT_FALSE(run->userManager->isDiagonalTutorialDone);
  ASSERT_EQ(d.levelInfosDict.size(), 2u) << "the row without an id is skipped";
  EXPECT_EQ(d.levelInfosDict.at("L001").levelType, 0);
  EXPECT_EQ(d.levelInfosDict.at("L001").moveCount, 1000);
  EXPECT_EQ(d.levelInfosDict.at("L001").timeInMilliseconds, 3599.999f);
  EXPECT_EQ(d.levelInfosDict.at("L002").moveCount, 1000) << "the first row of a level counts";
  EXPECT_EQ(d.levelInfosDict.at("L002").timeInMilliseconds, 3599.999f);
  EXPECT_EQ(d.favoriteShapesList.at(0).dateAdded, 0);
  EXPECT_FALSE(run->busyOverlay->activeSelf()) << "start-up still ends";
}

TEST_F(ProfileStartupTest, AStoreThatIsNoDatabaseIsKeptAsideAndTheGameStartsFresh) {
  // This is the name under which the game looks for its store, so the first open meets a file that
  // is there but cannot be read as a database.
  std::ofstream(dir / "2018.db") << "not a store at all";
  auto run = Run();
  EXPECT_EQ(run->userManager->autoDB->openState(), platform::LocalDatabase::OpenState::MOVED_ASIDE);
  EXPECT_EQ(run->userManager->userData.jokerAmount, 3);
  // Has to stop the test when empty, because the next line dereferences the optional.
  ASSERT_TRUE(run->userManager->autoDB->movedAsideTo());
  std::ifstream kept(*run->userManager->autoDB->movedAsideTo());
  std::string content;
  std::getline(kept, content);
  EXPECT_EQ(content, "not a store at all");
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("kept as 2018.db.damaged-"), std::string::npos) << logLines[0];
}

TEST_F(ProfileStartupTest, ASecondUserManagerDestroysItsOwnObject) {
  auto runtime = std::make_unique<engine::Runtime>();
  // The scene is created inactive, so both managers are in place before SetActive starts them in
  // the order they were added.
  engine::Scene& scene = runtime->CreateScene("Game", false);
  engine::Object* first = scene.CreateObject("Managers");
  UserManager* kept = first->AddComponent<UserManager>(dir.path());
  engine::Object* second = scene.CreateObject("More Managers");
  second->AddComponent<UserManager>(dir.path());
  scene.SetActive(true);
  EXPECT_EQ(UserManager::Instance(), kept);
  // The whole second object has to go, not just its component, which leaves one root in the scene.
  EXPECT_EQ(scene.rootCount(), 1);
  EXPECT_EQ(scene.root(0), first);
  // Destroying the runtime takes the scene and its objects with it. The pointer kept dangles from
  // here on, so only Instance is asked afterwards.
  runtime.reset();
  EXPECT_EQ(UserManager::Instance(), nullptr) << "a destroyed profile is not the instance any more";
}

}  // namespace
