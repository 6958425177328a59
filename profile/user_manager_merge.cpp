/*
 * Brings the cloud's record of an account together with the one on the device. If the local record
 * was cleared, TakeCloudRecord simply adopts the cloud's. Otherwise a worker thread merges copies
 * of both, and ApplyFinishedMerge, to be called once threadCompleted is set, joins the worker and
 * puts the result into memory, the device's database and the cloud, in that order. mergeUid_
 * remembers whose merge it is, and the result is dropped if the device has changed accounts since.
 */
#include "engine/log.h"
#include "profile/cloud_record.h"
#include "profile/user_manager.h"

namespace lumevard {

void UserManager::SetUserDataFromCloud(const platform::DataSnapshot& _snap, bool localCleared) {
  CloudRecord cloud = ReadCloudRecord(_snap);
  if (localCleared) {
    TakeCloudRecord(cloud);
    return;
  }
  if (!user) return;
  // One merge at a time: a record read meanwhile is merged once this one is applied.
  if (mergeRunning_) {
    // Only the latest waiting record is kept; a third one read during the same merge replaces the
    // second.
    nextMergeCloud_ = std::move(cloud);
    return;
  }
  // Remembered because user may change before the merge is applied.
  mergeUid_ = user->userId;
  mergeCloud_ = std::move(cloud);
  StartMergeWorker();
}

// The worker sees only its copies; it hands its result over through `threadCompleted`.
void UserManager::StartMergeWorker() {
  // Assigning to a std::thread that is still joinable ends the program, so the previous worker has
  // to be joined first.
  JoinMergeWorker();
  mergeRunning_ = true;
  // Both records are captured by value on the calling thread, so play can go on changing userData
  // while the worker runs.
  mergeWorker_ = std::thread([this, local = ProgressOf(userData), cloud = *mergeCloud_]() mutable {
    // The result is written before the flag is set, and the reader joins the thread before it
    // touches the result.
    mergeResult_ = MergeRecords(std::move(local), std::move(cloud));
    threadCompleted = true;
  });
}

void UserManager::JoinMergeWorker() {
  if (mergeWorker_.joinable()) mergeWorker_.join();
}

void UserManager::ApplyFinishedMerge() {
  JoinMergeWorker();
  mergeRunning_ = false;
  if (!mergeResult_) return;
  // The result is taken out and cleared, so a second call without a new merge finds nothing and
  // returns.
  const MergeResult merge = std::move(*mergeResult_);
  mergeResult_.reset();
  // Taken out before the account check, so that a record waiting for the former account is dropped
  // along with the merge.
  std::optional<CloudRecord> next = std::move(nextMergeCloud_);
  nextMergeCloud_.reset();
  // The record became another account's while the merge ran: nothing of it belongs here.
  if (userData.uid != mergeUid_) {
    engine::Log::Warning("UserManager: a merge for an account the device no longer holds is dropped");
    return;
  }

  // The worker saw the progress as it was at the start. The present progress is passed in as well,
  // so that what was played or spent meanwhile is taken into account.
  const MergePlan plan = SettleMerge(merge, ProgressOf(userData));
  userData.weeklyLevelInfosDict = plan.weeklyLevelInfosDict;
  userData.jokerAmount = plan.jokerAmount;
  SetUnlockedIndexes(plan.linearUnlocked, plan.diagonalUnlocked);
  for (const UserData::LevelInfo& info : plan.levelsToStore) userData.levelInfosDict[info.levelId] = info;
  for (const std::string& levelId : plan.likesToStore) userData.levelRatesDict[levelId] = true;

  platform::LocalDatabase& db = *autoDB;
  // Memory is already up to date here, and has to be: WriteUserRow takes its values from userData.
  const bool stored = db.RunInTransaction([&] {
    if (!WriteUserRow()) return false;
    for (const UserData::LevelInfo& info : plan.levelsToStore)
      if (!WriteLevelRow(info)) return false;
    for (const std::string& levelId : plan.likesToStore)
      if (!WriteLikeRow(levelId)) return false;
    return true;
  });
  if (!stored) engine::Log::Error("UserManager: the merged record could not be stored on the device");

  // Only the account the merge began for receives it.
  platform::Database* cloud = CloudDatabase();
  if (cloud && IsSignedIn() && user->userId == mergeUid_ && !plan.cloudUpdate.empty()) {
    cloud->GetReference("Users").Child(mergeUid_).UpdateChildrenAsync(
        plan.cloudUpdate, WhileAlive<platform::CloudAnswer>([uid = mergeUid_, sent = plan.levelsSent](
                                                                UserManager& self, const platform::CloudAnswer& answer) {
          if (!answer.IsCompleted()) {
            engine::Log::Warning("UserManager: the merged record was not sent to the cloud: " + answer.error);
            return;
          }
          // The account may have changed while the update was on its way; the leaderboard calls
          // below would then enter the results under the wrong player.
          if (!self.IsSignedIn() || self.user->userId != uid) return;
          // The levels are offered to the boards only after the cloud has accepted the merged
          // record.
          for (const UserData::LevelInfo& info : sent) {
            self.UpdateMoveLeaderboard(info.moveCount, info.levelId);
            self.UpdateTimeLeaderboard(info.timeInMilliseconds, info.levelId);
          }
        }));
  }
  // The waiting record is merged only for the same account. The new worker starts from a userData
  // that already holds this merge's result.
  if (next && user && user->userId == mergeUid_) {
    mergeCloud_ = std::move(next);
    StartMergeWorker();
  }
}

// Another account's record replaces the local one, whose rows were just emptied.
void UserManager::TakeCloudRecord(const CloudRecord& cloud) {
  UserData taken;
  // Besides the user type, only fields set below survive: the rest of userData, such as the
  // favourites, falls back to its defaults when the new record is moved in.
  taken.userType = userData.userType;
  taken.uid = user->userId;
  taken.email = user->email;
  taken.name = user->displayName;
  // A record without a readable joker count keeps the fresh record's.
  taken.jokerAmount = cloud.jokerAmount.value_or(kFreshRecordJokers);
  taken.linearUnlocked = cloud.linearUnlocked;
  taken.diagonalUnlocked = cloud.diagonalUnlocked;
  taken.levelCount = LevelCountText(cloud.linearUnlocked, cloud.diagonalUnlocked);
  for (const auto& [levelId, level] : cloud.levels)
    if (const auto info = CompleteLevelInfo(levelId, level)) taken.levelInfosDict.emplace(levelId, *info);
  for (const std::string& levelId : cloud.rates) taken.levelRatesDict.emplace(levelId, true);
  taken.weeklyLevelInfosDict = cloud.weekly;
  userData = std::move(taken);
  // The tutorials have no flag in the cloud record that is read here; an unlocked index above 0 is
  // taken as proof that one was done.
  isLinearTutorialDone = userData.linearUnlocked > 0;
  isDiagonalTutorialDone = userData.diagonalUnlocked > 0;

  platform::LocalDatabase& db = *autoDB;
  const bool stored = db.RunInTransaction([&] {
    if (!WriteUserRow()) return false;
    for (const auto& [levelId, info] : userData.levelInfosDict)
      if (!WriteLevelRow(info)) return false;
    for (const auto& [levelId, liked] : userData.levelRatesDict)
      if (!WriteLikeRow(levelId)) return false;
    return true;
  });
  if (!stored) engine::Log::Error("UserManager: the account's record could not be stored on the device");
}

// Rewrites the existing row and creates none: with an empty "User" table it writes nothing and
// still returns true.
bool UserManager::WriteUserRow() {
  for (const LocalUserDB& row : platform::SelectRows<LocalUserDB>(*autoDB, "from User")) {
    const LocalUserValues values{userData.jokerAmount, userData.linearUnlocked, userData.diagonalUnlocked, userData.uid};
    if (!platform::UpdateRow(*autoDB, MakeUserRow(row.ID, values, scrambler_))) return false;
  }
  return true;
}

// Wraps WriteUserRow in a transaction of its own, for changes that touch no other row.
void UserManager::StoreUserRow() {
  if (!autoDB->RunInTransaction([this] { return WriteUserRow(); }))
    engine::Log::Error("UserManager: the player's row could not be stored on the device");
}

// Updates the level's row or inserts one if there is none. An existing row keeps its ID, which is
// what UpdateRow needs to replace it.
bool UserManager::WriteLevelRow(const UserData::LevelInfo& info) {
  platform::LocalDatabase& db = *autoDB;
  const auto rows =
      platform::SelectRows<LocalUserLevelInfo>(db, "from LevelInfo where levelId==? limit 0,1", {EncryptString(info.levelId)});
  if (rows.empty()) {
    const std::int64_t id = db.NextId();
    return id != 0 && platform::InsertRow(db, MakeLevelInfoRow(id, info, scrambler_));
  }
  return platform::UpdateRow(db, MakeLevelInfoRow(rows.front().ID, info, scrambler_));
}

// Inserts without looking for an existing row, so callers should pass only likes that the device
// does not hold yet.
bool UserManager::WriteLikeRow(const std::string& levelId) {
  LocalUserLevelRate row;
  row.ID = autoDB->NextId();
  row.levelId = EncryptString(levelId);
  row.rated = EncryptBool(true);
  return row.ID != 0 && platform::InsertRow(*autoDB, row);
}

}  // namespace lumevard
