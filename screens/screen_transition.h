#pragma once
#include <optional>
#include <string_view>

#include "presentation/theme_presets.h"

namespace lumevard {

// The game scene's ten screens; each has its row in the table of screens (screen_registry.cpp).
enum class ScreenType : int {
  HOME = 0,
  SETTINGS = 1,
  LEVEL = 2,  // the level list of the built-in packs
  GAME = 3,
  THEME = 4,
  WEEKLY_LEVEL = 5,
  MY_LEVELS = 6,
  LEVEL_EDITOR = 7,
  EXPLORE = 8,
  FAVORITES = 9,
};
inline constexpr int kScreenTypeCount = 10;

// The side from which the incoming screen of a slide enters.
enum class AnimStartPos : int { LEFT = 0, RIGTH = 1, UP = 2, DOWN = 3 };

// What a change from one screen to another runs: a fade through the full-screen panel, a slide
// of the two screens, or nothing.
struct ScreenTransition {
  enum class Kind { NONE, FADE, SLIDE };

  // The slow fades between the board and the lists run at this speed (progress per second).
  static constexpr float kSlowFadeSpeed = 2.0f;

  Kind kind = Kind::NONE;
  ScreenType outgoing = ScreenType::HOME;
  ScreenType incoming = ScreenType::HOME;
  // Fades: a speed of their own, or none for the switcher's ordinary fade speed.
  std::optional<float> fadeSpeed;
  int poolIndex = POOL_FADE;  // the entry of the theme's colour pool the panel takes
  // Slides.
  AnimStartPos side = AnimStartPos::UP;

  bool operator==(const ScreenTransition&) const = default;
};

// Answered from the table of screens.
// The transition of a change from `from` to `to`; Kind::NONE for a pair the game never animates.
ScreenTransition ScreenTransitionFor(ScreenType from, ScreenType to);

// A change towards these screens first stops every transition still running; a change towards
// the level editor, Explore or Favourites stops none.
bool StopsRunningTransitions(ScreenType to);

// The name a visit of the screen is reported under.
std::string_view ScreenName(ScreenType screen);

// A value that names one of the ten screens.
constexpr bool IsScreenType(int value) { return value >= 0 && value < kScreenTypeCount; }

}  // namespace lumevard
