/*
 * Turns a finished level into stored progress and answers questions about it. SaveLevelData
 * changes userData first, then has StoreLevelResult write that state to the device, and only then
 * sends the changed values to the cloud and the leaderboards. With no account or no cloud, the
 * work ends at the device step. The queries at the end read userData alone, so they see a result
 * as soon as SaveLevelData has taken it.
 */
#include "engine/log.h"
#include "profile/cloud_time.h"
#include "profile/user_manager.h"

namespace lumevard {
namespace {

constexpr int kChallengeMode = 1;

}  // namespace

void UserManager::SaveLevelData(int playmode, const GameData& gameData, int level, int move, float time) {
  // Only the newest open level of its pack opens the next one.
  bool unlocked = false;
  // With linearUnlocked at 5, finishing level 5 raises it to 6, while replaying level 3 changes
  // nothing. The play mode does not matter here.
  if (gameData.orientation == 0 && level == userData.linearUnlocked) {
    ++userData.linearUnlocked;
    unlocked = true;
  } else if (gameData.orientation == 1 && level == userData.diagonalUnlocked) {
    ++userData.diagonalUnlocked;
    unlocked = true;
  }

  const bool signedIn = IsSignedIn();
  const std::string record = signedIn ? "/Users/" + user->userId : "";
  const std::string levelPath = record + "/Levels/" + gameData.id;
  platform::CloudValue updates = platform::CloudValue::object();
  if (signedIn && unlocked) updates[record + "/lc"] = LevelCountText(userData.linearUnlocked, userData.diagonalUnlocked);

  // Best results are kept in challenge mode only.
  bool movesImproved = false;
  bool timeImproved = false;
  const UserData::LevelInfo* improved = nullptr;
  if (playmode == kChallengeMode) {
    auto found = userData.levelInfosDict.find(gameData.id);
    if (found == userData.levelInfosDict.end()) {
      // A first result is kept as it is, whatever its values.
      const UserData::LevelInfo first{gameData.id, gameData.orientation, move, time};
      found = userData.levelInfosDict.emplace(gameData.id, first).first;
      movesImproved = timeImproved = true;
      if (signedIn) updates[levelPath + "/lt"] = gameData.orientation;
    } else {
      // Time and moves are judged apart. Against a best of 12.5 and 30 moves, a run of 10.0 and 32
      // moves replaces the time only, so the kept pair may come from two runs.
      UserData::LevelInfo& best = found->second;
      // A result of no time or no moves never replaces a real one.
      if (best.timeInMilliseconds > time && time > 0) {
        best.timeInMilliseconds = time;
        timeImproved = true;
      }
      if (best.moveCount > move && move >= 1) {
        best.moveCount = move;
        movesImproved = true;
      }
    }
    if (movesImproved || timeImproved) improved = &found->second;
    if (signedIn && movesImproved) updates[levelPath + "/m"] = found->second.moveCount;
    // The field holds `time` just as it was passed in; it is converted here, for the cloud alone.
    if (signedIn && timeImproved) updates[levelPath + "/t"] = SecondsToCloudMilliseconds(found->second.timeInMilliseconds);
  }

  StoreLevelResult(improved);
  // The device step already completes this generation, so levelSaved does not wait for the cloud.
  // The callback keeps its own copy of the number because saveGeneration_ may have moved on by the
  // time it runs.
  const int generation = saveGeneration_;
  LevelSaveAnswered(generation);
  if (!signedIn) return;

  platform::Database* cloud = CloudDatabase();
  if (!cloud) {
    engine::Log::Warning("UserManager: no cloud; the level result stays on the device");
    return;
  }
  if (!updates.empty()) {
    cloud->RootReference().UpdateChildrenAsync(
        updates, WhileAlive<platform::CloudAnswer>([generation](UserManager& self, const platform::CloudAnswer& answer) {
          if (answer.IsCompleted()) self.LevelSaveAnswered(generation);
        }));
  }
  if (movesImproved) UpdateMoveLeaderboard(move, gameData.id);
  if (timeImproved) UpdateTimeLeaderboard(time, gameData.id);
}

// The unlocked indexes go into the "User" row, an improved result into its level's row (made when
// missing), together or not at all.
void UserManager::StoreLevelResult(const UserData::LevelInfo* improved) {
  platform::LocalDatabase& db = *autoDB;
  const bool stored = db.RunInTransaction([&] {
    // With no "User" row the loop does nothing, and the level row is still written.
    for (LocalUserDB row : platform::SelectRows<LocalUserDB>(db, "from User")) {
      row.linearUnlocked = EncryptInt(userData.linearUnlocked);
      row.diagonalUnlocked = EncryptInt(userData.diagonalUnlocked);
      if (!platform::UpdateRow(db, row)) return false;
    }
    return !improved || WriteLevelRow(*improved);
  });
  if (!stored) engine::Log::Error("UserManager: the level result could not be stored on the device");
}

// Null means that no best result is kept. The pointer leads into userData, so do not hold it
// across StartFreshRecord, which replaces the whole record.
const UserData::LevelInfo* UserManager::GetLevelInfo(const std::string& levelId) const {
  const auto found = userData.levelInfosDict.find(levelId);
  return found == userData.levelInfosDict.end() ? nullptr : &found->second;
}

bool UserManager::IsLevelUnlocked(int _index, int _orientation) const {
  if (_orientation == 0) return userData.linearUnlocked >= _index;
  if (_orientation == 1) return userData.diagonalUnlocked >= _index;
  return false;
}

bool UserManager::IsLevelLiked(const std::string& levelId) const {
  const auto found = userData.levelRatesDict.find(levelId);
  return found != userData.levelRatesDict.end() && found->second;
}

}  // namespace lumevard
