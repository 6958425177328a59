/*
 * Picks what a change of screen plays by looking at the target screen first and the origin second.
 * Two small factories fill the ScreenTransition, so the table reads as one line per pair. A pair
 * without a line leaves the switch and gets a default ScreenTransition, whose kind is NONE. The
 * functions keep no state, so they can be called in any order.
 */
#include "screens/screen_transition.h"

namespace lumevard {
namespace {

using Kind = ScreenTransition::Kind;
using S = ScreenType;

// An absent speed leaves fadeSpeed empty, which stands for the switcher's ordinary fade speed. The
// side is filled with the struct's own default, so that two equal fades also compare equal under
// the defaulted operator==.
ScreenTransition Fade(S outgoing, S incoming, std::optional<float> speed = std::nullopt, int poolIndex = POOL_FADE) {
  return {Kind::FADE, outgoing, incoming, speed, poolIndex, AnimStartPos::UP};
}

ScreenTransition SlowFade(S outgoing, S incoming) { return Fade(outgoing, incoming, ScreenTransition::kSlowFadeSpeed); }

// `side` is where the incoming screen comes from: HOME to LEVEL passes DOWN because the level list
// lies below, and the way back passes UP. A new pair needs opposite sides for its two directions.
ScreenTransition Slide(S outgoing, S incoming, AnimStartPos side) {
  return {Kind::SLIDE, outgoing, incoming, std::nullopt, POOL_FADE, side};
}

bool IsOneOf(S screen, std::initializer_list<S> screens) {
  for (S s : screens)
    if (s == screen) return true;
  return false;
}

}  // namespace

// The level list, the weekly screen, My Levels and Explore lie below the home screen, the theme
// screen above it, Favourites below Explore.
ScreenTransition ScreenTransitionFor(S from, S to) {
  switch (to) {
    case S::HOME:
      if (from == S::SETTINGS) return Fade(S::SETTINGS, S::HOME);
      if (from == S::THEME) return Slide(S::THEME, S::HOME, AnimStartPos::DOWN);
      if (IsOneOf(from, {S::LEVEL, S::WEEKLY_LEVEL, S::MY_LEVELS, S::EXPLORE})) return Slide(from, S::HOME, AnimStartPos::UP);
      break;
    // The origin is not tested here or for THEME: the answer names HOME as the outgoing screen
    // whatever `from` was.
    case S::SETTINGS: return Fade(S::HOME, S::SETTINGS);
    case S::LEVEL:
      if (from == S::GAME) return SlowFade(S::GAME, S::LEVEL);
      if (from == S::HOME) return Slide(S::HOME, S::LEVEL, AnimStartPos::DOWN);
      break;
    case S::GAME:
      if (from == S::HOME) return SlowFade(S::HOME, S::GAME);
      if (IsOneOf(from, {S::LEVEL, S::WEEKLY_LEVEL, S::MY_LEVELS, S::EXPLORE, S::FAVORITES})) return Fade(from, S::GAME);
      // The same pool entry serves GAME to LEVEL_EDITOR, so the panel looks alike both ways. The
      // empty speed is spelled out because the pool index comes after it.
      if (from == S::LEVEL_EDITOR) return Fade(S::LEVEL_EDITOR, S::GAME, std::nullopt, POOL_EDITOR);
      break;
    case S::THEME: return Slide(S::HOME, S::THEME, AnimStartPos::UP);
    case S::WEEKLY_LEVEL:
      if (from == S::GAME) return SlowFade(S::GAME, S::WEEKLY_LEVEL);
      if (from == S::HOME) return Slide(S::HOME, S::WEEKLY_LEVEL, AnimStartPos::DOWN);
      break;
    case S::MY_LEVELS:
      // Leaving the editor for My Levels is slow, while the opposite change runs at the ordinary
      // speed.
      if (from == S::LEVEL_EDITOR) return SlowFade(S::LEVEL_EDITOR, S::MY_LEVELS);
      if (from == S::GAME) return SlowFade(S::GAME, S::MY_LEVELS);
      if (from == S::HOME) return Slide(S::HOME, S::MY_LEVELS, AnimStartPos::DOWN);
      break;
    case S::LEVEL_EDITOR:
      if (from == S::GAME) return Fade(S::GAME, S::LEVEL_EDITOR, std::nullopt, POOL_EDITOR);
      if (from == S::MY_LEVELS) return Fade(S::MY_LEVELS, S::LEVEL_EDITOR);
      break;
    case S::EXPLORE:
      if (from == S::FAVORITES) return Slide(S::FAVORITES, S::EXPLORE, AnimStartPos::UP);
      if (from == S::GAME) return Fade(S::GAME, S::EXPLORE);
      if (from == S::HOME) return Slide(S::HOME, S::EXPLORE, AnimStartPos::DOWN);
      break;
    case S::FAVORITES:
      if (from == S::GAME) return Fade(S::GAME, S::FAVORITES);
      if (from == S::EXPLORE) return Slide(S::EXPLORE, S::FAVORITES, AnimStartPos::DOWN);
      break;
  }
  // Both the `break` of an unmatched origin and a value outside the enum end here.
  return {};
}

bool StopsRunningTransitions(S to) { return !IsOneOf(to, {S::LEVEL_EDITOR, S::EXPLORE, S::FAVORITES}); }

std::string_view ScreenName(S screen) {
  switch (screen) {
    case S::HOME: return "Home Screen";
    case S::SETTINGS: return "Settings Screen";
    case S::LEVEL: return "Level Screen";
    case S::GAME: return "Game Screen";
    case S::THEME: return "Theme Screen";
    case S::WEEKLY_LEVEL: return "Weekly Level Screen";
    case S::MY_LEVELS: return "My Levels Screen";
    case S::LEVEL_EDITOR: return "Level Editor Screen";
    case S::EXPLORE: return "Explore Screen";
    case S::FAVORITES: return "Favorites Screen";
  }
  // Reached for a value that is no ScreenType; the caller gets an empty view.
  return {};
}

}  // namespace lumevard
