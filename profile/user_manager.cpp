/*
 * Runs the player's profile through its scene life. Awake lets one instance claim the shared
 * pointer and open the local store; Start finds the account, loads the local record and, for a
 * signed-in player, begins reading the cloud's. Update picks up a finished merge on the main
 * thread, and OnDestroy waits for the merge worker and gives up the shared state.
 */
#include "profile/user_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "platform/cloud/cloud.h"
#include "platform/device_identifier.h"

namespace lumevard {

UserManager::UserManager(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

void UserManager::Awake() {
  // A second instance destroys its own object and returns before it touches the shared pointer,
  // the sign-in services or the store.
  if (++refCount_ > 1) {
    object().Destroy();
    return;
  }
  instance_ = this;
  SetInstance(this);
  if (socialLoadingObj) socialLoadingObj->SetActive(true);
  PrepareSignInServices();
  if (!autoDB) autoDB = platform::LocalDatabase::Open(dataFolder_, kLocalStoreNumber, LocalStoreTables());
}

void UserManager::Start() {
  user = CurrentAuthUser();
  userData.userType = UserType::GUEST;
  globalPlayedLevelList.clear();
  globalNotPlayedBackupList.clear();
  if (user) userData.userType = UserTypeOfProviders(user->providerData);
  ReportUserType();

  dvcID = GetDeviceId();
  // Must come before LoadLocalRecord, which unscrambles every row with it and may write the first
  // one.
  scrambler_ = ValueScrambler(dvcID);
  GetSettings();
  LoadLocalRecord();
  userDataTaken = true;

  for (const std::string& themeId : ThemePresetIds()) AddToThemeList(themeId);
  // Raised once the local record and themes are in place, but before the cloud is read.
  onUserDataTaken.Raise();
  IsAllInfoTaken();
  if (userData.userType != UserType::GUEST) ReadCloudRecordAtStart();
  FollowAdvertisements();

  // Each of these popups stays due until its key exists in the preferences.
  showJokerMiniPopup = !engine::Prefs::HasKey("jmp");
  showLeaderboardMiniPopup = !engine::Prefs::HasKey("lmp");
  exploreAddToFavoritesMiniPopup = !engine::Prefs::HasKey("afmp");

  // An account change heard before the record was loaded: by now the account is remembered, so
  // its record is read once, above.
  recordLoaded_ = true;
  if (authChangeHeld_) {
    // Cleared before the call, so the held change is replayed once.
    authChangeHeld_ = false;
    AuthStateChanged();
  }
}

void UserManager::Update() {
  // Reading and clearing the flag is one atomic step, so a finished merge is applied once and a
  // signal arriving in between is not lost.
  if (threadCompleted.exchange(false)) {
    ApplyFinishedMerge();
    CheckWonAnyPrize();
  }
}

void UserManager::OnDestroy() {
  JoinMergeWorker();
  // A duplicate turned away in Awake ends here, leaving the services and the shared pointer to the
  // real instance.
  if (instance_ != this) return;
  ReleaseSignInServices();
  StopFollowingAdvertisements();
  // A later game scene may make its own profile again.
  instance_ = nullptr;
  SetInstance(nullptr);
  // Set to 0 rather than counted down, because duplicates raised it too; any remainder would make
  // the next Awake destroy its own object.
  refCount_ = 0;
}

void UserManager::LoadLocalRecord() {
  platform::LocalDatabase& db = *autoDB;
  // No player row means a fresh store: the first row is written and the other tables are not read.
  // An id of 0 counts as failure and makes the transaction's function return false, yet memory
  // gets the starting values either way.
  if (db.Count("from User limit 0,1") == 0) {
    db.RunInTransaction([&] {
      const std::int64_t id = db.NextId();
      return id != 0 && platform::InsertRow(db, MakeUserRow(id, {kFreshRecordJokers, 0, 0, ""}, scrambler_));
    });
    userData.jokerAmount = kFreshRecordJokers;
    userData.linearUnlocked = 0;
    userData.diagonalUnlocked = 0;
    userData.levelCount = LevelCountText(0, 0);
    return;
  }

  LocalUserValues stored;
  for (const LocalUserDB& row : platform::SelectRows<LocalUserDB>(db, "from User")) stored = ReadUserRow(row, scrambler_);
  userData.jokerAmount = stored.jokerAmount;
  userData.uid = stored.uid;
  SetUnlockedIndexes(stored.linearUnlocked, stored.diagonalUnlocked);

  // Rows are found by their first match, so of two rows for one id the first one counts.
  for (const LocalUserLevelInfo& row : platform::SelectRows<LocalUserLevelInfo>(db, "from LevelInfo")) {
    UserData::LevelInfo info = ReadLevelInfoRow(row, scrambler_);
    if (info.levelId.empty()) {
      engine::Log::Warning("Local store: a level result without a readable level id is skipped");
      continue;
    }
    userData.levelInfosDict.try_emplace(info.levelId, std::move(info));
  }
  for (const LocalUserLevelRate& row : platform::SelectRows<LocalUserLevelRate>(db, "from LevelRate")) {
    // A rating stored as false keeps its entry, so having an entry does not mean liked.
    userData.levelRatesDict.try_emplace(DecryptString(row.levelId), DecryptBool(row.rated));
  }
  for (const auto& row : platform::SelectRows<LocalUserExploreLevelRate>(db, "from ExploreLevelRate")) {
    userData.exploreLevelRatesDict.try_emplace(DecryptString(row.levelId), DecryptBool(row.rated));
  }
  const std::vector<std::string> presets = ThemePresetIds();
  for (const LocalUserThemeInfo& row : platform::SelectRows<LocalUserThemeInfo>(db, "from ThemeInfo")) {
    for (const std::string& themeId : ReadThemeIds(row, scrambler_)) {
      // Ids that are no longer among the presets are dropped.
      if (std::find(presets.begin(), presets.end(), themeId) != presets.end()) AddToThemeList(themeId);
    }
  }
  for (const auto& row : platform::SelectRows<LocalUserFavoriteShape>(db, "from FavoriteShape")) {
    userData.favoriteShapesList.push_back(ReadFavoriteShapeRow(row, scrambler_));
  }
}

// Sets both indexes and their text together so that they cannot drift apart. An index above 0
// marks its tutorial as done; an index of 0 does not take that mark back.
void UserManager::SetUnlockedIndexes(int linear, int diagonal) {
  userData.linearUnlocked = linear;
  userData.diagonalUnlocked = diagonal;
  userData.levelCount = LevelCountText(linear, diagonal);
  if (linear > 0) isLinearTutorialDone = true;
  if (diagonal > 0) isDiagonalTutorialDone = true;
}

void UserManager::IsAllInfoTaken() {
  if (userDataTaken && socialLoadingObj) socialLoadingObj->SetActive(false);
}

void UserManager::SetUserDataTaken() {
  userDataTaken = true;
  IsAllInfoTaken();
}

std::string UserManager::GetDeviceId() { return platform::DeviceIdentifier(kAppId); }

// Gives nullptr when there is no cloud, so callers must check; the database belongs to the cloud
// object.
platform::Database* UserManager::CloudDatabase() {
  platform::Cloud* cloud = platform::Cloud::Current();
  return cloud ? &cloud->database() : nullptr;
}

}  // namespace lumevard
