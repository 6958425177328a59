/*
 * Toggles the likes of level, weekly and explore puzzles. Each entry point picks the map, the row
 * type and the cloud path, then runs the same three steps: ToggleLike changes memory and the
 * device, WriteCloudLike follows with the cloud, and the result is logged as 1 or 0. A like is the
 * presence of an entry in all these places, so an unlike removes the entry and does not store
 * false.
 */
#include <string>

#include "engine/log.h"
#include "presentation/game_analytics.h"
#include "profile/user_manager.h"

namespace lumevard {

void UserManager::RateChanged(const std::string& _levelId) {
  const bool liked = ToggleLike<LocalUserLevelRate>(userData.levelRatesDict, _levelId, true);
  // Signed out, the path would lack its uid, but WriteCloudLike returns before it uses the path.
  WriteCloudLike("Users/" + (user ? user->userId : "") + "/Rates/" + _levelId, liked);
  LogEvent("Rate", "Rate Action", _levelId, liked ? 1 : 0);
}

// The week's like comes back with the cloud record at the next merge: a like keeps no row.
void UserManager::WeeklyRateChanged() {
  if (!weeklyGameData) {
    engine::Log::Warning("UserManager: no week's puzzle to like");
    return;
  }
  const std::string weekId = weeklyGameData->levelId;
  // Passing false skips only the new row; an unlike still deletes rows that other code stored for
  // this id.
  const bool liked = ToggleLike<LocalUserLevelRate>(userData.levelRatesDict, weekId, false);
  WriteCloudLike("Users/" + (user ? user->userId : "") + "/Rates/" + weekId, liked);
  LogEvent("Rate", "Rate Action", weekId, liked ? 1 : 0);
}

void UserManager::ExploreRateChanged(bool isExplore, const std::string& customId) {
  if (isExplore && !selectedGameDataGlobal) {
    engine::Log::Warning("UserManager: no explore puzzle is selected to like");
    return;
  }
  // The id passed in is used only when isExplore is false; otherwise the selected puzzle decides.
  const std::string shapeId = isExplore ? selectedGameDataGlobal->levelId : customId;
  const bool liked = ToggleLike<LocalUserExploreLevelRate>(userData.exploreLevelRatesDict, shapeId, true);
  WriteCloudLike("UserLevels/Users/" + (user ? user->userId : "") + "/St/R/" + shapeId, liked);
  LogEvent("Global Rate", "Rate Action", shapeId, liked ? 1 : 0);
}

// Toggles the like of `id`: true when it is liked now. An unlike removes every row of the id.
template <class RateRow>
bool UserManager::ToggleLike(std::map<std::string, bool>& likes, const std::string& id, bool storeLike) {
  // erase returns the number of entries removed, so one call both tests and toggles: a liked id
  // gives 1, is gone and yields false; an unknown id gives 0 and yields true.
  const bool liked = likes.erase(id) == 0;
  platform::LocalDatabase& db = *autoDB;
  const std::string table(platform::RowTraits<RateRow>::table);
  const bool stored = db.RunInTransaction([&] {
    if (liked) {
      likes[id] = true;
      if (!storeLike) return true;
      RateRow row;
      row.ID = db.NextId();
      row.levelId = EncryptString(id);
      row.rated = EncryptBool(true);
      return row.ID != 0 && platform::InsertRow(db, row);
    }
    for (const RateRow& row : platform::SelectRows<RateRow>(db, "from " + table + " where levelId==?", {EncryptString(id)}))
      if (!db.Delete(table, row.ID)) return false;
    return true;
  });
  // A failed store is logged but the toggle in memory stands, and the returned value follows
  // memory.
  if (!stored) engine::Log::Error("UserManager: the like could not be stored on the device");
  return liked;
}

void UserManager::WriteCloudLike(const std::string& path, bool liked) {
  platform::Database* cloud = CloudDatabase();
  if (!IsSignedIn() || !cloud) return;
  if (liked) {
    cloud->GetReference(path).SetValueAsync(true);
  } else {
    cloud->GetReference(path).RemoveValueAsync();
  }
}

}  // namespace lumevard
