/*
 * Checks the rules that decide how one screen gives way to another, without building a scene.
 * AnimatedPairs lists the expected transitions, made with Fade and Slide, and the first test
 * compares them with ScreenTransitionFor for every pair of screens, so a pair without a row has to
 * give a default transition. The other tests cover which target screens stop running transitions
 * and the name each screen is reported under.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/screen_transition.h"

namespace lumevard {
namespace {

using S = ScreenType;
using Kind = ScreenTransition::Kind;
using Side = AnimStartPos;

// Taken from the class itself, so the rows check which pairs fade slowly and not how fast that is.
constexpr float kSlow = ScreenTransition::kSlowFadeSpeed;

// The pair asked for is kept apart from the screens named in the expected transition, because they
// can differ: LEVEL to SETTINGS expects HOME to go out.
struct Row {
  S from;
  S to;
  ScreenTransition expected;
};

// An empty speed means the pair sets none of its own. A fade is given no side, so that field is
// filled with UP.
ScreenTransition Fade(S out, S in, std::optional<float> speed = std::nullopt, int pool = POOL_FADE) {
  return {Kind::FADE, out, in, speed, pool, Side::UP};
}
// The way back uses the opposite side: HOME to LEVEL has DOWN and LEVEL to HOME has UP, while the
// theme screen has them the other way round.
ScreenTransition Slide(S out, S in, Side side) { return {Kind::SLIDE, out, in, std::nullopt, POOL_FADE, side}; }

// Every animated pair; the pairs into the settings and the theme screen are listed for each
// starting screen, since they ignore it.
std::vector<Row> AnimatedPairs() {
  // Similar pairs are not alike: GAME to LEVEL fades slowly, but GAME to EXPLORE sets no speed.
  // POOL_EDITOR belongs to the fades between the game and the editor, not to the one from
  // MY_LEVELS.
  std::vector<Row> rows = {
      {S::SETTINGS, S::HOME, Fade(S::SETTINGS, S::HOME)},
      {S::THEME, S::HOME, Slide(S::THEME, S::HOME, Side::DOWN)},
      {S::LEVEL, S::HOME, Slide(S::LEVEL, S::HOME, Side::UP)},
      {S::WEEKLY_LEVEL, S::HOME, Slide(S::WEEKLY_LEVEL, S::HOME, Side::UP)},
      {S::MY_LEVELS, S::HOME, Slide(S::MY_LEVELS, S::HOME, Side::UP)},
      {S::EXPLORE, S::HOME, Slide(S::EXPLORE, S::HOME, Side::UP)},
      {S::GAME, S::LEVEL, Fade(S::GAME, S::LEVEL, kSlow)},
      {S::HOME, S::LEVEL, Slide(S::HOME, S::LEVEL, Side::DOWN)},
      {S::HOME, S::GAME, Fade(S::HOME, S::GAME, kSlow)},
      {S::LEVEL, S::GAME, Fade(S::LEVEL, S::GAME)},
      {S::WEEKLY_LEVEL, S::GAME, Fade(S::WEEKLY_LEVEL, S::GAME)},
      {S::MY_LEVELS, S::GAME, Fade(S::MY_LEVELS, S::GAME)},
      {S::EXPLORE, S::GAME, Fade(S::EXPLORE, S::GAME)},
      {S::FAVORITES, S::GAME, Fade(S::FAVORITES, S::GAME)},
      {S::LEVEL_EDITOR, S::GAME, Fade(S::LEVEL_EDITOR, S::GAME, std::nullopt, POOL_EDITOR)},
      {S::GAME, S::WEEKLY_LEVEL, Fade(S::GAME, S::WEEKLY_LEVEL, kSlow)},
      {S::HOME, S::WEEKLY_LEVEL, Slide(S::HOME, S::WEEKLY_LEVEL, Side::DOWN)},
      {S::LEVEL_EDITOR, S::MY_LEVELS, Fade(S::LEVEL_EDITOR, S::MY_LEVELS, kSlow)},
      {S::GAME, S::MY_LEVELS, Fade(S::GAME, S::MY_LEVELS, kSlow)},
      {S::HOME, S::MY_LEVELS, Slide(S::HOME, S::MY_LEVELS, Side::DOWN)},
      {S::GAME, S::LEVEL_EDITOR, Fade(S::GAME, S::LEVEL_EDITOR, std::nullopt, POOL_EDITOR)},
      {S::MY_LEVELS, S::LEVEL_EDITOR, Fade(S::MY_LEVELS, S::LEVEL_EDITOR)},
      {S::FAVORITES, S::EXPLORE, Slide(S::FAVORITES, S::EXPLORE, Side::UP)},
      {S::GAME, S::EXPLORE, Fade(S::GAME, S::EXPLORE)},
      {S::HOME, S::EXPLORE, Slide(S::HOME, S::EXPLORE, Side::DOWN)},
      {S::GAME, S::FAVORITES, Fade(S::GAME, S::FAVORITES)},
      {S::EXPLORE, S::FAVORITES, Slide(S::EXPLORE, S::FAVORITES, Side::DOWN)},
  };
  // The loop includes the target itself, so SETTINGS to SETTINGS also expects the fade from HOME.
  for (int from = 0; from < kScreenTypeCount; ++from) {
    rows.push_back({static_cast<S>(from), S::SETTINGS, Fade(S::HOME, S::SETTINGS)});
    rows.push_back({static_cast<S>(from), S::THEME, Slide(S::HOME, S::THEME, Side::UP)});
  }
  return rows;
}

TEST(ScreenTransitionTable, EveryPairRunsItsTransitionAndAnyOtherPairNone) {
  const std::vector<Row> animated = AnimatedPairs();
  for (int from = 0; from < kScreenTypeCount; ++from) {
    for (int to = 0; to < kScreenTypeCount; ++to) {
      // Stays at its default when no row matches, as for HOME to HOME or SETTINGS to LEVEL. No
      // pair has two rows, so the order of the rows does not matter.
      ScreenTransition expected;
      for (const Row& row : animated)
        if (row.from == static_cast<S>(from) && row.to == static_cast<S>(to)) expected = row.expected;
      EXPECT_EQ(ScreenTransitionFor(static_cast<S>(from), static_cast<S>(to)), expected)
          << "from " << ScreenName(static_cast<S>(from)) << " to " << ScreenName(static_cast<S>(to));
    }
  }
}

TEST(ScreenTransitionTable, OnlyChangesTowardsTheEditorExploreAndFavouritesLeaveRunningTransitionsAlone) {
  for (int to = 0; to < kScreenTypeCount; ++to) {
    const S screen = static_cast<S>(to);
    const bool leavesAlone = screen == S::LEVEL_EDITOR || screen == S::EXPLORE || screen == S::FAVORITES;
    EXPECT_EQ(StopsRunningTransitions(screen), !leavesAlone) << ScreenName(screen);
  }
}

TEST(ScreenTransitionTable, EveryScreenIsReportedUnderItsName) {
  // The position in this array is the enum's value, so a new screen needs its name at the matching
  // place; the loop below reads kScreenTypeCount entries.
  const char* names[] = {"Home Screen",        "Settings Screen",   "Level Screen",           "Game Screen",
                         "Theme Screen",       "Weekly Level Screen", "My Levels Screen",     "Level Editor Screen",
                         "Explore Screen",     "Favorites Screen"};
  for (int i = 0; i < kScreenTypeCount; ++i) EXPECT_EQ(ScreenName(static_cast<S>(i)), names[i]);
  // Valid values run from 0 to kScreenTypeCount - 1; these are the nearest ones outside on either
  // side.
  EXPECT_FALSE(IsScreenType(-1));
  EXPECT_FALSE(IsScreenType(kScreenTypeCount));
}

}  // namespace
}  // namespace lumevard
