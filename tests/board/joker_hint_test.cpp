/*
 * Tests the two decisions behind the joker hint as plain functions, without a scene.
 * JokerHintPending tells from the level and the player's record whether the hint may come at all;
 * JokerHintDue tells from the clock and the board's size whether its moment has come.
 */
#include <gtest/gtest.h>

#include "board/joker_hint.h"

namespace lumevard {
namespace {

TEST(JokerHint, PendsOnlyOnEarlyBuiltInLevelsForPlayersWhoHaveNotSwapped) {
  // Hint not yet seen, unlocked levels far below both limits: this player passes, so the level
  // decides.
  const JokerHintState fresh{true, 3, 0};
  // Sets the one given flag and leaves the others at their defaults, so a refusal can be laid to
  // that flag.
  const auto kind = [](bool LevelKindFlags::*flag) {
    LevelKindFlags k;
    k.*flag = true;
    return k;
  };
  struct Case {
    const char* name;
    LevelKindFlags kind;
    JokerHintState player;
    bool diagonal;
    int levelInPack;
    bool pending;
  } cases[] = {
      {"linear level 40", {}, fresh, false, 40, true},
      {"linear level 41", {}, fresh, false, 41, false},
      {"diagonal position 27", {}, fresh, true, 27, true},
      {"diagonal position 28", {}, fresh, true, 28, false},
      {"tutorial board", kind(&LevelKindFlags::isTutorial), fresh, false, 0, true},
      {"hint already seen", {}, {false, 3, 0}, false, 2, false},
      {"unlocked beyond linear 40", {}, {true, 41, 0}, false, 2, false},
      {"unlocked beyond diagonal 27", {}, {true, 3, 28}, false, 2, false},
      {"weekly", kind(&LevelKindFlags::isWeeklyLevel), fresh, false, 0, false},
      {"explore", kind(&LevelKindFlags::isExploreLevel), fresh, false, 0, false},
      {"favourite", kind(&LevelKindFlags::isFavoriteLevel), fresh, false, 0, false},
      {"own shape", kind(&LevelKindFlags::isCustomShapePlay), fresh, false, 0, false},
      {"start-layout board", kind(&LevelKindFlags::isStartLayoutScreen), fresh, false, 0, false},
      {"test board", kind(&LevelKindFlags::isLevelEditorTestScreen), fresh, false, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(JokerHintPending(c.kind, c.player, c.diagonal, c.levelInPack), c.pending) << c.name;
}

TEST(JokerHint, PopsUpAfterTwoAndAHalfSecondsPerCell) {
  // A 3x3 board has 9 cells, 9 * 2.5 = 22.5 s, and the limit itself counts as due. The 30 s rows
  // are past it, so there the flag holds the hint back.
  struct Case {
    bool isTutorial, dontShowSwapPopup;
    float timePassed;
    bool due;
  } cases[] = {{false, false, 22.4f, false}, {false, false, 22.5f, true}, {false, true, 30, false}, {true, false, 30, false}};
  for (const Case& c : cases)
    EXPECT_EQ(JokerHintDue(c.isTutorial, c.dontShowSwapPopup, c.timePassed, 3, 3), c.due) << c.timePassed;
  // 24 cells * 2.5 = 60 s.
  EXPECT_FALSE(JokerHintDue(false, false, 59.9f, 4, 6));
  EXPECT_TRUE(JokerHintDue(false, false, 60, 4, 6));
}

}  // namespace
}  // namespace lumevard
