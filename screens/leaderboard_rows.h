#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "screens/level_manager.h"

namespace lumevard {

// One entry of a board as its row shows it.
struct LeaderboardLine {
  std::string id;
  std::string name;
  std::string score;
};

// Where a board's rows go and how they are drawn.
struct LeaderboardRowsPlace {
  std::vector<LevelManager::LeaderboardRow>& rows;
  engine::Transform& content;  // the shown rows, in order
  engine::Transform& hidden;   // the rows not shown
  const std::array<LevelManager::LeaderboardFont, 2>& fonts;
};

// Shows one row per line, ranked from 1, the player's own (`uid`) as "you" in the own font. When
// the lines fill every row but the last and the player is not among them, the last row shows
// `ownScore` under `youText`, if the player has one. Every other row is parked hidden.
void FillLeaderboardRows(const LeaderboardRowsPlace& place, const std::vector<LeaderboardLine>& lines,
                         const std::string& uid, const std::optional<std::string>& ownScore, const std::string& youText);

}  // namespace lumevard
