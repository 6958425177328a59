/*
 * Colours a button from the preset whose index was last given to it. `UpdateTheme` stores the
 * index and repaints at once; later pointer events and enabling reuse it.
 */
#include "presentation/simple_button_handler_custom.h"

#include "engine/object.h"
#include "presentation/theme_handler.h"

namespace lumevard {

template <class Tinted>
void PresetButton<Tinted>::Awake() {
  tinted = GetComponent<Tinted>();
  Colour(ButtonOccasion::CREATED);
}

template <class Tinted>
void PresetButton<Tinted>::UpdateTheme(int themeIndex) {
  if (themeIndex < 0) return;
  // The call may come before the button has ever been shown.
  if (!tinted) tinted = GetComponent<Tinted>();
  currentThemeIndex = themeIndex;
  Colour(ButtonOccasion::UPDATE_THEME);
}

template <class Tinted>
void PresetButton<Tinted>::Colour(ButtonOccasion occasion) {
  // With the starting index of -1 nothing is painted, so the button keeps the colour it was built
  // with.
  if (!tinted || currentThemeIndex < 0) return;
  if (const auto* tier = FindButtonTier(ThemeHandler::PresetAt(currentThemeIndex), buttonTier))
    if (const auto color = ColorFor(*tier, occasion)) tinted->color = *color;
}

template class PresetButton<engine::SpriteRenderer>;
template class PresetButton<engine::TextMesh>;

}  // namespace lumevard
