#pragma once

namespace lumevard {

// The kind of board on the game screen. A built-in level and a tutorial board set none of the six
// kind flags; at most one of them is set.
struct LevelKindFlags {
  bool isTutorial = false;
  bool isWeeklyLevel = false;
  bool isStartLayoutScreen = false;
  bool isLevelEditorTestScreen = false;
  bool isCustomShapePlay = false;
  bool isExploreLevel = false;
  bool isFavoriteLevel = false;

  // A built-in level or a tutorial board.
  constexpr bool NoKindFlag() const {
    return !isWeeklyLevel && !isStartLayoutScreen && !isLevelEditorTestScreen && !isCustomShapePlay &&
           !isExploreLevel && !isFavoriteLevel;
  }
};

}  // namespace lumevard
