#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/custom_game_data.h"
#include "board/game_data.h"
#include "platform/cloud/cloud_value.h"
#include "profile/user_type.h"

namespace lumevard {

// The player's record in memory. Every collection exists, empty, from construction.
struct UserData {
  // The best result of one level (or, in the weekly dictionary, one week).
  struct LevelInfo {
    std::string levelId;
    int levelType = 0;  // the board's orientation: 0 linear, 1 diagonal
    int moveCount = 0;  // fewest moves; 0 in weekly records
    float timeInMilliseconds = 0;  // best time in SECONDS, whatever the name says
  };
  // One favourite published shape.
  struct FavoriteShape {
    std::string shapeID;
    std::string creatorID;
    std::int64_t dateAdded = 0;  // ms since 1970-01-01 UTC
  };
  // What was fetched of one favourite.
  struct FavoriteShapeDetail {
    std::shared_ptr<GameData> gameData;
    std::string creatorName;
    std::int64_t createDate = 0;
    int playCount = 0;
    int likeCount = 0;
  };

  UserType userType = UserType::GUEST;
  std::string uid;  // the account whose progress the local store holds; "" for a guest
  std::string name;
  std::string email;
  std::string levelCount = "0,0";  // "linear,diagonal" unlocked indexes, rebuilt on load and merge
  int linearUnlocked = 0;
  int diagonalUnlocked = 0;
  int jokerAmount = 0;
  std::map<std::string, LevelInfo> levelInfosDict;
  std::map<std::string, bool> levelRatesDict;
  std::map<std::string, LevelInfo> weeklyLevelInfosDict;
  std::vector<std::shared_ptr<CustomGameData>> customGameDataList;
  std::vector<FavoriteShape> favoriteShapesList;
  std::map<std::string, FavoriteShapeDetail> favoriteShapeDetailDict;
  std::map<std::string, bool> exploreLevelRatesDict;

  // The whole record as one multi-path update of the cloud node Users/<uid>: "n", "e", "lc", "j",
  // then "/Levels/<id>/lt", "/m", "/t" (milliseconds) per level result and "/Rates/<id>" per like.
  platform::CloudValue ToDictionary() const;
};

// "linear,diagonal", the form of `levelCount` and of the cloud's "lc".
std::string LevelCountText(int linearUnlocked, int diagonalUnlocked);

}  // namespace lumevard
