#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/cloud/cloud_value.h"
#include "profile/cloud_record.h"
#include "profile/user_data.h"

namespace lumevard {

// The part of the player's record that the device and the cloud both keep and merge.
struct RecordProgress {
  int jokerAmount = 0;
  int linearUnlocked = 0;
  int diagonalUnlocked = 0;
  std::map<std::string, UserData::LevelInfo> levelInfosDict;
  std::map<std::string, bool> levelRatesDict;
  std::map<std::string, UserData::LevelInfo> weeklyLevelInfosDict;
};
RecordProgress ProgressOf(const UserData& record);

// The merge of a copy of the local record with the cloud's, each side getting what it lacks: the
// smaller joker count, the larger unlocked index of each pack, per level the fewer moves and the
// shorter time (a tie goes to the local side), and the union of the likes. Pure: it runs on the
// merge's own worker.
struct MergeResult {
  RecordProgress local;  // the copy the merge started from
  CloudRecord cloud;
  std::vector<UserData::LevelInfo> levelsToStore;  // better in the cloud, or known only there
  std::vector<UserData::LevelInfo> levelsToSend;   // better here at least in part, in id order
  std::vector<std::string> likesToStore;           // liked only in the cloud
  std::vector<std::string> likesToSend;            // liked only here
};
MergeResult MergeRecords(RecordProgress local, CloudRecord cloud);

// What the main thread does with a finished merge, given the record as it is now: whatever the
// player changed while the merge ran (a joker used or earned, a level solved, a like) stays. A
// joker count keeps the change since the copy; unlocked indexes, level results and weekly times
// keep the better of now and the merge; a like withdrawn meanwhile is not sent.
struct MergePlan {
  int jokerAmount = 0;
  int linearUnlocked = 0;
  int diagonalUnlocked = 0;
  std::vector<UserData::LevelInfo> levelsToStore;  // to replace or add, in the record and its rows
  std::vector<std::string> likesToStore;
  std::map<std::string, UserData::LevelInfo> weeklyLevelInfosDict;
  platform::CloudValue cloudUpdate = platform::CloudValue::object();  // relative to Users/<uid>
  std::vector<UserData::LevelInfo> levelsSent;  // offered to the boards once the update lands
};
MergePlan SettleMerge(const MergeResult& merge, const RecordProgress& now);

}  // namespace lumevard
