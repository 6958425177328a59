#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/cloud/data_snapshot.h"
#include "profile/user_data.h"

namespace lumevard {

// The best result of one level as the cloud holds it. A part the cloud lacks, or holds in another
// form or out of range, is none: it never wins a minimum.
struct CloudLevelRecord {
  std::optional<int> levelType;
  std::optional<int> moveCount;
  std::optional<std::int64_t> milliseconds;
};

// The account's record Users/<uid> as read. The cloud is outside input: only values of the
// expected kind and range are taken, everything else is skipped.
struct CloudRecord {
  int linearUnlocked = 0;  // from "lc": a missing or unreadable part counts as 0
  int diagonalUnlocked = 0;
  std::optional<int> jokerAmount;  // none when "j" is missing or unreadable: it is not 0 jokers
  std::map<std::string, CloudLevelRecord> levels;
  std::set<std::string> rates;
  std::map<std::string, UserData::LevelInfo> weekly;  // times in seconds, no moves
};

// Whether the node is an account's own record: the whole-record upload and every record the
// game keeps carry "lc" or the account's name and e-mail. A node that only a joker, a like, a
// weekly result or the server time wrote below Users/<uid> is not a record.
bool IsOwnCloudRecord(const platform::DataSnapshot& node);

CloudRecord ReadCloudRecord(const platform::DataSnapshot& node);

// A cloud level whose moves and time are both readable, as a local level result.
std::optional<UserData::LevelInfo> CompleteLevelInfo(const std::string& levelId, const CloudLevelRecord& level);

}  // namespace lumevard
