/*
 * Keeps the player's favourites in userData and carries each change to one store: the cloud for a
 * signed-in player, the device's database otherwise. Adding and deleting change the list in memory
 * first and then go through StoreFavorite or ForgetFavorite, whose failures are logged but do not
 * undo the change. GetFavoriteDetails starts one cloud read per favourite and counts the outcomes
 * in shared counters. FavoriteDetailTaken answers once the counters add up to the number of reads.
 * The load number favoriteLoad_ ties the answers to their load, so a newer load silences an older
 * one.
 */
#include <algorithm>
#include <chrono>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "profile/user_manager.h"

namespace lumevard {
namespace {

// The sort is stable, so entries with equal dates keep their order: dates 5, 9, 5 become 9, then
// the first 5, then the second.
void SortNewestFirst(std::vector<UserData::FavoriteShape>& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.dateAdded > b.dateAdded; });
}

}  // namespace

bool UserManager::IsShapeFavorite(const std::string& shapeId) const {
  const auto& list = userData.favoriteShapesList;
  return std::any_of(list.begin(), list.end(), [&](const auto& shape) { return shape.shapeID == shapeId; });
}

// Answers with pointers into userData, so the caller sees the live lists and not copies. A pair of
// null pointers means that the lists could not be had. A signed-out player is answered before this
// method returns, from what memory already holds.
void UserManager::GetFavoriteAndRateList(FavoriteAndRateResponse _response) {
  platform::Database* cloud = CloudDatabase();
  if (!IsSignedIn()) {
    if (_response) _response(&userData.favoriteShapesList, &userData.exploreLevelRatesDict);
    return;
  }
  if (!cloud) {
    if (_response) engine::MainThread::Post([answer = std::move(_response)] { answer(nullptr, nullptr); });
    return;
  }
  // The id is copied now because another account may be signed in by the time the read answers;
  // the callback compares the two.
  const std::string uid = user->userId;
  cloud->GetReference("UserLevels/Users/" + uid + "/St")
      .GetValueAsync(WhileAlive<platform::SnapshotAnswer>(
          [uid, answer = std::move(_response)](UserManager& self, const platform::SnapshotAnswer& read) {
            if (!read.IsCompleted() || !self.IsSignedIn() || self.user->userId != uid) {
              if (!read.IsCompleted()) engine::Log::Warning("UserManager: the favourites could not be read: " + read.error);
              if (answer) answer(nullptr, nullptr);
              return;
            }
            // Nothing stored yet (a new player's): the lists stay as they are, and are known, so
            // that a like made meanwhile shows as one.
            if (!read.snapshot.HasChildren()) {
              if (answer) answer(&self.userData.favoriteShapesList, &self.userData.exploreLevelRatesDict);
              return;
            }
            // The new lists are built aside and moved in together at the end, so userData never
            // holds a half-read state.
            std::vector<UserData::FavoriteShape> favorites;
            for (const platform::DataSnapshot& child : read.snapshot.Child("Fv").Children()) {
              favorites.push_back({child.key(), child.Child("ci").ValueAsText(), child.Child("da").ValueAsInt64(0)});
            }
            SortNewestFirst(favorites);
            std::map<std::string, bool> likes;
            // Only the key counts as a like; the value stored under it is not looked at.
            for (const platform::DataSnapshot& child : read.snapshot.Child("R").Children()) likes[child.key()] = true;
            // The cloud's lists replace those in memory as a whole; nothing is merged.
            self.userData.favoriteShapesList = std::move(favorites);
            self.userData.exploreLevelRatesDict = std::move(likes);
            if (answer) answer(&self.userData.favoriteShapesList, &self.userData.exploreLevelRatesDict);
          }));
}

// Works on the selected puzzle and does nothing without one. Adding a puzzle that is already
// listed changes nothing, so the list gets no duplicate and the first date stands.
void UserManager::AddShapeToFavorites(bool isAdding) {
  if (!selectedGameDataGlobal) return;
  const CustomGameData& selected = *selectedGameDataGlobal;
  if (isAdding) {
    if (IsShapeFavorite(selected.levelId)) return;
    // This is the device's clock. StoreFavorite sends the server's time to the cloud instead, so
    // the date of a signed-in player's entry may shift a little at the next
    // GetFavoriteAndRateList.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch()).count();
    UserData::FavoriteShape shape{selected.levelId, selected.creatorId, now};
    userData.favoriteShapesList.push_back(shape);
    StoreFavorite(shape);
  } else {
    auto& list = userData.favoriteShapesList;
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.shapeID == selected.levelId; });
    // Noted before the erase, which invalidates the iterator; ForgetFavorite needs to know it
    // afterwards.
    const bool listed = found != list.end();
    if (listed) list.erase(found);
    userData.favoriteShapeDetailDict.erase(selected.levelId);
    ForgetFavorite(selected.levelId, listed);
  }
  SortNewestFirst(userData.favoriteShapesList);
}

