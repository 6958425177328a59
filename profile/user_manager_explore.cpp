/*
 * Serves published puzzles to the explore screen and keeps their play and like counts in the
 * cloud. A request reads the publication counter, then a random window of puzzles, picks one, and
 * ends in GetSelectedShapeStats, which reads its counts and records it as played. The selected
 * puzzle, the backup list and the played list are shared state: together they decide what a later
 * request can offer. Count changes all go through ChangeCount and leave the copies in memory as
 * last read.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/random.h"
#include "profile/user_manager.h"

namespace lumevard {
namespace {

using Shape = std::shared_ptr<CustomGameData>;

// A key of a dictionary of shapes, drawn uniformly; the dictionary is not empty.
template <class Map>
typename Map::iterator DrawFrom(Map& shapes) {
  // Callers must check for emptiness first: with no entries there is nothing to draw, and begin()
  // could not be dereferenced. The draw counts on Range leaving out its upper bound, so three
  // entries give offsets 0 to 2.
  auto picked = shapes.begin();
  std::advance(picked, engine::Random::Range(0, static_cast<int>(shapes.size())));
  return picked;
}

// A missing count reads as 0, and a stored one is brought into the range of int before the cast,
// so -3 becomes 0.
int CountOf(const platform::DataSnapshot& counts, const char* key) {
  const std::int64_t stored = counts.Child(key).ValueAsInt64(0);
  return static_cast<int>(std::clamp<std::int64_t>(stored, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void UserManager::GetExploreShape(ExploreShapeResponse _response) {
  platform::Database* cloud = CloudDatabase();
  if (!cloud) {
    // Posted rather than called here, so the caller's callback does not run inside its own
    // request.
    if (_response) engine::MainThread::Post([answer = std::move(_response)] { answer(nullptr, true); });
    return;
  }
  cloud->GetReference("UserLevels/Sc").GetValueAsync(WhileAlive<platform::SnapshotAnswer>(
      [cloud, answer = std::move(_response)](UserManager& self, const platform::SnapshotAnswer& counter) {
        if (!counter.IsCompleted()) {
          engine::Log::Warning("UserManager: the publication counter could not be read: " + counter.error);
          if (answer) answer(nullptr, false);
          return;
        }
        // Capped so that the casts to int below cannot overflow; zero and negative counters leave
        // at the next check.
        const std::int64_t count = std::min<std::int64_t>(counter.snapshot.ValueAsInt64(0), std::numeric_limits<int>::max());
        if (count < 1) {
          if (answer) answer(nullptr, true);
          return;
        }
        // The window's top end: never below 4, so the first few publications share one window.
        const int top = count <= 4 ? 4 : engine::Random::Range(4, static_cast<int>(count));
        // The window is the last few entries whose key is at most `top`. With top 12 and an amount
        // of 5 it holds 8 to 12 when none is missing; gaps left by deleted puzzles make it reach
        // further down.
        cloud->GetReference("UserLevels/Sp")
            .OrderByKey()
            .EndAt(std::to_string(top))
            .LimitToLast(std::max(1, self.exploreRequestAmount))
            .GetValueAsync(self.WhileAlive<platform::SnapshotAnswer>(
                [answer, top, count](UserManager& later, const platform::SnapshotAnswer& window) {
                  if (!window.IsCompleted()) {
                    engine::Log::Warning("UserManager: the explore window could not be read: " + window.error);
                    if (answer) answer(nullptr, false);
                    return;
                  }
                  // A window that reaches the newest number and holds less than it may has seen
                  // every published puzzle: another one would find nothing else.
                  const bool sawAll = top >= count - 1 &&
                                      static_cast<int>(window.snapshot.childrenCount()) < later.exploreRequestAmount;
                  if (!window.snapshot.HasChildren()) {
                    if (answer) answer(nullptr, sawAll);
                    return;
                  }
                  std::vector<Shape> candidates;
                  for (const platform::DataSnapshot& entry : window.snapshot.Children()) {
                    const std::string& n = entry.key();
                    // Puzzles already played or waiting in the backup list are skipped, so a
                    // window that overlaps an earlier one adds no duplicates.
                    if (later.globalPlayedLevelList.count(n) || later.globalNotPlayedBackupList.count(n)) continue;
                    auto shape = std::make_shared<CustomGameData>(
                        n, entry.Child("d").ValueAsText(), entry.Child("ci").ValueAsText(),
                        entry.Child("cn").ValueAsText(), entry.Child("cd").ValueAsInt64(), 0, 0);
                    if (!shape->gameData || shape->creatorId.empty()) continue;  // never drawn nor played
                    candidates.push_back(std::move(shape));
                  }
                  if (!candidates.empty()) {
                    // One new puzzle is selected and the rest are kept for later: three candidates
                    // give one selection and two backups. The backups are used once a window
                    // brings nothing new.
                    const int picked = engine::Random::Range(0, static_cast<int>(candidates.size()));
                    later.selectedGameDataGlobal = candidates[picked];
                    for (int i = 0; i < static_cast<int>(candidates.size()); ++i)
                      if (i != picked) later.globalNotPlayedBackupList[candidates[i]->levelId] = candidates[i];
                  } else if (!later.globalNotPlayedBackupList.empty()) {
                    auto picked = DrawFrom(later.globalNotPlayedBackupList);
                    later.selectedGameDataGlobal = picked->second;
                    // Erased only after the selection holds its own shared pointer, since erasing
                    // ends the iterator.
                    later.globalNotPlayedBackupList.erase(picked);
                  } else {
                    // With nothing unplayed left, a played puzzle is offered again. The current
                    // selection is taken out of a copy, so the same puzzle is not served twice
                    // running and the played list itself stays whole.
                    std::map<std::string, Shape> others = later.globalPlayedLevelList;
                    others.erase(later.GetSelectedShapeLevelID());
                    if (others.empty()) {
                      if (answer) answer(nullptr, sawAll);
                      return;
                    }
                    later.selectedGameDataGlobal = DrawFrom(others)->second;
                  }
                  later.GetSelectedShapeStats(answer);
                }));
      }));
}

void UserManager::GetSelectedShapeStats(ExploreShapeResponse _response) {
  platform::Database* cloud = CloudDatabase();
  // The answer works on this captured pointer, so the counts land on the puzzle they were read for
  // even if the selection changes meanwhile.
  const Shape selected = selectedGameDataGlobal;
  if (!cloud || !selected) {
    if (_response) engine::MainThread::Post([answer = std::move(_response)] { answer(nullptr, false); });
    return;
  }
  cloud->GetReference("UserLevels/Users/" + selected->creatorId + "/Sp/" + selected->levelId + "/s")
      .GetValueAsync(WhileAlive<platform::SnapshotAnswer>(
          [selected, answer = std::move(_response)](UserManager& self, const platform::SnapshotAnswer& read) {
            if (!read.IsCompleted() || !read.snapshot.Exists()) {
              if (!read.IsCompleted()) engine::Log::Warning("UserManager: the puzzle's counts could not be read: " + read.error);
              if (answer) answer(nullptr, false);
              return;
            }
            selected->playCount = CountOf(read.snapshot, "pc");
            selected->likeCount = CountOf(read.snapshot, "lc");
            // Only a puzzle whose counts were read enters the played list; one whose read failed
            // stays out of it and can be drawn from a later window.
            self.globalPlayedLevelList[selected->levelId] = selected;
            if (answer) answer(selected, false);
          }));
}

void UserManager::IncreasePlayCount() {
  if (!selectedGameDataGlobal) return;
  ChangeCount(selectedGameDataGlobal->creatorId, selectedGameDataGlobal->levelId, "pc", 1);
}

void UserManager::ExploreLikeClicked(bool isLiked) {
  if (!selectedGameDataGlobal) return;
  ChangeCount(selectedGameDataGlobal->creatorId, selectedGameDataGlobal->levelId, "lc", isLiked ? 1 : -1);
}

// Takes the ids from the favourite itself, which need not be the puzzle selected on the explore
// screen.
void UserManager::FavoritesLikeClicked(bool isLiked, const UserData::FavoriteShape& fvShape) {
  ChangeCount(fvShape.creatorID, fvShape.shapeID, "lc", isLiked ? 1 : -1);
}

// A count of a puzzle that is gone is never written again, so nothing brings back a part of its
// entry; a count never goes below 0.
void UserManager::ChangeCount(const std::string& creatorId, const std::string& shapeId, const char* countKey, int step) {
  platform::Database* cloud = CloudDatabase();
  if (!cloud || creatorId.empty() || shapeId.empty()) return;
  const platform::DatabaseReference count =
      cloud->GetReference("UserLevels/Users/" + creatorId + "/Sp/" + shapeId + "/s/" + countKey);
  // Existence is checked by a read before the transaction, because inside it a null value does not
  // prove that the count is gone. The callbacks hold only the reference and the step, so the
  // change does not depend on this profile still being alive.
  count.GetValueAsync([count, step](const platform::SnapshotAnswer& read) {
    if (!read.IsCompleted() || !read.snapshot.Exists()) return;
    count.RunTransaction(
        [step](platform::MutableData& stored) {
          const std::int64_t base = platform::TryValueAsInt64(stored.value()).value_or(0);
          const std::int64_t next = std::max<std::int64_t>(0, base + step);
          // A stored 0 with step -1 stays 0, so there is nothing to write and the transaction
          // stops. Null is let through even when the result is also 0: a transaction may first run
          // before the stored value is known locally, and aborting then would lose the change.
          if (!stored.value().is_null() && next == base) return platform::TransactionResult::Abort();
          stored.SetValue(next);
          return platform::TransactionResult::Success();
        },
        [](const platform::TransactionAnswer& answer) {
          if (!answer.IsCompleted()) engine::Log::Warning("UserManager: a puzzle's count was not changed: " + answer.error);
        });
  });
}

}  // namespace lumevard
