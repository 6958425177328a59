/*
 * Flattens the player's record into one cloud update whose keys are paths, with best times
 * converted from seconds to whole milliseconds.
 */
#include "profile/user_data.h"

#include "profile/cloud_time.h"

namespace lumevard {

std::string LevelCountText(int linearUnlocked, int diagonalUnlocked) {
  return std::to_string(linearUnlocked) + "," + std::to_string(diagonalUnlocked);
}

platform::CloudValue UserData::ToDictionary() const {
  platform::CloudValue update = platform::CloudValue::object();
  update["n"] = name;
  update["e"] = email;
  update["lc"] = LevelCountText(linearUnlocked, diagonalUnlocked);
  update["j"] = jokerAmount;
  for (const auto& [key, info] : levelInfosDict) {
    // The path takes the id from the result itself, not from the dictionary key.
    const std::string path = "/Levels/" + info.levelId;
    update[path + "/lt"] = info.levelType;
    update[path + "/m"] = info.moveCount;
    update[path + "/t"] = SecondsToCloudMilliseconds(info.timeInMilliseconds);
  }
  // Withdrawn likes are written as well, as false.
  for (const auto& [levelId, liked] : levelRatesDict) update["/Rates/" + levelId] = liked;
  return update;
}

}  // namespace lumevard
