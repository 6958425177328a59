#pragma once

#include "board/level_kind_flags.h"

namespace lumevard {

// Beyond these pack positions (counted from 0) players know the joker: no hint.
inline constexpr int kLastLinearHintLevel = 40;
inline constexpr int kLastDiagonalHintLevel = 27;
// Seconds of play per level cell before the hint pops up.
inline constexpr float kJokerHintSecondsPerCell = 2.5f;

struct JokerHintState {
  bool showJokerMiniPopup = false;  // the player has not swapped yet
  int linearUnlockedIndex = 0;
  int diagonalUnlockedIndex = 0;
};

// Whether a newly built board may show the joker hint: only a built-in level or a tutorial board
// among the first of its pack, for a player who has not swapped yet and is still early in both
// packs. levelInPack is the level's position in its own pack.
bool JokerHintPending(const LevelKindFlags& kind, const JokerHintState& player, bool isDiagonalLevel, int levelInPack);

// Whether the running clock pops the pending hint up now: once the level has run 2.5 seconds per
// cell of its shape, never on a tutorial board.
bool JokerHintDue(bool isTutorial, bool dontShowSwapPopup, float timePassed, int rows, int columns);

}  // namespace lumevard
