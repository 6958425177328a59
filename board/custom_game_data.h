#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/game_data.h"

namespace lumevard {

// A shape published by a player, with what the cloud knows of it.
struct CustomGameData {
  CustomGameData() = default;
  // Reads the level from `dataSt`; gameData stays empty when the text is bad or not playable.
  CustomGameData(std::string levelId, std::string_view dataSt, std::string creatorId, std::string creatorName,
                 std::int64_t createDate, int playCount, int likeCount);

  // A new level read from the level text form with `levelId` as its id, or nothing (with one
  // error log line) when the text cannot be read or the board could not show the level.
  static std::shared_ptr<GameData> GenerateGameData(std::string_view dt, std::string_view levelId);

  // The level text form of gameData; empty when there is none.
  std::string GameDataToString() const;

  std::shared_ptr<GameData> gameData;
  std::string levelId;
  std::int64_t createDate = 0;  // ms since 1970-01-01 UTC
  int playCount = 0;
  int likeCount = 0;
  std::string creatorId;
  std::string creatorName;
};

}  // namespace lumevard
