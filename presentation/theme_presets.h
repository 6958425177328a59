#pragma once
#include <vector>

#include "presentation/theme_container.h"

namespace lumevard {

// What each entry of a built-in preset's colour pool is for. The roles are the same in every
// preset, so a widget that names an entry keeps its meaning under every theme.
enum ColorPoolEntry : int {
  POOL_TEXT = 0,
  POOL_TEXT_SOFT = 1,
  POOL_TITLE = 2,
  POOL_ICON = 3,
  POOL_EDITOR = 4,  // the editor's ground; the fade between the board and the editor
  POOL_CARD = 5,
  POOL_CARD_TEXT = 6,
  POOL_ACCENT = 7,
  POOL_ACCENT_SOFT = 8,
  POOL_LOCKED = 9,
  POOL_POPUP = 10,
  POOL_POPUP_TEXT = 11,
  POOL_BACKDROP = 12,  // the see-through dimming behind a popup
  POOL_DIVIDER = 13,
  POOL_FADE = 14,  // the full-screen fade between screens
  POOL_SCREEN = 15,
  COLOR_POOL_ENTRIES
};

// The button tiers of the built-in presets.
enum ButtonTier : int {
  TIER_PRIMARY = 0,    // the main, filled buttons
  TIER_SECONDARY = 1,  // quiet buttons and toggles on panels
  TIER_ICON = 2,       // icons standing on the screen's ground (back, settings, themes)
  TIER_POPUP = 3,      // the buttons of popups
  TIER_LABEL = 4,      // texts and icons drawn on primary buttons
  BUTTON_TIERS
};

// The eight themes of the game, "TH001" to "TH008"; "TH001" comes first and "TH008" is the snow
// theme.
std::vector<ThemeContainer::ThemePreset> BuiltInThemePresets();

}  // namespace lumevard