// Answers at once with the changed lists, without waiting for the cloud to confirm the removal.
void UserManager::DeleteFavoriteShape(const UserData::FavoriteShape& favoriteShape, FavoriteDetailsResponse _response) {
  // The id is copied first because the argument may be an element of the very list that is erased
  // from below; after the erase the reference would show another entry or none.
  const std::string shapeId = favoriteShape.shapeID;
  auto& list = userData.favoriteShapesList;
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.shapeID == shapeId; });
  const bool listed = found != list.end();
  if (listed) list.erase(found);
  // The selected puzzle keeps its details, while AddShapeToFavorites(false) drops them for the
  // selected puzzle too.
  if (shapeId != GetSelectedShapeLevelID()) userData.favoriteShapeDetailDict.erase(shapeId);
  ForgetFavorite(shapeId, listed);
  if (_response) _response(&userData.favoriteShapeDetailDict, &userData.favoriteShapesList);
}

// Writes to one store only: a signed-in player's favourite gets no row on the device, even when
// there is no cloud.
void UserManager::StoreFavorite(const UserData::FavoriteShape& shape) {
  platform::Database* cloud = CloudDatabase();
  if (IsSignedIn()) {
    if (!cloud) return;
    // The date is filled in by the server, so shape.dateAdded is used only for the row on the
    // device.
    platform::CloudValue entry = {{"ci", shape.creatorID}, {"da", platform::ServerValue::Timestamp()}};
    cloud->GetReference("UserLevels/Users/" + user->userId + "/St/Fv/" + shape.shapeID)
        .UpdateChildrenAsync(entry, [](const platform::CloudAnswer& answer) {
          if (!answer.IsCompleted()) engine::Log::Warning("UserManager: a favourite was not stored: " + answer.error);
        });
    return;
  }
  platform::LocalDatabase& db = *autoDB;
  LocalUserFavoriteShape row;
  row.ID = db.NextId();
  row.shapeID = EncryptString(shape.shapeID);
  row.creatorID = EncryptString(shape.creatorID);
  row.dateAdded = EncryptLong(shape.dateAdded);
  // An id of 0 means that none could be had; the row is then not inserted and the error is logged.
  if (row.ID == 0 || !platform::InsertRow(db, row)) engine::Log::Error("UserManager: the favourite could not be stored on the device");
}

// A signed-in player's entry is cleared even when it was not listed here.
void UserManager::ForgetFavorite(const std::string& shapeId, bool wasListed) {
  platform::Database* cloud = CloudDatabase();
  if (IsSignedIn()) {
    if (cloud) cloud->GetReference("UserLevels/Users/" + user->userId + "/St/Fv/" + shapeId).RemoveValueAsync();
    return;
  }
  // On the device a row is looked for only when the favourite was in the list.
  if (!wasListed) return;
  platform::LocalDatabase& db = *autoDB;
  // The search compares encrypted text, so it finds the row only as long as EncryptString gives
  // the same result for the same id as it did in StoreFavorite. At most one row is removed per
  // call.
  for (const auto& row : platform::SelectRows<LocalUserFavoriteShape>(db, "from FavoriteShape where shapeID==? limit 0,1",
                                                                      {EncryptString(shapeId)})) {
    if (!db.Delete("FavoriteShape", row.ID)) engine::Log::Error("UserManager: a favourite could not be removed from the device");
  }
}

