/*
 * Picks the analytics event for an opened or restarted board from its kind flags, taking the first
 * flag found set and treating a board without one as a plain game.
 */
#include "board/level_start_event.h"

namespace lumevard {

std::optional<LevelStartEvent> LevelStartEventFor(const LevelKindFlags& kind, bool isRestart) {
  if (kind.isWeeklyLevel) return LevelStartEvent{"Weekly Game", isRestart ? "Restart" : "Level"};
  if (kind.isExploreLevel) return isRestart ? LevelStartEvent{"Explore Game", "Restart"} : LevelStartEvent{"Explore", "Level"};
  if (kind.isFavoriteLevel)
    return isRestart ? LevelStartEvent{"Favorite Game", "Restart"} : LevelStartEvent{"Favorite", "Level"};
  // The first opening goes out with the fixed label, a restart with the level's id, since
  // labelIsLevelId is true unless given.
  if (kind.isCustomShapePlay)
    return isRestart ? LevelStartEvent{"My Level Game", "Restart"} : LevelStartEvent{"My Levels", "Test Screen", false};
  if (kind.isStartLayoutScreen)
    return isRestart ? std::nullopt : std::optional(LevelStartEvent{"Level Editor", "Start Layout", false});
  if (kind.isLevelEditorTestScreen)
    return isRestart ? std::nullopt : std::optional(LevelStartEvent{"Level Editor", "Test Screen", false});
  return LevelStartEvent{"Game", isRestart ? "Restart" : "Level"};
}

}  // namespace lumevard
