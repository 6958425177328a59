#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/game_data.h"

namespace lumevard {

// The puzzle of the week.
struct WeeklyGameData {
  WeeklyGameData() = default;
  WeeklyGameData(std::string levelId, std::string_view dataSt, std::string rewardId, std::int64_t dueTime);

  // Attaches a new level (id = levelId) before reading `dt` into it, and keeps it whatever the
  // read gives: after a bad text it holds what was read before the failure. Returns whether
  // the week can be played, also kept in `playable`: the shape and lines were read and the board
  // can show them. A weekly board always starts shuffled from its shape, so a bad start layout
  // alone still plays.
  bool GenerateGameData(std::string_view dt);

  std::shared_ptr<GameData> gameData;
  std::string levelId;
  std::string rewardId;       // theme id of the prize
  std::int64_t dueTime = 0;   // end of the week, ms since 1970-01-01 UTC
  bool playable = false;
};

}  // namespace lumevard
