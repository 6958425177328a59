/*
 * Merges the device's progress with the cloud's in two steps. MergeRecords compares a copy of the
 * local record with the cloud's and lists what each side should get; it changes neither.
 * SettleMerge then weighs those lists against the record as it stands by that time, and returns
 * the values to keep locally together with the update to send. The helpers give both steps one
 * meaning of a better result, an equal result and a like.
 */
#include "profile/record_merge.h"

#include <algorithm>

#include "profile/cloud_time.h"

namespace lumevard {
namespace {

// Times are compared as the cloud keeps them, in whole milliseconds, so that a time that went
// through the cloud once compares equal to itself.
std::int64_t Milliseconds(const UserData::LevelInfo& info) { return SecondsToCloudMilliseconds(info.timeInMilliseconds); }

// The better of two results of one level, part by part; the first keeps its level type.
UserData::LevelInfo Better(UserData::LevelInfo kept, const UserData::LevelInfo& other) {
  // Moves and time are judged separately, so the outcome may join two different games: 8 moves in
  // 60 s and 10 moves in 50 s give 8 moves in 50 s.
  kept.moveCount = std::min(kept.moveCount, other.moveCount);
  if (Milliseconds(other) < Milliseconds(kept)) kept.timeInMilliseconds = other.timeInMilliseconds;
  return kept;
}

bool SameResult(const UserData::LevelInfo& a, const UserData::LevelInfo& b) {
  return a.moveCount == b.moveCount && Milliseconds(a) == Milliseconds(b);
}

// The pointer leads into the caller's map and is valid as long as that entry stays there.
const UserData::LevelInfo* Find(const std::map<std::string, UserData::LevelInfo>& levels, const std::string& id) {
  const auto found = levels.find(id);
  return found == levels.end() ? nullptr : &found->second;
}

// A withdrawn like may stay in the map as false, so finding the id is not enough.
bool Liked(const std::map<std::string, bool>& likes, const std::string& id) {
  const auto found = likes.find(id);
  return found != likes.end() && found->second;
}

}  // namespace

// Copies the dictionaries, so the result stays as it was while the live record goes on changing.
RecordProgress ProgressOf(const UserData& record) {
  return {record.jokerAmount,    record.linearUnlocked, record.diagonalUnlocked,
          record.levelInfosDict, record.levelRatesDict, record.weeklyLevelInfosDict};
}

MergeResult MergeRecords(RecordProgress local, CloudRecord cloud) {
  MergeResult merge;
  for (const auto& [id, here] : local.levelInfosDict) {
    const auto there = cloud.levels.find(id);
    if (there == cloud.levels.end()) {
      merge.levelsToSend.push_back(here);
      continue;
    }
    const CloudLevelRecord& c = there->second;
    const std::int64_t hereMs = Milliseconds(here);
    // An empty optional never equals a number, so a level the cloud holds only in part gets past
    // this check and is sent.
    if (c.moveCount == here.moveCount && c.milliseconds == hereMs) continue;
    UserData::LevelInfo merged = here;
    const bool movesFromCloud = c.moveCount && *c.moveCount < here.moveCount;
    const bool timeFromCloud = c.milliseconds && *c.milliseconds < hereMs;
    if (movesFromCloud) merged.moveCount = *c.moveCount;
    if (timeFromCloud) merged.timeInMilliseconds = CloudMillisecondsToSeconds(static_cast<double>(*c.milliseconds));
    if (movesFromCloud || timeFromCloud) merge.levelsToStore.push_back(merged);
    // A level can enter both lists. With 10 moves in 5000 ms here and 8 moves in 6000 ms in the
    // cloud, the merged 8 moves in 5000 ms is news to both sides.
    if (!movesFromCloud || !timeFromCloud) merge.levelsToSend.push_back(merged);
  }
  for (const auto& [id, there] : cloud.levels) {
    if (local.levelInfosDict.contains(id)) continue;
    // A result the cloud holds only in part cannot be kept here: a made-up part would read as a
    // real best.
    if (const auto complete = CompleteLevelInfo(id, there)) merge.levelsToStore.push_back(*complete);
  }
  for (const auto& [id, liked] : local.levelRatesDict)
    if (liked && !cloud.rates.contains(id)) merge.likesToSend.push_back(id);
  for (const std::string& id : cloud.rates)
    if (!Liked(local.levelRatesDict, id)) merge.likesToStore.push_back(id);
  // The records are moved only now, because the loops above still read them.
  merge.local = std::move(local);
  merge.cloud = std::move(cloud);
  return merge;
}

MergePlan SettleMerge(const MergeResult& merge, const RecordProgress& now) {
  const RecordProgress& copy = merge.local;
  const CloudRecord& cloud = merge.cloud;
  MergePlan plan;
  platform::CloudValue& update = plan.cloudUpdate;

  const int mergedJokers = cloud.jokerAmount ? std::min(*cloud.jokerAmount, copy.jokerAmount) : copy.jokerAmount;
  // The change since the copy is added to the smaller count: cloud 5, copy 7 and now 6 give 5 - 1
  // = 4. Jokers used meanwhile could take the sum below zero, hence the floor.
  plan.jokerAmount = std::max(0, mergedJokers + (now.jokerAmount - copy.jokerAmount));
  // A missing cloud count differs from any number, so "j" is then written too.
  if (cloud.jokerAmount != plan.jokerAmount) update["j"] = plan.jokerAmount;

  plan.linearUnlocked = std::max(cloud.linearUnlocked, now.linearUnlocked);
  plan.diagonalUnlocked = std::max(cloud.diagonalUnlocked, now.diagonalUnlocked);
  // Both indexes share one text, so one lagging index rewrites the pair: cloud 12,4 and now 10,6
  // send "12,6".
  if (cloud.linearUnlocked < plan.linearUnlocked || cloud.diagonalUnlocked < plan.diagonalUnlocked)
    update["lc"] = LevelCountText(plan.linearUnlocked, plan.diagonalUnlocked);

  for (const UserData::LevelInfo& stored : merge.levelsToStore) {
    const UserData::LevelInfo* current = Find(now.levelInfosDict, stored.levelId);
    // The level may have been solved again while the merge ran, so the current result is weighed
    // once more, and it is stored only if the merge still improves it.
    const UserData::LevelInfo kept = current ? Better(*current, stored) : stored;
    if (!current || !SameResult(kept, *current)) plan.levelsToStore.push_back(kept);
  }
  for (const UserData::LevelInfo& sent : merge.levelsToSend) {
    const UserData::LevelInfo* current = Find(now.levelInfosDict, sent.levelId);
    // Starting from the current result sends an improvement made since the copy in the same
    // update.
    const UserData::LevelInfo best = current ? Better(*current, sent) : sent;
    const std::string path = "/Levels/" + best.levelId;
    update[path + "/lt"] = best.levelType;
    update[path + "/m"] = best.moveCount;
    update[path + "/t"] = Milliseconds(best);
    plan.levelsSent.push_back(best);
  }

  for (const std::string& id : merge.likesToStore)
    if (!Liked(now.levelRatesDict, id)) plan.likesToStore.push_back(id);
  for (const std::string& id : merge.likesToSend)
    if (Liked(now.levelRatesDict, id)) update["/Rates/" + id] = true;

  // The cloud alone keeps weekly results; one taken in while the merge ran stays if better.
  plan.weeklyLevelInfosDict = now.weeklyLevelInfosDict;
  for (const auto& [weekId, week] : cloud.weekly) {
    // emplace leaves an existing week alone and returns its place, so the next line can replace it
    // if the cloud's time is strictly shorter.
    const auto [at, added] = plan.weeklyLevelInfosDict.emplace(weekId, week);
    if (!added && Milliseconds(week) < Milliseconds(at->second)) at->second = week;
  }
  return plan;
}

}  // namespace lumevard
