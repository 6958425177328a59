/*
 * Decides in two steps whether the joker hint shows: JokerHintPending judges the level and the
 * player, JokerHintDue then the running clock.
 */
#include "board/joker_hint.h"

namespace lumevard {

bool JokerHintPending(const LevelKindFlags& kind, const JokerHintState& player, bool isDiagonalLevel, int levelInPack) {
  const int lastHintLevel = isDiagonalLevel ? kLastDiagonalHintLevel : kLastLinearHintLevel;
  return kind.NoKindFlag() && player.showJokerMiniPopup && player.linearUnlockedIndex <= kLastLinearHintLevel &&
         player.diagonalUnlockedIndex <= kLastDiagonalHintLevel && levelInPack <= lastHintLevel;
}

bool JokerHintDue(bool isTutorial, bool dontShowSwapPopup, float timePassed, int rows, int columns) {
  // A 3x3 board is due at 2.5 * 9 = 22.5 seconds, a 5x4 one at 50.
  return !isTutorial && !dontShowSwapPopup &&
         timePassed >= kJokerHintSecondsPerCell * static_cast<float>(rows) * static_cast<float>(columns);
}

}  // namespace lumevard