// Loads the puzzle behind each favourite and answers once for the whole load. If another load
// starts before this one is complete, this caller gets no answer.
void UserManager::GetFavoriteDetails(FavoriteDetailsResponse _response) {
  // Raising the number makes the answers still on their way for an earlier load stale before the
  // counters are reset, so they cannot be counted here.
  const int load = ++favoriteLoad_;
  takenFavoriteSnapshotCount = emptyFavoriteSnapshotCount = failedFavoriteSnapshotCount = 0;
  userData.favoriteShapeDetailDict = {};
  absentFavorites_.clear();
  // The reads run over a copy, so their number stays equal to favoriteLoadReads_ whatever happens
  // to the list meanwhile.
  const std::vector<UserData::FavoriteShape> favorites = userData.favoriteShapesList;
  favoriteLoadReads_ = static_cast<int>(favorites.size());
  platform::Database* cloud = CloudDatabase();
  if (favorites.empty() || !cloud) {
    // Without a cloud each favourite counts as failed, which completes the load: 3 favourites give
    // 0 + 0 + 3 = 3 and a null answer. An empty list gives 0 of 0 and answers with the empty
    // lists, cloud or not.
    if (!cloud) failedFavoriteSnapshotCount = favoriteLoadReads_;
    // The weak pointer lets the posted call find out whether the manager still exists; if it is
    // gone, nothing is answered.
    engine::MainThread::Post([alive = std::weak_ptr<UserManager*>(self_), load, answer = std::move(_response)] {
      if (const auto self = alive.lock()) (*self)->FavoriteDetailTaken(load, answer);
    });
    return;
  }
  for (const UserData::FavoriteShape& favorite : favorites) {
    const std::string n = favorite.shapeID;
    cloud->GetReference("UserLevels/Users/" + favorite.creatorID + "/Sp/" + n)
        .GetValueAsync(WhileAlive<platform::SnapshotAnswer>(
            [load, n, answer = _response](UserManager& self, const platform::SnapshotAnswer& read) {
              if (load != self.favoriteLoad_) return;
              if (!read.IsCompleted()) {
                ++self.failedFavoriteSnapshotCount;
              } else if (!read.snapshot.Exists()) {
                ++self.emptyFavoriteSnapshotCount;
                // Only noted here. The favourite is removed when the load has ended without a
                // failed read.
                self.absentFavorites_.push_back(n);
              } else {
                // Counted before the text is parsed, so a puzzle that does not read still
                // completes the load.
                ++self.takenFavoriteSnapshotCount;
                UserData::FavoriteShapeDetail detail;
                detail.gameData = CustomGameData::GenerateGameData(read.snapshot.Child("d").ValueAsText(), n);
                detail.createDate = read.snapshot.Child("cd").ValueAsInt64();
                detail.creatorName = read.snapshot.Child("cn").ValueAsText();
                // A negative count from the cloud becomes 0: a stored -2 shows as 0 likes.
                detail.likeCount = static_cast<int>(std::max<std::int64_t>(0, read.snapshot.Child("s/lc").ValueAsInt64()));
                detail.playCount = static_cast<int>(std::max<std::int64_t>(0, read.snapshot.Child("s/pc").ValueAsInt64()));
                // A puzzle whose text does not read is never drawn: it stays listed without details.
                if (detail.gameData && self.IsShapeFavorite(n)) {
                  // The selected puzzle is a separate object with its own counts, so they are
                  // brought up to date along with the details.
                  if (n == self.GetSelectedShapeLevelID()) {
                    self.selectedGameDataGlobal->likeCount = detail.likeCount;
                    self.selectedGameDataGlobal->playCount = detail.playCount;
                  }
                  self.userData.favoriteShapeDetailDict[n] = std::move(detail);
                }
              }
              self.FavoriteDetailTaken(load, answer);
            }));
  }
}

// Runs after each read and does its work on the last one. The order of the answers does not
// matter.
void UserManager::FavoriteDetailTaken(int load, FavoriteDetailsResponse _response) {
  if (load != favoriteLoad_) return;
  // With 4 favourites, 2 taken, 1 empty and 0 failed make 3, so the load waits; the fourth answer
  // of whatever kind ends it.
  if (takenFavoriteSnapshotCount + emptyFavoriteSnapshotCount + failedFavoriteSnapshotCount < favoriteLoadReads_) return;
  ++favoriteLoad_;  // answered: later answers of this load are ignored
  // A single failed read fails the load for the caller, and the absent favourites are then left in
  // place. Details already taken stay in userData.
  if (failedFavoriteSnapshotCount > 0) {
    if (_response) _response(nullptr, nullptr);
    return;
  }
  // Favourites whose puzzle its creator deleted go, from the list and the store.
  auto& list = userData.favoriteShapesList;
  for (const std::string& n : absentFavorites_) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.shapeID == n; });
    // The player may have removed the entry during the load; ForgetFavorite is still called, as it
    // clears a signed-in player's cloud entry either way.
    const bool listed = found != list.end();
    if (listed) list.erase(found);
    ForgetFavorite(n, listed);
  }
  absentFavorites_.clear();
  if (_response) _response(&userData.favoriteShapeDetailDict, &list);
}

}  // namespace lumevard
